// WinPanel: the result panel of a battle. For now only the two ways the arena
// display opens it; the panel itself, its payout and its buttons come later.
#pragma once

#include "foundation/MonoSingleton.h"

class WinPanel : public MonoSingleton<WinPanel> {
 public:
  int shownWins = 0;     // times the campaign win panel was asked for
  int shownPvpWins = 0;  // times the arena win panel was asked for

  // The win panel.
  void Show() { ++shownWins; }
  // The arena win panel.
  void ShowPvpWin() { ++shownPvpWins; }

  const char* TypeName() const override { return "WinPanel"; }
};
