// ScoreManager: the arena's trophies. Keeps the player's own record (name,
// flag, trophies) and a ranking table of made-up opponents that the player
// climbs; there is no server, so the opponents are generated on the first
// launch and stored on the device. Record and table are JSON texts in the
// preferences store:
//   "playerScoreDataKey"  {"Score":25,"PlayerName":"Rex","PlayerCountryIndex":3}
//   "Player_Score"        {"target":[row, row, ...]}, rows in the record form
// The player's row is found by value (name, trophies and flag all equal).
//
// A stored table that does not read (damaged text) is kept aside by DataSystem
// and a fresh one is generated, with the player's row put back when a record
// exists, so the trophies can still change. Tables shorter than ten rows
// (down to a stored empty list) are read only as far as they go.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "foundation/MonoSingleton.h"

class ScoreManager : public MonoSingleton<ScoreManager> {
 public:
  // One row of the ranking table, and the form of the player's own record.
  struct PlayerScore {
    int Score = 0;                // trophies
    std::string PlayerName;       // shown as plain text
    int PlayerCountryIndex = 0;   // index of the flag in NameAndCountry::allCountries
    PlayerScore() = default;
    PlayerScore(int score, std::string name, int countryIndex)
        : Score(score), PlayerName(std::move(name)), PlayerCountryIndex(countryIndex) {}
    // Equal by value: all three fields, the names as exact texts.
    bool Equals(const PlayerScore& o) const { return *this == o; }
    bool operator==(const PlayerScore&) const = default;
  };

  // Store keys of the player's record and of the table.
  static constexpr const char* PlayerDataKey = "playerScoreDataKey";
  static constexpr const char* SaveFileName = "Player_Score";
  // Rows above the player's score that still count as the top ten.
  static constexpr int kTopRows = 10;
  // Trophies of a generated opponent: from kMinOpponentScore to kMaxOpponentScore - 1.
  static constexpr int kMinOpponentScore = 1000;
  static constexpr int kMaxOpponentScore = 10000;

  // The player's record (the scene's default until a stored one is loaded).
  PlayerScore playerData;
  // The ranking table in memory.
  std::vector<PlayerScore> rankingList;
  // Number of opponents generated on the first launch.
  int listCount = 20;
  // Trophy changes an opponent drifts by for one showing of the board.
  std::array<int, 3> randomScoreArray{-5, 0, 25};
  // The draws of the generated table and the drift (tests seed their own).
  eng::Rng* rng = nullptr;
  // The number of flags a generated row picks from; 0: NameAndCountry's list.
  int flagCount = 0;

  // Loads the record, then the table (generated and stored on the first launch).
  void Start() override;

  // playerData := the stored record, when there is one.
  void LoadPlayerData();
  // Reloads the stored table and sorts it by trophies, highest first; generates
  // and stores it when none is stored (or the stored one does not read).
  std::vector<PlayerScore>& LoadAllScoreData();
  // Creates or overwrites the player's record, stores it and adds its row to the table.
  void SetPlayerData(const std::string& playername, int countryIndex, int score);
  // Reloads the table, adds the player's row when missing, sorts and stores it.
  void AddAndSortPlayerScoreData();
  // Changes the player's trophies by `score` (never below 0); stores record and table.
  void AddScore(int score);
  // The player's trophies once AddScore(change) has run: never below zero.
  int ScoreAfter(int change) const;
  // The player's place: counted in the top ten, estimated from the gap below it.
  int CalculateRanking();
  // Reloads the stored record and returns its flag index as text; none when no record is stored.
  std::optional<std::string> GetPlayerData();
  // Drifts every opponent's trophies (in memory only) and sorts the table.
  void RandomChangeRankingList();

  // The place of a player `gap` trophies below the tenth row (gap > 0).
  static int PlaceBelowTopRows(int64_t gap);

  const char* TypeName() const override { return "ScoreManager"; }

 private:
  eng::Rng& Draws();
  int FlagCount() const;
  void SortByScore();
  void GenerateRows();
};

void to_json(nlohmann::ordered_json& j, const ScoreManager::PlayerScore& s);
void from_json(const nlohmann::ordered_json& j, ScoreManager::PlayerScore& s);
