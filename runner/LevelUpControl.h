// LevelUpControl: the home screen's start panel. For now only its object,
// whose active state tells whether the home screen is showing.
#pragma once

#include "foundation/Singleton.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  // ---- run analytics (placeholder until the start panel lands) ----
  // Runs started, mirroring "IsfirstRun".
  int numberRun = 0;
  // Gun upgrade levels: fire rate and damage.
  int rateLevel = 0;
  int damageLevel = 0;
  // The coin balance at the start of the current run.
  int allMoney = 0;

  const char* TypeName() const override { return "LevelUpControl"; }
};
