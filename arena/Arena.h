// Arena: the switch between the campaign's home screen and the arena. For now
// only the first-time hint that a level advance asks for.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/MonoSingleton.h"

class Arena : public MonoSingleton<Arena> {
 public:
  eng::Handle<eng::Node> tipBg;  // the hint's backdrop (scene)
  static inline bool isArena = false;  // the arena is shown (not the campaign)

  // Shows the first-time hint.
  void DoTip();

  const char* TypeName() const override { return "Arena"; }
};
