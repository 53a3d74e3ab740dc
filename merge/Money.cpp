#include "merge/Money.h"

#include <glm/glm.hpp>

#include "engine/scene/Node.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

void Money::Awake() { rb = node()->GetComponent<eng::Rigidbody>(); }

void Money::OnEnable() {
  eng::Rigidbody* body = rb.get();
  if (!body) return;
  flown_ = 0.0f;
  // A coin reused after resting is still kinematic, and a kinematic body ignores forces, so this
  // comes before the throw.
  body->isKinematic = false;
  body->SetVelocity(eng::Vec3(0.0f));  // a pooled coin starts from rest
  body->AddForce({eng::Random::Range(-kSideForce, kSideForce), eng::Random::Range(0.0f, kUpForce),
                  eng::Random::Range(-kSideForce, kSideForce)},
                 eng::ForceMode::Force);
}

void Money::FixedUpdate() {
  eng::Rigidbody* body = rb.get();
  if (!body || body->isKinematic) return;
  flown_ += world().time().fixedDeltaTime;
  // The minimum flight keeps a coin from freezing right after the throw, when its speed may still
  // be near zero.
  if (flown_ > kMinFlight && glm::length(body->velocity()) < kRestSpeed) body->isKinematic = true;
}
