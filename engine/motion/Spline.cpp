#include "engine/motion/Spline.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int kSamplesPerSegment = 32;  // arc-length table resolution

// Knot spacing of the centripetal parametrisation: the square root of the chord.
double KnotStep(const glm::dvec3& a, const glm::dvec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-6); }
}  // namespace

int Spline::controlPointCount() const { return node() ? node()->childCount() : 0; }

Node* Spline::controlPoint(int i) const { return node() ? node()->child(i) : nullptr; }

void Spline::Refresh() const {
  const Node* self = node();
  // The points are where the children are: they move with a change in the
  // subtree (a point moved, added or taken away) or of the spline's own world pose.
  if (readFor_ == self && stamp_ == self->subtreeChangeStamp() && worldStamp_ == self->worldChangeStamp()) return;
  const int n = self->childCount();

  std::vector<glm::dvec3> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pts.push_back(glm::dvec3(self->child(i)->position()));
  const bool moved = pts != points_;
  readFor_ = self;
  // Reading the points brought the spline's own pose up to date: a later move of it shows in its stamp.
  stamp_ = self->subtreeChangeStamp();
  worldStamp_ = self->worldChangeStamp();
  if (!moved && !cumulative_.empty()) return;
  points_ = std::move(pts);

  cumulative_.clear();
  length_ = 0.0;
  const int segments = static_cast<int>(points_.size()) - 1;
  if (segments < 1) return;
  cumulative_.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
  cumulative_.push_back(0.0);
  glm::dvec3 prev = points_[0];
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const glm::dvec3 p = Evaluate(s, static_cast<double>(k) / kSamplesPerSegment);
      length_ += glm::length(p - prev);
      cumulative_.push_back(length_);
      prev = p;
    }
}

glm::dvec3 Spline::Evaluate(int seg, double u) const {
  const int n = static_cast<int>(points_.size());
  const glm::dvec3& p1 = points_[static_cast<size_t>(seg)];
  const glm::dvec3& p2 = points_[static_cast<size_t>(seg + 1)];
  if (p1 == p2) return p1;
  const glm::dvec3 p0 = seg > 0 ? points_[static_cast<size_t>(seg - 1)] : 2.0 * p1 - p2;
  const glm::dvec3 p3 = seg + 2 < n ? points_[static_cast<size_t>(seg + 2)] : 2.0 * p2 - p1;
  // Barry-Goldman pyramid on centripetal knots.
  const double t0 = 0.0;
  const double t1 = t0 + KnotStep(p0, p1);
  const double t2 = t1 + KnotStep(p1, p2);
  const double t3 = t2 + KnotStep(p2, p3);
  const double t = t1 + u * (t2 - t1);
  const glm::dvec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
  const glm::dvec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
  const glm::dvec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
  const glm::dvec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
  const glm::dvec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
  return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

glm::dvec3 Spline::Derivative(int seg, double u) const {
  const double h = 1e-5;
  const double lo = std::max(0.0, u - h), hi = std::min(1.0, u + h);
  return (Evaluate(seg, hi) - Evaluate(seg, lo)) / (hi - lo);
}

Spline::Sample Spline::Locate(double distance) const {
  const int segments = static_cast<int>(points_.size()) - 1;
  const double d = std::clamp(distance, 0.0, length_);
  const auto last = static_cast<int>(cumulative_.size()) - 2;
  int i = static_cast<int>(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin()) - 1;
  i = std::clamp(i, 0, last);
  const double span = cumulative_[static_cast<size_t>(i + 1)] - cumulative_[static_cast<size_t>(i)];
  const double frac = span > 0.0 ? std::clamp((d - cumulative_[static_cast<size_t>(i)]) / span, 0.0, 1.0) : 0.0;
  const double g = static_cast<double>(i) + frac;
  const int seg = std::min(static_cast<int>(g / kSamplesPerSegment), segments - 1);
  return {seg, std::clamp((g - seg * kSamplesPerSegment) / kSamplesPerSegment, 0.0, 1.0)};
}

float Spline::length() const {
  Refresh();
  return static_cast<float>(length_);
}

Vec3 Spline::PointAtDistance(float distance) const {
  Refresh();
  if (points_.empty()) return node()->position();
  if (points_.size() == 1 || cumulative_.empty()) return Vec3(points_.front());
  const Sample s = Locate(distance);
  return Vec3(Evaluate(s.segment, s.u));
}

Vec3 Spline::TangentAtDistance(float distance) const {
  Refresh();
  if (points_.size() >= 2 && length_ > 0.0) {
    const Sample s = Locate(distance);
    glm::dvec3 d = Derivative(s.segment, s.u);
    if (glm::length(d) < 1e-12)
      d = points_[static_cast<size_t>(s.segment + 1)] - points_[static_cast<size_t>(s.segment)];
    if (glm::length(d) > 1e-12) return Vec3(glm::normalize(d));
  }
  return node()->forward();
}

Vec3 Spline::PointAt(float relative) const { return PointAtDistance(RelativeToDistance(relative)); }

Vec3 Spline::TangentAt(float relative) const { return TangentAtDistance(RelativeToDistance(relative)); }

float Spline::DistanceToRelative(float distance) const {
  const float len = length();
  return len > 0.0f ? std::clamp(distance / len, 0.0f, 1.0f) : 0.0f;
}

float Spline::RelativeToDistance(float relative) const { return std::clamp(relative, 0.0f, 1.0f) * length(); }

}  // namespace eng
