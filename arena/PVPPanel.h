// PVPPanel: the arena battle display. Placeholder with only the fade that the
// wheel's arena form hides and brings back.
#pragma once

#include "foundation/Singleton.h"

class PVPPanel : public Singleton<PVPPanel> {
 public:
  int shownState = 1;  // 1: the display is shown, 0: hidden

  // 0 hides the display; 1 shows it again (and then opens the arena win panel).
  void HideOrShow(int state) { shownState = state; }

  const char* TypeName() const override { return "PVPPanel"; }
};
