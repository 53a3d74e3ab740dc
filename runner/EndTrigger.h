// EndTrigger: the trigger near the road's end. For now: the phase becomes the
// merge phase, steering and firing stop, the hero drifts to the middle and
// walks, the mount steps off, the followers are sent to the board and the
// camera opens the view (the mount's copy joining them comes with the board's
// followers).
#pragma once

#include "engine/Collider.h"
#include "engine/Component.h"

class EndTrigger : public eng::Component {
 public:
  static constexpr float kToMidSeconds = 0.5f;

  void OnTriggerEnter(eng::Collider& other) override;
  const char* TypeName() const override { return "EndTrigger"; }
};
