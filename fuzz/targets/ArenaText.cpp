// The arena's outside input: the stored trophy table and record, and the
// player's typed name.
#include <algorithm>
#include <string>
#include <vector>

#include "arena/PlayerName.h"
#include "arena/ScoreManager.h"
#include "engine/core/Prefs.h"
#include "foundation/DataSystem.h"
#include "foundation/ToolsManager.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"

namespace {

using Row = ScoreManager::PlayerScore;

// One table kept for every input; its own draws, so runs repeat.
ScoreManager& Table() {
  static ScoreManager* table = [] {
    ToolsManager::surnameSeed = [] {
      static uint64_t n = 0;
      return ++n;
    };
    auto* s = fuzz::QuietWorld().CreateNode("ScoreManager")->AddComponent<ScoreManager>();
    static eng::Rng rng(1);
    s->rng = &rng;
    s->flagCount = 12;
    return s;
  }();
  return *table;
}

bool Sorted(const std::vector<Row>& rows) {
  return std::is_sorted(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Score > b.Score; });
}

void Forget() {
  fuzz::ForgetKey(ScoreManager::PlayerDataKey);
  fuzz::ForgetKey(ScoreManager::SaveFileName);
}

}  // namespace

namespace fuzz {

int ArenaTable(const uint8_t* data, size_t size) {
  QuietWorld();
  ScoreManager& s = Table();
  // The input up to its first NUL is the stored table, the rest the stored record.
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\0');
  eng::Prefs::SetString(ScoreManager::SaveFileName, all.substr(0, cut));
  if (cut != std::string::npos) eng::Prefs::SetString(ScoreManager::PlayerDataKey, all.substr(cut + 1));
  s.playerData = Row();
  s.rankingList.clear();

  s.LoadPlayerData();
  s.LoadAllScoreData();
  s.CalculateRanking();
  s.RandomChangeRankingList();
  s.CalculateRanking();
  s.AddAndSortPlayerScoreData();
  // After adding, the table is sorted, the player's row is in it, and what was stored reads back.
  if (!Sorted(s.rankingList)) __builtin_trap();
  if (std::find(s.rankingList.begin(), s.rankingList.end(), s.playerData) == s.rankingList.end()) __builtin_trap();
  s.AddScore(25);
  s.AddScore(-5);
  if (s.playerData.Score < 0 && std::find(s.rankingList.begin(), s.rankingList.end(), s.playerData) != s.rankingList.end())
    __builtin_trap();
  std::vector<Row> back;
  if (!DataSystem::LoadByPlayerPrefabsList(ScoreManager::SaveFileName, back) || back != s.rankingList) __builtin_trap();
  s.CalculateRanking();
  Forget();
  return 0;
}

int PlayerName(const uint8_t* data, size_t size) {
  QuietWorld();
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string kept = arena::CleanPlayerName(typed);
  // Kept names are valid UTF-8 (strict JSON accepts them), stable, and never only blanks.
  try {
    (void)nlohmann::json(kept).dump();
  } catch (const nlohmann::json::exception&) {
    __builtin_trap();
  }
  if (arena::CleanPlayerName(kept) != kept) __builtin_trap();
  if (!kept.empty() && arena::IsBlankName(kept)) __builtin_trap();
  // A record made with the typed name reads back equal, so its row keeps matching it.
  ScoreManager& s = Table();
  eng::Prefs::SetString(ScoreManager::SaveFileName, "{\"target\":[]}");
  s.SetPlayerData(typed, 3, 0);
  Row stored;
  if (!DataSystem::LoadByPlayerPrefabs(ScoreManager::PlayerDataKey, stored) || !(stored == s.playerData)) __builtin_trap();
  s.AddAndSortPlayerScoreData();
  if (std::count(s.rankingList.begin(), s.rankingList.end(), s.playerData) != 1) __builtin_trap();
  Forget();
  return 0;
}

}  // namespace fuzz
