// Money: the coin pickup a dead enemy drops, taken from the "Money" pool. Each
// time it is handed out it is thrown up and aside; it stays where it falls
// until the pool takes every coin back at the level change.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rigidbody.h"

class Money : public eng::Component {
 public:
  static constexpr float kSideForce = 10.0f;  // newtons, the largest sideways throw
  static constexpr float kUpForce = 50.0f;    // newtons, the largest upward throw

  eng::Handle<eng::Rigidbody> rb;  // the pickup's rigid body, taken when it wakes

  void Awake() override;
  // Throws the pickup (every time it is enabled).
  void OnEnable() override;
  const char* TypeName() const override { return "Money"; }
};
