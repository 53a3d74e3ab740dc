#include "arena/ScoreManager.h"

#include <algorithm>
#include <cmath>

#include "foundation/DataSystem.h"

void to_json(nlohmann::ordered_json& j, const ScoreManager::PlayerScore& s) {
  j = nlohmann::ordered_json{{"Score", s.Score}, {"PlayerName", s.PlayerName},
                             {"PlayerCountryIndex", s.PlayerCountryIndex}};
}

void from_json(const nlohmann::ordered_json& j, ScoreManager::PlayerScore& s) {
  DataSystem::ReadField(j, "Score", s.Score);
  DataSystem::ReadField(j, "PlayerName", s.PlayerName);
  DataSystem::ReadField(j, "PlayerCountryIndex", s.PlayerCountryIndex);
}

std::optional<std::string> ScoreManager::GetPlayerData() {
  if (!DataSystem::SaveFileExists(PlayerDataKey)) return std::nullopt;
  PlayerScore stored = playerData;
  if (DataSystem::LoadByPlayerPrefabs(PlayerDataKey, stored)) playerData = stored;
  return std::to_string(playerData.PlayerCountryIndex);
}

std::vector<ScoreManager::PlayerScore>& ScoreManager::LoadAllScoreData() {
  std::vector<PlayerScore> rows;
  if (DataSystem::SaveFileExists(SaveFileName) && DataSystem::LoadByPlayerPrefabsList(SaveFileName, rows)) {
    rankingList = std::move(rows);
    std::stable_sort(rankingList.begin(), rankingList.end(),
                     [](const PlayerScore& a, const PlayerScore& b) { return a.Score > b.Score; });
  }
  return rankingList;
}

int ScoreManager::CalculateRanking() {
  if (rankingList.size() < 2) return 0;
  // Below the tenth row the place is estimated from the gap to it.
  if (rankingList.size() >= static_cast<size_t>(kTopRows)) {
    const PlayerScore& r10 = rankingList[kTopRows - 1];
    if (!(r10 == playerData) && r10.Score > playerData.Score) {
      const int g = r10.Score - playerData.Score;
      const int m = g >= 100 ? g / 100 : 1;
      return kTopRows + static_cast<int>(std::ceil(g / 5.0)) * static_cast<int>(std::ceil(m / 2.0));
    }
  }
  int place = 0;
  for (size_t i = 0; i < rankingList.size(); ++i)
    if (rankingList[i].Score < playerData.Score) {
      place = static_cast<int>(i);
      break;
    }
  std::stable_sort(rankingList.begin(), rankingList.end(),
                   [](const PlayerScore& a, const PlayerScore& b) { return a.Score > b.Score; });
  return place;
}
