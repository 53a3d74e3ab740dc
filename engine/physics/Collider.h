// Collider: the shape of an object for triggers, contacts and physics queries.
//
// Box, sphere and capsule, each with a centre in the object's local space,
// scaled, turned and moved with the object's transform. A collider takes
// part while it is enabled and its object is active in the hierarchy; its
// object's layer filters it (the layer collision matrix of PhysicsWorld, the
// layer masks of queries). An object whose world scale is zero on any axis
// has inert colliders: no contacts, triggers or hits (a gate scaled to
// nothing after use stays quiet).
//
// Depends on Component, Node, PhysicsShapes; the physics world (PhysicsWorld)
// keeps the registry.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/physics/PhysicsShapes.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
 public:
  Collider() = default;
  // A copy keeps the shape and flags, not the registration of the original.
  Collider(const Collider& o) : Component(o), isTrigger_(o.isTrigger_), center_(o.center_) {}

  // A trigger reports overlaps (enter, stay, exit) and never pushes bodies.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  // Centre of the shape in the object's local space (local units).
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  // The rigid body this collider moves with (on its object or an ancestor), or nullptr.
  Rigidbody* attachedRigidbody() const { return body_.get(); }
  // World-space bounds as of now.
  phys::Aabb bounds() const;

  // The shape in world space for an object-to-world matrix.
  virtual phys::WorldShape MakeWorldShape(const Mat4& localToWorld) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Collider"; }

 protected:
  // Tells the physics world that the shape changed.
  void Touch();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  // Registration, owned by PhysicsWorld; never copied.
  uint32_t physicsId_ = 0;  // 0: not registered
  int slot_ = -1;
  Handle<Rigidbody> body_;
};

class BoxCollider : public Collider {
 public:
  // Edge lengths in local units.
  Vec3 size() const { return size_; }
  void SetSize(const Vec3& s);
  phys::WorldShape MakeWorldShape(const Mat4& localToWorld) const override;
  const char* TypeName() const override { return "BoxCollider"; }

 private:
  Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  // Radius in local units; the largest axis of the world scale scales it.
  float radius() const { return radius_; }
  void SetRadius(float r);
  phys::WorldShape MakeWorldShape(const Mat4& localToWorld) const override;
  const char* TypeName() const override { return "SphereCollider"; }

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  // Radius in local units; the larger of the two cross axes' scale scales it.
  float radius() const { return radius_; }
  void SetRadius(float r);
  // Full length end to end, caps included, in local units (never below 2 x radius).
  float height() const { return height_; }
  void SetHeight(float h);
  // Local axis of the length: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void SetDirection(int axis);
  phys::WorldShape MakeWorldShape(const Mat4& localToWorld) const override;
  const char* TypeName() const override { return "CapsuleCollider"; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace eng
