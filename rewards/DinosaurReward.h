// DinosaurReward: the higher-level dinosaur offer. Placeholder with only the
// opening that the lucky-box screen hands over to.
#pragma once

#include "foundation/MonoSingleton.h"

class DinosaurReward : public MonoSingleton<DinosaurReward> {
 public:
  bool isShow = false;  // the offer is open

  // Opens the offer, fading in over timer seconds.
  void Show(float timer) {
    (void)timer;
    isShow = true;
  }

  const char* TypeName() const override { return "DinosaurReward"; }
};
