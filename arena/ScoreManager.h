// ScoreManager: the arena's trophies and ranking table. For now only what the
// arena analytics read: the player's stored record, the stored table sorted by
// trophies, the player's place in it, and the trophy change of an arena result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/MonoSingleton.h"

class ScoreManager : public MonoSingleton<ScoreManager> {
 public:
  // One row of the ranking table, and the form of the player's own record.
  struct PlayerScore {
    int Score = 0;                // trophies
    std::string PlayerName;
    int PlayerCountryIndex = 0;   // index of the flag
    bool operator==(const PlayerScore&) const = default;
  };

  // Store keys of the player's record and of the table.
  static constexpr const char* PlayerDataKey = "playerScoreDataKey";
  static constexpr const char* SaveFileName = "Player_Score";
  // Rows above the player's score that still count as the top ten.
  static constexpr int kTopRows = 10;

  // The player's record (the scene's default until a stored one is loaded).
  PlayerScore playerData;
  // The ranking table in memory.
  std::vector<PlayerScore> rankingList;

  // Reloads the stored record and returns its flag index as text; none when no record is stored.
  std::optional<std::string> GetPlayerData();
  // Reloads the stored table and sorts it by trophies, highest first.
  std::vector<PlayerScore>& LoadAllScoreData();
  // The player's place in the table as it stands.
  int CalculateRanking();

  // Adds trophies to the player's record (negative: takes them).
  void AddScore(int n) { playerData.Score += n; }

  const char* TypeName() const override { return "ScoreManager"; }
};

void to_json(nlohmann::ordered_json& j, const ScoreManager::PlayerScore& s);
void from_json(const nlohmann::ordered_json& j, ScoreManager::PlayerScore& s);
