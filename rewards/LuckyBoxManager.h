// LuckyBoxManager: the lucky-box screen. For now only whether it is open,
// which the board reads before it picks a dinosaur up.
#pragma once

#include "foundation/Singleton.h"

class LuckyBoxManager : public Singleton<LuckyBoxManager> {
 public:
  bool isOpen = false;  // the screen is open

  const char* TypeName() const override { return "LuckyBoxManager"; }
};
