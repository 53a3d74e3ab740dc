// PimTweenPositionDriver: moves its object to a world or a local position.
// One driver serves both: a local move replaces a running world move.
#pragma once

#include "engine/scene/Node.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenPositionDriver : public PimTweenDriverBase {
 public:
  eng::Vec3 _target{0.0f};  // position to reach
  eng::Vec3 _speed{0.0f};   // world units per second of game time
  bool _isLocal = false;    // the target is a local position

  // Moves to a world position over duration seconds.
  PimTweenDriverBase* DoMove(eng::Vec3 target, float duration);
  // Moves to a local position over duration seconds.
  PimTweenDriverBase* DoLocalMove(eng::Vec3 target, float duration);

  const char* TypeName() const override { return "PimTweenPositionDriver"; }

 protected:
  void StepValue(float dt) override;
  void SnapToTarget() override;

 private:
  PimTweenDriverBase* Begin(eng::Vec3 target, float duration, bool isLocal);
  eng::Vec3 Current() const;
  void Apply(eng::Vec3 p);
};
