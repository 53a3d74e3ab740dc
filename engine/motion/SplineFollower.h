// SplineFollower: moves and turns its object along a Spline.
//
// The position is relative: 0 is the first control point, 1 the last; it is
// clamped at both ends. While playing, the object advances `speed` world
// units per second of game time in Update (so it waits at time scale 0); it
// is placed on the curve at once whenever the position or the spline is set,
// and is left alone while paused or stopped (other code may move it then).
// With orientation FollowSpline the object's forward is the curve's tangent
// and its up leans on the spline object's up; with None its rotation is left
// as it is. Children ride along through the transform hierarchy (the runner's
// hero steers sideways in the follower object's local space).
//
// Reaching the end while playing raises onEndReached once; the follower stays
// at the end, still playing, until told otherwise. A later arrival (after the
// position was set back) raises it again. Stop halts like Pause and keeps the
// position; the two differ only in state().
//
// Depends on Component, Event, Handle, Spline.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/motion/Spline.h"

namespace eng {

class SplineFollower : public Component {
 public:
  enum class State { Stopped, Playing, Paused };
  enum class Orientation { None, FollowSpline };

  float speed = 0.0f;                             // world units per second of game time
  Orientation orientation = Orientation::FollowSpline;
  Event<> onEndReached;                           // raised once per arrival at the end

  // The spline followed, or nullptr.
  Spline* spline() const { return spline_.get(); }
  // Follows another spline from the same relative position; places the object at once.
  void SetSpline(Spline* s);
  // Relative position in [0, 1].
  float position() const { return position_; }
  // Sets the relative position (clamped to [0, 1]) and places the object at once.
  void SetPosition(float relative);

  void Play() { state_ = State::Playing; }
  void Pause() { state_ = State::Paused; }
  void Stop() { state_ = State::Stopped; }
  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }

  void Update() override;
  const char* TypeName() const override { return "SplineFollower"; }

 private:
  // Puts the object on the curve at the current position.
  void Place();

  Handle<Spline> spline_;
  float position_ = 0.0f;  // relative, 0..1
  State state_ = State::Stopped;
  bool endRaised_ = false;  // onEndReached already raised for this arrival
};

}  // namespace eng
