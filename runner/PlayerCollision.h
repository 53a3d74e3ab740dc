// PlayerCollision: the hero's contact with an obstacle. While the gun fires,
// an obstacle (layer 9) ends the run and the failed run is reported.
#pragma once

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class PlayerCollision : public eng::Component {
 public:
  // An obstacle touched while the gun fires: the hero dies (unless just revived).
  void OnTriggerEnter(eng::Collider& other) override;
  // The failure reports: the choice record and the run's finish record.
  void ThinkingSetData(eng::Node* tr, const std::string& propType);

  const char* TypeName() const override { return "PlayerCollision"; }
};
