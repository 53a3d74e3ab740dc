// LevelUpControl: the home screen's start panel. For now only its object,
// whose active state tells whether the home screen is showing.
#pragma once

#include "foundation/Singleton.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  bool canMove = true;  // the start panel lets other panels open (clear while it runs its own steps)

  const char* TypeName() const override { return "LevelUpControl"; }
};
