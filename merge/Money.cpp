#include "merge/Money.h"

#include "engine/Node.h"
#include "engine/Random.h"

void Money::Awake() { rb = node()->GetComponent<eng::Rigidbody>(); }

void Money::OnEnable() {
  eng::Rigidbody* body = rb.get();
  if (!body) return;
  body->AddForce({eng::Random::Range(-kSideForce, kSideForce), eng::Random::Range(0.0f, kUpForce),
                  eng::Random::Range(-kSideForce, kSideForce)},
                 eng::ForceMode::Force);
}
