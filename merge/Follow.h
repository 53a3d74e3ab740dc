// Follow: a freed dinosaur that follows the hero and later walks onto the
// board. Only the type for now: the board keeps the list of followers.
#pragma once

#include "engine/Component.h"

class Follow : public eng::Component {
 public:
  const char* TypeName() const override { return "Follow"; }
};
