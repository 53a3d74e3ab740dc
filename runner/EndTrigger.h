// EndTrigger: the trigger near the road's end. When the hero reaches it the
// phase becomes the merge phase, steering and firing stop, the hero drifts to the middle and
// walks, a copy of the mount steps off and, with the followers, is sent
// towards the board, and the camera opens the view.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class EndTrigger : public eng::Component {
 public:
  static constexpr float kToMidSeconds = 0.5f;

  void OnTriggerEnter(eng::Collider& other) override;
  const char* TypeName() const override { return "EndTrigger"; }
};
