// Spline: a smooth road through the children of its object.
//
// The object's children, in order, are the control points (the last child is
// the road's end). The curve is a centripetal Catmull-Rom spline through all
// of them, in world space; the end tangents come from mirroring the second
// and the second-to-last point. Distances are measured along the curve with an
// arc-length table, rebuilt when a control point moves or the children change.
// Zero points: the object's own position; one point: that point. The tangent
// of a curve with fewer than two distinct points is the object's forward.
//
// Depends on Component and Node. SplineFollower moves objects along it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {

class Spline : public Component {
 public:
  // Number of control points (children of the object).
  int controlPointCount() const;
  // Control point i, or nullptr when out of range.
  Node* controlPoint(int i) const;
  // Length of the curve, world units.
  float length() const;

  // World position `distance` world units from the first point (clamped to the curve).
  Vec3 PointAtDistance(float distance) const;
  // Unit direction of travel at that distance.
  Vec3 TangentAtDistance(float distance) const;
  // World position at a relative position: 0 the first point, 1 the last (clamped).
  Vec3 PointAt(float relative) const;
  // Unit direction of travel at a relative position.
  Vec3 TangentAt(float relative) const;
  // Relative position of a distance along the curve, and the distance of a relative position.
  float DistanceToRelative(float distance) const;
  float RelativeToDistance(float relative) const;

  const char* TypeName() const override { return "Spline"; }

 private:
  struct Sample {
    int segment;
    double u;  // curve parameter in the segment, 0..1
  };
  // Rebuilds the points and the arc-length table when the control points changed.
  void Refresh() const;
  glm::dvec3 Evaluate(int segment, double u) const;
  glm::dvec3 Derivative(int segment, double u) const;
  Sample Locate(double distance) const;

  // Cache (a copy rebuilds it: its children are other objects).
  mutable uint64_t stamp_ = ~uint64_t(0);       // the spline's subtree stamp when the points were read
  mutable uint64_t worldStamp_ = ~uint64_t(0);  // and its world change stamp
  mutable const Node* readFor_ = nullptr;       // the object they were read for (a copy reads its own)
  mutable std::vector<glm::dvec3> points_;  // world positions of the control points
  mutable std::vector<double> cumulative_;  // arc length at each table sample
  mutable double length_ = 0.0;
};

}  // namespace eng
