#include "arena/ScoreManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "arena/NameAndCountry.h"
#include "arena/PlayerName.h"
#include "engine/core/Log.h"
#include "foundation/DataSystem.h"
#include "foundation/ToolsManager.h"

void to_json(nlohmann::ordered_json& j, const ScoreManager::PlayerScore& s) {
  j = nlohmann::ordered_json{{"Score", s.Score}, {"PlayerName", s.PlayerName},
                             {"PlayerCountryIndex", s.PlayerCountryIndex}};
}

void from_json(const nlohmann::ordered_json& j, ScoreManager::PlayerScore& s) {
  if (!j.is_object()) throw std::runtime_error("a row is not a JSON object");
  // These key strings are the stored format and must stay equal to those in to_json, or saved
  // scores would not read back.
  DataSystem::ReadField(j, "Score", s.Score);
  DataSystem::ReadField(j, "PlayerName", s.PlayerName);
  DataSystem::ReadField(j, "PlayerCountryIndex", s.PlayerCountryIndex);
}

namespace {

int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

void ScoreManager::Start() {
  // The record comes first, because rebuilding a damaged table appends playerData as a row.
  LoadPlayerData();
  LoadAllScoreData();
}

eng::Rng& ScoreManager::Draws() { return rng ? *rng : eng::Random::Shared(); }

int ScoreManager::FlagCount() const {
  // A positive flagCount overrides the form's list, and the built-in count is the last resort.
  if (flagCount > 0) return flagCount;
  if (NameAndCountry* form = NameAndCountry::Instance(); form && !form->allCountries.empty())
    return static_cast<int>(form->allCountries.size());
  return NameAndCountry::kCountryCount;
}

void ScoreManager::SortByScore() {
  // Stable, so rows with equal scores keep their order from one sort to the next.
  std::stable_sort(rankingList.begin(), rankingList.end(),
                   [](const PlayerScore& a, const PlayerScore& b) { return a.Score > b.Score; });
}

void ScoreManager::LoadPlayerData() {
  if (!DataSystem::SaveFileExists(PlayerDataKey)) {
    eng::Log::Debug("arena: no player record stored yet");
    return;
  }
  DataSystem::LoadByPlayerPrefabs(PlayerDataKey, playerData);
}

void ScoreManager::GenerateRows() {
  eng::Rng& r = Draws();
  const int flags = FlagCount();
  // Tops the table up to listCount. The max matters because a negative count cast to size_t would
  // be huge and the loop would practically not end.
  while (rankingList.size() < static_cast<size_t>(std::max(listCount, 0)))
    rankingList.emplace_back(r.Range(kMinOpponentScore, kMaxOpponentScore), ToolsManager::GenerateSurname(),
                             r.Range(0, flags));
}

std::vector<ScoreManager::PlayerScore>& ScoreManager::LoadAllScoreData() {
  if (DataSystem::SaveFileExists(SaveFileName)) {
    std::vector<PlayerScore> rows;
    if (DataSystem::LoadByPlayerPrefabsList(SaveFileName, rows)) {
      rankingList = std::move(rows);
      SortByScore();
      return rankingList;
    }
    // DataSystem has kept the damaged text aside; a new table replaces it.
    eng::Log::Warning("arena: the stored ranking table does not read; a new one is generated");
    rankingList.clear();
    GenerateRows();
    // The player's row was lost with the damaged table, so it is put back if a record exists.
    if (DataSystem::SaveFileExists(PlayerDataKey)) rankingList.push_back(playerData);
    DataSystem::SaveByPlayerPrefabsList(SaveFileName, rankingList);
    return rankingList;
  }
  GenerateRows();
  DataSystem::SaveByPlayerPrefabsList(SaveFileName, rankingList);
  return rankingList;
}

void ScoreManager::SetPlayerData(const std::string& playername, int countryIndex, int score) {
  // The name as it will read back from the store, so the row keeps matching the record.
  const std::string name = arena::CleanPlayerName(playername, playername.size());
  if (!DataSystem::SaveFileExists(PlayerDataKey)) {
    playerData = PlayerScore(score, name, countryIndex);
  } else {
    playerData.Score = score;
    playerData.PlayerName = name;
    playerData.PlayerCountryIndex = countryIndex;
  }
  // Saved before the table is touched, so that a rebuild during the reload below already finds the
  // record.
  DataSystem::SaveByPlayerPrefabs(PlayerDataKey, playerData);
  AddAndSortPlayerScoreData();
}

void ScoreManager::AddAndSortPlayerScoreData() {
  // Replaces the table in memory with the stored one, including any random steps not saved since.
  LoadAllScoreData();
  // Prevents a second row for the player, for instance when the reload has just added one.
  if (std::none_of(rankingList.begin(), rankingList.end(), [&](const PlayerScore& r) { return r.Equals(playerData); }))
    rankingList.push_back(playerData);
  SortByScore();
  DataSystem::SaveByPlayerPrefabsList(SaveFileName, rankingList);
}

int ScoreManager::ScoreAfter(int change) const {
  return Saturate(std::max<int64_t>(0, int64_t(playerData.Score) + change));
}

void ScoreManager::AddScore(int score) {
  for (PlayerScore& row : rankingList) {
    if (!row.Equals(playerData)) continue;
    // Added in 64 bits, then held between 0 and INT_MAX: 5 with -20 gives 0.
    const int v = Saturate(std::max<int64_t>(0, int64_t(row.Score) + score));
    playerData.Score = v;
    row.Score = v;
    DataSystem::SaveByPlayerPrefabs(PlayerDataKey, playerData);
  }
  DataSystem::SaveByPlayerPrefabsList(SaveFileName, rankingList);
}

int ScoreManager::PlaceBelowTopRows(int64_t gap) {
  const int64_t m = gap >= 100 ? gap / 100 : 1;
  // A fifth of the gap, rounded up, times a factor that grows with the hundreds. Gap 1 gives
  // kTopRows + 1; gap 250 gives m = 2, so 50 * 1; gap 450 gives m = 4, so 90 * 2 = 180 below the
  // top rows.
  const int64_t place = kTopRows + (gap + 4) / 5 * ((m + 1) / 2);
  return Saturate(place);
}

int ScoreManager::CalculateRanking() {
  if (rankingList.size() < 2) return 0;
  // Below the tenth row the place is estimated from the gap to it (a table
  // shorter than ten rows counts everyone).
  if (rankingList.size() >= static_cast<size_t>(kTopRows)) {
    const PlayerScore& r10 = rankingList[kTopRows - 1];
    if (!r10.Equals(playerData) && r10.Score > playerData.Score)
      return PlaceBelowTopRows(int64_t(r10.Score) - playerData.Score);
  }
  int place = 0;
  // Looks for the first lower score before sorting: when the player has risen to 500 in a table of
  // 600, 400 and the player's own row, index 1 is found, which is where the sort then puts that
  // row.
  for (size_t i = 0; i < rankingList.size(); ++i)
    if (rankingList[i].Score < playerData.Score) {
      place = static_cast<int>(i);
      break;
    }
  SortByScore();
  return place;
}

std::optional<std::string> ScoreManager::GetPlayerData() {
  if (!DataSystem::SaveFileExists(PlayerDataKey)) return std::nullopt;
  // Also refreshes playerData from the store, although just the country id is returned.
  LoadPlayerData();
  return std::to_string(playerData.PlayerCountryIndex);
}

void ScoreManager::RandomChangeRankingList() {
  eng::Rng& r = Draws();
  for (PlayerScore& row : rankingList) {
    // The player's own row is left out, so it stays equal to the record.
    if (row.Equals(playerData)) continue;
    const int step = randomScoreArray[static_cast<size_t>(r.Range(0, static_cast<int>(randomScoreArray.size())))];
    // The sum is made in 64 bits and limited to the int range; nothing is saved here.
    row.Score = Saturate(int64_t(row.Score) + step);
  }
  SortByScore();
}
