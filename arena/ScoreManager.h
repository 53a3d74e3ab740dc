// ScoreManager: the arena's trophies. For now only the player's record that
// the arena result report reads, and the trophy change of an arena result.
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

  // Adds trophies to the player's record (negative: takes them).
  void AddScore(int n) { playerData.Score += n; }

  const char* TypeName() const override { return "ScoreManager"; }
};
