// PlayerMods: one hero model. For now only the model's number, which the
// analytics report as the skin id.
#pragma once

#include "engine/Component.h"

class PlayerMods : public eng::Component {
 public:
  // The model's number.
  int id = 0;

  const char* TypeName() const override { return "PlayerMods"; }
};
