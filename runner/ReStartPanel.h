// ReStartPanel: the runner's death panel. For now only its opening, which
// does nothing yet: the hero stays dead until a retry or a revival.
#pragma once

#include "foundation/Singleton.h"

class ReStartPanel : public Singleton<ReStartPanel> {
 public:
  // Opens the death panel.
  void Show() {}
  const char* TypeName() const override { return "ReStartPanel"; }
};
