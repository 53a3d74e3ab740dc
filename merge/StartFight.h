// StartFight: the fight button of the board. For now only the button object
// that the road's end shows.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"

class StartFight : public Singleton<StartFight> {
 public:
  // The fight button (scene); none until the board's controls exist.
  eng::Handle<eng::Node> button;
  const char* TypeName() const override { return "StartFight"; }
};
