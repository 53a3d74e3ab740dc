#include "foundation/HoleMaskPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

void HoleMaskPanel::Awake() {
  eng::Node* mask = node()->Find(kHoleMaskName);
  _holeMaskRect = mask ? eng::FindRect(*mask) : nullptr;
  _circleImage = mask ? mask->GetComponent<CircleImage>() : nullptr;
  if (!_holeMaskRect || !_circleImage)
    eng::Log::Error(eng::Str("HoleMaskPanel on ", node()->name(), " has no \"", kHoleMaskName, "\" child with a ring"));
  _fullThickness = _holeMaskRect ? _holeMaskRect->sizeDelta().x * 0.5f : 0.0f;
  instance_ = this;
}

HoleMaskPanel* HoleMaskPanel::DoScaleFromTo(eng::Vec2 anchorPos, float fromScale, float toScale, float duration) {
  if (CircleImage* ring = _circleImage.get()) {
    ring->thickness = _fullThickness * fromScale;
    ring->UpdateInfo();
  }
  return DoScaleTo(anchorPos, toScale, duration);
}

HoleMaskPanel* HoleMaskPanel::DoScaleTo(eng::Vec2 anchorPos, float toScale, float duration) {
  _duration = duration;
  if (eng::RectTransform* rt = _holeMaskRect.get()) rt->SetAnchoredPosition(anchorPos);
  _targetThickness = _fullThickness * toScale;
  _isInScaleTween = true;
  // Written as a negated comparison so that a NaN duration also counts as no duration.
  endsNextFrame_ = !(duration > 0.0f);
  const float now = _circleImage ? _circleImage->thickness : _targetThickness;
  // The speed is signed: going from 500 to 100 in 2 s gives -200 per second.
  _speed = duration > 0.0f ? (_targetThickness - now) / duration : 0.0f;
  return this;
}

void HoleMaskPanel::OnComplete(std::function<void()> action) { _onComplete = std::move(action); }

void HoleMaskPanel::Update() {
  if (!_isInScaleTween) return;
  CircleImage* ring = _circleImage.get();
  if (endsNextFrame_) {
    Finish();
  } else {
    if (_duration <= 0.0f) return;
    const float dt = world().time().deltaTime;
    if (ring) ring->thickness = ring->thickness + _speed * dt;
    _duration -= dt;
    if (_duration <= 0.0f) Finish();
  }
  // The handle is read again because the action run by Finish may have destroyed the ring.
  if ((ring = _circleImage.get())) ring->UpdateInfo();
}

void HoleMaskPanel::Finish() {
  // The tween state is settled before the action runs; clearing it afterwards would cancel a tween
  // started by the action.
  endsNextFrame_ = false;
  if (CircleImage* ring = _circleImage.get()) ring->thickness = _targetThickness;
  _isInScaleTween = false;
  // The action may start the next tween and set a new action.
  std::function<void()> action = _onComplete;
  if (action) action();
}
