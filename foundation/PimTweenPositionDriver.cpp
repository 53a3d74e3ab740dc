/*
 * Moves the node at a constant speed that is worked out once, when a move starts. Both public
 * entries run through Begin, which picks the space, and from then on steps and the final snap read
 * and write the position in that same space.
 */
#include "foundation/PimTweenPositionDriver.h"

PimTweenDriverBase* PimTweenPositionDriver::DoMove(eng::Vec3 target, float duration) {
  return Begin(target, duration, false);
}

PimTweenDriverBase* PimTweenPositionDriver::DoLocalMove(eng::Vec3 target, float duration) {
  return Begin(target, duration, true);
}

PimTweenDriverBase* PimTweenPositionDriver::Begin(eng::Vec3 target, float duration, bool isLocal) {
  // Current reads this flag, so it must be set before the speed is computed, or the distance would
  // be measured in the space of the previous move.
  _isLocal = isLocal;
  BeginTween(duration);
  _target = target;
  _speed = SpeedOf(target - Current(), duration);
  return this;
}

eng::Vec3 PimTweenPositionDriver::Current() const {
  return _isLocal ? node()->localPosition() : node()->position();
}

void PimTweenPositionDriver::Apply(eng::Vec3 p) {
  if (_isLocal) {
    node()->SetLocalPosition(p);
  } else {
    node()->SetPosition(p);
  }
}

// Adds to the live position, not to a stored start: at speed 2 a dt of 0.5 moves it 1 unit from
// wherever it is now.
void PimTweenPositionDriver::StepValue(float dt) { Apply(Current() + _speed * dt); }

void PimTweenPositionDriver::SnapToTarget() { Apply(_target); }
