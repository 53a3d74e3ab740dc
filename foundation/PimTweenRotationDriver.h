// PimTweenRotationDriver: turns its object to world or local Euler angles.
// Angles are the raw 0..360 values the object reports, axis by axis, so a
// turn from 350 to 10 degrees goes back through 180, not the short way.
#pragma once

#include "engine/scene/Node.h"
#include "foundation/PimTweenDriverBase.h"

class PimTweenRotationDriver : public PimTweenDriverBase {
 public:
  eng::Vec3 _target{0.0f};  // Euler angles to reach, degrees
  eng::Vec3 _speed{0.0f};   // degrees per second of game time, per axis
  bool _isLocal = false;    // the target is in local angles

  // Turns to world angles over duration seconds.
  PimTweenDriverBase* DoEuler(eng::Vec3 target, float duration);
  // Turns one world axis; the other two keep their current angles.
  PimTweenDriverBase* DoEulerX(float target, float duration);
  PimTweenDriverBase* DoEulerY(float target, float duration);
  PimTweenDriverBase* DoEulerZ(float target, float duration);
  // Turns to local angles over duration seconds.
  PimTweenDriverBase* DoLocalEuler(eng::Vec3 target, float duration);
  // Turns one local axis; the other two keep their current angles.
  PimTweenDriverBase* DoLocalEulerX(float target, float duration);
  PimTweenDriverBase* DoLocalEulerY(float target, float duration);
  PimTweenDriverBase* DoLocalEulerZ(float target, float duration);

  const char* TypeName() const override { return "PimTweenRotationDriver"; }

 protected:
  void StepValue(float dt) override;
  void SnapToTarget() override;

 private:
  PimTweenDriverBase* Begin(eng::Vec3 target, float duration, bool isLocal);
  PimTweenDriverBase* BeginAxis(int axis, float target, float duration, bool isLocal);
  eng::Vec3 Current(bool isLocal) const;
  void Apply(eng::Vec3 angles);
};
