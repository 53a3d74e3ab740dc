// PimTweenAnchorPosDriver: moves an interface element's anchored position.
// An object without a rect transform does not move (the tween still ends).
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenAnchorPosDriver : public PimTweenDriverBase {
 public:
  eng::Handle<eng::RectTransform> _rectTransform;  // the element's rect, looked up on first use
  eng::Vec2 _target{0.0f};                         // anchored position to reach, UI units
  eng::Vec2 _speed{0.0f};                          // UI units per second of game time

  // The rect transform on this object, or nullptr.
  eng::RectTransform* rectTransform();
  // Moves the anchored position to target over duration seconds.
  PimTweenDriverBase* DoAnchorPos(eng::Vec2 target, float duration);
  // Moves only x; y keeps its current value.
  PimTweenDriverBase* DoAnchorPosX(float target, float duration);
  // Moves only y; x keeps its current value.
  PimTweenDriverBase* DoAnchorPosY(float target, float duration);

  const char* TypeName() const override { return "PimTweenAnchorPosDriver"; }

 protected:
  void StepValue(float dt) override;
  void SnapToTarget() override;

 private:
  eng::Vec2 Current();
};
