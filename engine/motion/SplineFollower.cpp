#include "engine/motion/SplineFollower.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace eng {

void SplineFollower::SetSpline(Spline* s) {
  spline_ = s;
  endRaised_ = false;
  Place();
}

void SplineFollower::SetPosition(float relative) {
  position_ = std::clamp(relative, 0.0f, 1.0f);
  if (position_ < 1.0f) endRaised_ = false;
  Place();
}

void SplineFollower::Update() {
  Spline* s = spline_.get();
  if (state_ != State::Playing || !s) return;
  const float len = s->length();
  if (len > 0.0f) {
    const float distance = position_ * len + speed * world().time().deltaTime;
    position_ = std::clamp(distance / len, 0.0f, 1.0f);
  } else if (speed > 0.0f) {
    position_ = 1.0f;  // a curve of no length is its own end
  }
  if (position_ < 1.0f) endRaised_ = false;
  Place();
  if (position_ >= 1.0f && speed > 0.0f && !endRaised_) {
    endRaised_ = true;
    onEndReached.Raise();
  }
}

void SplineFollower::Place() {
  Spline* s = spline_.get();
  if (!s || !node()) return;
  const Vec3 p = s->PointAt(position_);
  node()->SetPosition(p);
  if (orientation == Orientation::FollowSpline) node()->LookAt(p + s->TangentAt(position_), s->node()->up());
}

}  // namespace eng
