// ItemControl: a runner component no flow of the game reaches.
#pragma once

#include "engine/scene/Component.h"

class ItemControl : public eng::Component {
 public:
  // The kinds of item (none are defined).
  enum class ItemType {};

  const char* TypeName() const override { return "ItemControl"; }
};
