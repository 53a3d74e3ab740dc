// StartFight: the fight button of the merge act. For now only the button
// object the board hides and shows.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"

class StartFight : public Singleton<StartFight> {
 public:
  eng::Handle<eng::Node> button;  // the fight button (scene)

  const char* TypeName() const override { return "StartFight"; }
};
