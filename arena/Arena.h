// Arena: the switch between the campaign's home screen and the arena. For now
// only the first-time hint that a level advance asks for.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "foundation/MonoSingleton.h"

class Arena : public MonoSingleton<Arena> {
 public:
  eng::Handle<eng::Node> tipBg;  // the hint's backdrop (scene)
  eng::Handle<eng::Button> startMatchingButton;  // starts an arena match (scene)
  bool isArena = false;          // the player is in the arena

  // Shows the first-time hint.
  void DoTip();

  const char* TypeName() const override { return "Arena"; }
};
