// PhysicsShapes: world-space collision shapes (box, sphere, capsule), their
// bounds, overlap with penetration depth, and ray entry. Used by the physics
// world; plain geometry with no scene knowledge. Depends on glm only.
#pragma once

#include <glm/glm.hpp>

namespace eng::phys {

using Vec3 = glm::vec3;

// Axis-aligned bounds in world units.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  // True when the two boxes share more than a face.
  bool Overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
           min.z < o.max.z && o.min.z < max.z;
  }
  // The smallest box holding both.
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Vec3 Center() const { return (min + max) * 0.5f; }
};

enum class ShapeKind { Box, Sphere, Capsule };

// One collider's shape in world space.
struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0.0f};                                     // box and sphere centre
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};      // box: unit axes
  Vec3 half{0.0f};                                       // box: half extents, world units
  float radius = 0.0f;                                   // sphere and capsule, world units
  Vec3 p0{0.0f}, p1{0.0f};                               // capsule: ends of the inner segment
  Aabb bounds;

  // Fills `bounds` from the shape.
  void ComputeBounds();
};

// Makes a sphere shape (queries use it).
WorldShape MakeSphere(const Vec3& center, float radius);

// True when a and b overlap; then `normal` (unit) points from b towards a,
// and moving a by normal x depth separates them.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);

// First entry of a ray (unit direction) into the shape within maxDistance:
// distance and surface normal. A ray that starts inside the shape does not hit it.
bool RayEntry(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
              Vec3& normal);

// True when the ray (unit direction, inverse direction given) enters the box within maxDistance.
bool RayHitsAabb(const Aabb& box, const Vec3& origin, const Vec3& invDir, float maxDistance);

}  // namespace eng::phys
