// Rigidbody: makes an object move under physics.
//
// A dynamic body falls with gravity, takes forces and is pushed out of the
// solid (non-trigger) colliders it meets, with friction and no bounce, so a
// thrown coin lands and stays. Bodies move only: contacts never turn them
// (rotation is left to the game). A kinematic body is moved by the game
// through its transform and acts on dynamic bodies like a static collider.
// The colliders of the body's object and of its descendants (those without a
// body of their own) move with it.
//
// Depends on Component and Node; PhysicsWorld integrates registered bodies
// in the fixed step.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {

class PhysicsWorld;

// How AddForce changes the velocity.
enum class ForceMode {
  Force,           // newtons: velocity += force / mass x step time, at the next fixed step
  Acceleration,    // world units/s^2: velocity += value x step time, at the next fixed step
  Impulse,         // newton-seconds: velocity += value / mass, at once
  VelocityChange,  // world units/s: velocity += value, at once
};

class Rigidbody : public Component {
 public:
  // Constraint bits: a frozen axis keeps its world position.
  static constexpr uint32_t kFreezePositionX = 1u << 0;
  static constexpr uint32_t kFreezePositionY = 1u << 1;
  static constexpr uint32_t kFreezePositionZ = 1u << 2;
  static constexpr uint32_t kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;

  Rigidbody() = default;
  // A copy keeps the settings and the velocity, not the registration.
  Rigidbody(const Rigidbody& o)
      : Component(o),
        mass(o.mass),
        drag(o.drag),
        useGravity(o.useGravity),
        isKinematic(o.isKinematic),
        constraints(o.constraints),
        velocity_(o.velocity_) {}

  float mass = 1.0f;         // kilograms (values below 0.0001 count as 0.0001)
  float drag = 0.0f;         // per second: each step keeps (1 - drag x step time) of the velocity
  bool useGravity = true;    // falls with PhysicsWorld::gravity
  bool isKinematic = false;  // moved by the game only; forces are ignored
  uint32_t constraints = 0;  // kFreezePosition* bits

  // Velocity in world units per second.
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v) { velocity_ = v; }
  // Adds a force or a velocity change (see ForceMode); ignored by kinematic bodies.
  void AddForce(const Vec3& value, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Rigidbody"; }

 private:
  friend class PhysicsWorld;
  Vec3 velocity_{0.0f};
  Vec3 pendingAcceleration_{0.0f};  // world units/s^2 for the next step
  int slot_ = -1;                   // index among the world's bodies; -1: not registered
};

}  // namespace eng
