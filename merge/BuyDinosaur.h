// BuyDinosaur: the buy panel of the board. For now only its hiding as a fight
// starts.
#pragma once

#include <functional>

#include "foundation/MonoSingleton.h"

class BuyDinosaur : public MonoSingleton<BuyDinosaur> {
 public:
  // Fades the panel out over `t` seconds, then runs `a` (nothing to hide yet: `a` runs at once).
  void Hide(float t, const std::function<void()>& a) {
    (void)t;
    if (a) a();
  }
  const char* TypeName() const override { return "BuyDinosaur"; }
};
