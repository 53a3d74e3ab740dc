// PimTweenDriverBase: the base of the small tween drivers the flying coins
// use: each moves one property of its object linearly, at constant speed, to
// a target over a duration of game time, snaps to the target at the end and
// runs its completion action. At most one driver of a kind per object.
//
// Each frame the driver steps the value, then takes the frame's time off the
// time left, and ends once that is 0 or less. So the end falls where the
// running float subtraction says: 0.3 s in 0.1 s frames ends on the fourth
// frame, not the third. A tween started with no time at all ends on the
// driver's next frame, so a completion attached after the start still runs.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

class PimTweenDriverBase : public eng::Component {
 public:
  float tweenDuration = 0.0f;        // seconds of game time still to run; idle at 0 or less
  std::function<void()> _onComplete;  // runs each time a tween of this driver ends; may be unset

  // Sets the action run when the tween ends (it stays set for later tweens).
  PimTweenDriverBase* OnComplete(std::function<void()> completeAction);
  // Drops the completion action.
  PimTweenDriverBase* ClearCompleteAction();
  // Runs the completion action if one is set.
  void InvokeCompleteAction();

  // Steps the running tween by the frame's game time.
  void Update() override;

 protected:
  // Starts the clock of a tween of the duration.
  void BeginTween(float duration);
  // The per-second speed that covers span in the duration (none for no duration).
  template <class V>
  static V SpeedOf(const V& span, float duration) {
    return duration > 0.0f ? span / duration : V(0.0f);
  }
  // Moves the value on by speed x dt.
  virtual void StepValue(float dt) = 0;
  // Puts the value exactly on the target.
  virtual void SnapToTarget() = 0;

 private:
  void Finish();
  bool endsNextFrame_ = false;  // a tween of no duration, ending on the next frame
};
