/*
 * Scales the node at a speed fixed when the tween starts; steps add to the live scale, and the
 * snap writes the exact target.
 */
#include "foundation/PimTweenScaleDriver.h"

PimTweenDriverBase* PimTweenScaleDriver::DoScale(eng::Vec3 target, float duration) {
  BeginTween(duration);
  _target = target;
  _speed = SpeedOf(target - node()->localScale(), duration);
  return this;
}

void PimTweenScaleDriver::StepValue(float dt) { node()->SetLocalScale(node()->localScale() + _speed * dt); }

void PimTweenScaleDriver::SnapToTarget() { node()->SetLocalScale(_target); }
