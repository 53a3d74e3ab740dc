// TurnTrigger: a trigger before a bend of the road; the hero entering it
// swings the camera towards the bend.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class TurnTrigger : public eng::Component {
 public:
  // The road turns left.
  bool left = false;

  void OnTriggerEnter(eng::Collider& other) override;
  const char* TypeName() const override { return "TurnTrigger"; }
};
