// PVPPanel: the arena battle display. For now only its hiding, which the
// arena result panels ask for; the display itself comes later.
#pragma once

#include "foundation/MonoSingleton.h"

class PVPPanel : public MonoSingleton<PVPPanel> {
 public:
  bool isShow = false;  // the display is shown

  // Hides the display over `timer` seconds.
  void Hide(float timer) {
    (void)timer;
    isShow = false;
  }

  const char* TypeName() const override { return "PVPPanel"; }
};
