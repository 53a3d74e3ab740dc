/*
 * Turns the node by plain per-axis arithmetic on Euler angles. The whole-vector entries go
 * directly to Begin, and the single-axis ones first pass through BeginAxis, which fills in the
 * other two angles. Begin fixes the space, target and speed that the later steps and the final
 * snap rely on.
 */
#include "foundation/PimTweenRotationDriver.h"

PimTweenDriverBase* PimTweenRotationDriver::DoEuler(eng::Vec3 target, float duration) {
  return Begin(target, duration, false);
}
PimTweenDriverBase* PimTweenRotationDriver::DoEulerX(float target, float duration) {
  return BeginAxis(0, target, duration, false);
}
PimTweenDriverBase* PimTweenRotationDriver::DoEulerY(float target, float duration) {
  return BeginAxis(1, target, duration, false);
}
PimTweenDriverBase* PimTweenRotationDriver::DoEulerZ(float target, float duration) {
  return BeginAxis(2, target, duration, false);
}
PimTweenDriverBase* PimTweenRotationDriver::DoLocalEuler(eng::Vec3 target, float duration) {
  return Begin(target, duration, true);
}
PimTweenDriverBase* PimTweenRotationDriver::DoLocalEulerX(float target, float duration) {
  return BeginAxis(0, target, duration, true);
}
PimTweenDriverBase* PimTweenRotationDriver::DoLocalEulerY(float target, float duration) {
  return BeginAxis(1, target, duration, true);
}
PimTweenDriverBase* PimTweenRotationDriver::DoLocalEulerZ(float target, float duration) {
  return BeginAxis(2, target, duration, true);
}

// Builds a full target from the present angles with one component replaced: from (30, 90, 0), axis
// 1 and target 120 give (30, 120, 0), so the other axes have no distance to cover. The space comes
// as a parameter because _isLocal still holds the previous turn's choice here.
PimTweenDriverBase* PimTweenRotationDriver::BeginAxis(int axis, float target, float duration, bool isLocal) {
  eng::Vec3 full = Current(isLocal);
  full[axis] = target;
  return Begin(full, duration, isLocal);
}

PimTweenDriverBase* PimTweenRotationDriver::Begin(eng::Vec3 target, float duration, bool isLocal) {
  _isLocal = isLocal;
  BeginTween(duration);
  _target = target;
  // The difference is not wrapped: from 350 a target of 10 gives -340, while 370 gives 20.
  _speed = SpeedOf(target - Current(isLocal), duration);
  return this;
}

eng::Vec3 PimTweenRotationDriver::Current(bool isLocal) const {
  return isLocal ? node()->localEulerAngles() : node()->eulerAngles();
}

void PimTweenRotationDriver::Apply(eng::Vec3 angles) {
  if (_isLocal) {
    node()->SetLocalEulerAngles(angles);
  } else {
    node()->SetEulerAngles(angles);
  }
}

void PimTweenRotationDriver::StepValue(float dt) { Apply(Current(_isLocal) + _speed * dt); }

void PimTweenRotationDriver::SnapToTarget() { Apply(_target); }
