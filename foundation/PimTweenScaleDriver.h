// PimTweenScaleDriver: grows or shrinks its object's local scale to a target.
#pragma once

#include "engine/scene/Node.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenScaleDriver : public PimTweenDriverBase {
 public:
  eng::Vec3 _target{1.0f};  // local scale to reach
  eng::Vec3 _speed{0.0f};   // scale per second of game time

  // Scales from the current local scale to target over duration seconds.
  PimTweenDriverBase* DoScale(eng::Vec3 target, float duration);

  const char* TypeName() const override { return "PimTweenScaleDriver"; }

 protected:
  void StepValue(float dt) override;
  void SnapToTarget() override;
};
