/*
 * Supplies the anchored-position part of a tween whose clock the base class runs: starting fixes
 * target and speed, and the steps add to the rect's live position.
 */
#include "foundation/PimTweenAnchorPosDriver.h"

eng::RectTransform* PimTweenAnchorPosDriver::rectTransform() {
  if (!_rectTransform) _rectTransform = eng::FindRect(*node());
  return _rectTransform.get();
}

eng::Vec2 PimTweenAnchorPosDriver::Current() {
  eng::RectTransform* rt = rectTransform();
  return rt ? rt->anchoredPosition() : _target;
}

PimTweenDriverBase* PimTweenAnchorPosDriver::DoAnchorPos(eng::Vec2 target, float duration) {
  BeginTween(duration);
  _target = target;
  // From x 100 to 400 in 0.5 s gives 600 units per second. The target is stored first because
  // without a rect Current() returns it, which makes the speed 0.
  _speed = SpeedOf(target - Current(), duration);
  return this;
}

PimTweenDriverBase* PimTweenAnchorPosDriver::DoAnchorPosX(float target, float duration) {
  return DoAnchorPos({target, Current().y}, duration);
}

PimTweenDriverBase* PimTweenAnchorPosDriver::DoAnchorPosY(float target, float duration) {
  return DoAnchorPos({Current().x, target}, duration);
}

void PimTweenAnchorPosDriver::StepValue(float dt) {
  if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition(rt->anchoredPosition() + _speed * dt);
}

void PimTweenAnchorPosDriver::SnapToTarget() {
  if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition(_target);
}
