// WinPanel: the result panel of a battle. For now only the three ways the
// battle opens it; the panel itself, its payout and its buttons come later.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"

class WinPanel : public Singleton<WinPanel> {
 public:
  eng::Handle<eng::Node> waitStart;  // the start panel's object (scene); no result opens while it is active
  int shownWins = 0;      // times the win panel was asked for
  int shownLosses = 0;    // times the campaign loss panel was asked for
  int shownPvpLosses = 0; // times the arena loss panel was asked for

  // The win panel.
  void Show() { ++shownWins; }
  // The campaign loss panel.
  void ShowVersionBLose() { ++shownLosses; }
  // The arena loss panel.
  void ShowPvpLose() { ++shownPvpLosses; }
  const char* TypeName() const override { return "WinPanel"; }
};
