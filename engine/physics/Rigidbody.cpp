#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace eng {

void Rigidbody::AddForce(const Vec3& value, ForceMode mode) {
  if (isKinematic) return;
  const float invMass = 1.0f / std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += value * invMass; break;
    case ForceMode::Acceleration: pendingAcceleration_ += value; break;
    case ForceMode::Impulse: velocity_ += value * invMass; break;
    case ForceMode::VelocityChange: velocity_ += value; break;
  }
}

void Rigidbody::OnEnable() { world().GetService<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* pw = world().FindService<PhysicsWorld>()) pw->Remove(this);
}

}  // namespace eng
