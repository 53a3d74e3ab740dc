// LevelUpControl: the home screen's start panel. For now only its object,
// whose active state tells whether the home screen is showing.
#pragma once

#include "foundation/Singleton.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  const char* TypeName() const override { return "LevelUpControl"; }
};
