// Money: the coin pickup a dead enemy drops, taken from the "Money" pool. Each
// time it is handed out it is thrown up and aside; it stays where it falls
// until the pool takes every coin back at the level change. A coin that has
// come to rest stops being simulated (it would only sit there).
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

class Money : public eng::Component {
 public:
  static constexpr float kSideForce = 10.0f;  // newtons, the largest sideways throw
  static constexpr float kUpForce = 50.0f;    // newtons, the largest upward throw
  static constexpr float kRestSpeed = 0.05f;  // world units per second below which a coin lies still
  static constexpr float kMinFlight = 0.3f;   // seconds of game time before a coin may come to rest

  eng::Handle<eng::Rigidbody> rb;  // the pickup's rigid body, taken when it wakes

  void Awake() override;
  // Throws the pickup (every time it is enabled).
  void OnEnable() override;
  // Lets a coin at rest lie still.
  void FixedUpdate() override;
  const char* TypeName() const override { return "Money"; }

 private:
  float flown_ = 0.0f;  // seconds since the throw
};
