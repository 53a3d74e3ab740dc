#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Length of a matrix column: the world scale along that local axis.
float AxisScale(const Mat4& m, int i) { return glm::length(Vec3(m[i])); }
}  // namespace

void Collider::OnEnable() { world().GetService<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* pw = world().FindService<PhysicsWorld>()) pw->Remove(this);
}

void Collider::Touch() {
  if (physicsId_ == 0 || !node() || !node()->world()) return;
  if (PhysicsWorld* pw = node()->world()->FindService<PhysicsWorld>()) pw->MarkDirty(this);
}

void Collider::SetTrigger(bool on) {
  isTrigger_ = on;
  Touch();
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  Touch();
}

phys::Aabb Collider::bounds() const { return MakeWorldShape(node()->localToWorld()).bounds; }

void BoxCollider::SetSize(const Vec3& s) {
  size_ = s;
  Touch();
}

phys::WorldShape BoxCollider::MakeWorldShape(const Mat4& m) const {
  phys::WorldShape s;
  s.kind = phys::ShapeKind::Box;
  s.center = Vec3(m * Vec4(center(), 1.0f));
  for (int i = 0; i < 3; ++i) {
    const float k = AxisScale(m, i);
    s.axis[i] = k > 0.0f ? Vec3(m[i]) / k : Vec3(0.0f);
    s.half[i] = std::abs(size_[i]) * 0.5f * k;
  }
  s.ComputeBounds();
  return s;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  Touch();
}

phys::WorldShape SphereCollider::MakeWorldShape(const Mat4& m) const {
  const float k = std::max({AxisScale(m, 0), AxisScale(m, 1), AxisScale(m, 2)});
  return phys::MakeSphere(Vec3(m * Vec4(center(), 1.0f)), std::abs(radius_) * k);
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  Touch();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  Touch();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  Touch();
}

phys::WorldShape CapsuleCollider::MakeWorldShape(const Mat4& m) const {
  const int d = direction_;
  const float along = AxisScale(m, d);
  const float across = std::max(AxisScale(m, (d + 1) % 3), AxisScale(m, (d + 2) % 3));
  phys::WorldShape s;
  s.kind = phys::ShapeKind::Capsule;
  s.center = Vec3(m * Vec4(center(), 1.0f));
  s.radius = std::abs(radius_) * across;
  const float halfLength = std::max(0.0f, std::abs(height_) * 0.5f * along - s.radius);
  const Vec3 axis = along > 0.0f ? Vec3(m[d]) / along : Vec3(0.0f);
  s.p0 = s.center - axis * halfLength;
  s.p1 = s.center + axis * halfLength;
  s.ComputeBounds();
  return s;
}

}  // namespace eng
