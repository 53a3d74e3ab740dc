// ScoreManager: the arena's trophies. For now only the player's record that
// the arena result report reads.
#pragma once

#include <string>

#include "foundation/MonoSingleton.h"

class ScoreManager : public MonoSingleton<ScoreManager> {
 public:
  // One row of the ranking table, and the player's own record.
  struct PlayerScore {
    int Score = 0;                // trophies
    std::string PlayerName;
    int PlayerCountryIndex = 0;
  };
  PlayerScore playerData;  // the player's record

  const char* TypeName() const override { return "ScoreManager"; }
};
