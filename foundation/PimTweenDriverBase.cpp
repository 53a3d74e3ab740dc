#include "foundation/PimTweenDriverBase.h"

#include "engine/scene/World.h"

PimTweenDriverBase* PimTweenDriverBase::OnComplete(std::function<void()> completeAction) {
  _onComplete = std::move(completeAction);
  return this;
}

PimTweenDriverBase* PimTweenDriverBase::ClearCompleteAction() {
  _onComplete = nullptr;
  return this;
}

void PimTweenDriverBase::InvokeCompleteAction() {
  // The action may replace itself (a new tween with a new completion).
  std::function<void()> action = _onComplete;
  if (action) action();
}

void PimTweenDriverBase::BeginTween(float duration) {
  tweenDuration = duration;
  // Negated so that a NaN duration also counts as no time.
  endsNextFrame_ = !(duration > 0.0f);
}

void PimTweenDriverBase::Update() {
  if (endsNextFrame_) {
    Finish();
    return;
  }
  if (tweenDuration <= 0.0f) return;
  const float dt = world().time().deltaTime;
  StepValue(dt);
  tweenDuration -= dt;
  if (tweenDuration <= 0.0f) Finish();
}

void PimTweenDriverBase::Finish() {
  // The clock is cleared before the action runs, since the action may start a new tween here,
  // which clearing afterwards would cancel.
  endsNextFrame_ = false;
  tweenDuration = 0.0f;
  SnapToTarget();
  InvokeCompleteAction();
}
