// DontDestroyBehaviour: keeps the object it sits on alive across scene loads.
#pragma once

#include "engine/scene/Component.h"

class DontDestroyBehaviour : public eng::Component {
 public:
  // Marks its own object to survive scene loads.
  void Awake() override;
};
