// ScoreRank: the arena's ranking board. For now only its open button and
// trophy counter being shown and hidden, and its opening; the board itself
// comes later.
#pragma once

#include "foundation/MonoSingleton.h"

class ScoreRank : public MonoSingleton<ScoreRank> {
 public:
  bool isEnterShown = false;  // the board's open button and the trophy counter are shown
  bool isOpen = false;        // the board is open

  // Shows the board's open button and the trophy counter.
  void ShowEnter() { isEnterShown = true; }
  // Hides them.
  void HideEnter() { isEnterShown = false; }
  // Opens the board, fading in over `timer` seconds.
  void Open(float timer) {
    (void)timer;
    isOpen = true;
  }

  const char* TypeName() const override { return "ScoreRank"; }
};
