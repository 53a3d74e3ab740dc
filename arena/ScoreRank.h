// ScoreRank: the arena's ranking board. For now only its opening, which the
// arena result panels ask for; the board itself comes later.
#pragma once

#include "foundation/MonoSingleton.h"

class ScoreRank : public MonoSingleton<ScoreRank> {
 public:
  bool isOpen = false;  // the board is open

  // Opens the board, fading in over `timer` seconds.
  void Open(float timer) {
    (void)timer;
    isOpen = true;
  }

  const char* TypeName() const override { return "ScoreRank"; }
};
