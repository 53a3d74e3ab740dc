// BuyDinosaur: the board's buy panel. For now only its showing, which does nothing yet.
#pragma once

#include <functional>

#include "foundation/Singleton.h"

class BuyDinosaur : public Singleton<BuyDinosaur> {
 public:
  // Shows the panel over `seconds`; action (may be none) runs when it is shown.
  void Show(float seconds, std::function<void()> action) {
    (void)seconds;
    (void)action;
  }
  const char* TypeName() const override { return "BuyDinosaur"; }
};
