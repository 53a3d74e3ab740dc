// The roster: two tables from level to count, their stored form and the
// run's analytics feeds.
//
// Stored form (not flushed at once): under "dinosaursDictKey" the ground
// levels, each followed by ","; under that very text the ground counts, each
// followed by "."; the same for the flying kind under "flyDinosaursDictKey".
// Both kinds' counts share keys when their level lists read the same, so each
// kind's counts are also written under a key of its own, which the reader
// prefers while the row under the list agrees with them (a build that wrote
// only the rows may have written after them); a store written without those
// still reads. A list that changes takes its old row with it, unless the other
// kind's list still names that row.
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/Extend.h"
#include "foundation/MCoin.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"

using eng::Prefs;

namespace {

// Splits at every separator, keeping empty pieces ("0,3," gives "0", "3", "").
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Text the saver writes as a level list: decimal levels, each followed by ",".
// Only such a key is ever removed as an old list's row.
bool IsLevelList(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == ','; });
}

}  // namespace

void DinosaurCtr::AddDinosaur(int level, bool isFly) {
  allRunGetDinosaur.push_back(KindWord(isFly) + std::to_string(level));
  (isFly ? flyDinosaursDict : dinosaursDict).Add(level, 1);
}

void DinosaurCtr::RemoveDinosaur(int level, bool isFly, int count) {
  DinosaurDict& table = isFly ? flyDinosaursDict : dinosaursDict;
  if (!table.ContainsKey(level)) {
    eng::Log::Debug(eng::Str("the roster has no ", KindWord(isFly), " level ", level, " to take ", count, " from"));
    return;
  }
  table.Add(level, count == INT_MIN ? INT_MAX : -count);
}

void DinosaurCtr::ClearDinosaurDict() {
  dinosaursDict.Clear();
  flyDinosaursDict.Clear();
}

void DinosaurCtr::RefreshDinosaursDict() {
  ClearDinosaurDict();
  for (auto& h : GridManager::instance()->allGrids) {
    BattleGrid* cell = h.get();
    Dinosaur* unit = cell ? cell->dinosaur.get() : nullptr;
    if (unit) AddDinosaur(unit->level, unit->isFireDragon);
  }
  // Units the rebuild had no cell for are still owned.
  for (auto& [level, count] : unplacedFlyDict.entries()) flyDinosaursDict.Add(level, count);
  for (auto& [level, count] : unplacedDict.entries()) dinosaursDict.Add(level, count);
}

void DinosaurCtr::WriteKind(const std::string& listKey, const char* countsKey, const std::string& otherListKey,
                            const DinosaurDict& table) {
  std::string levels;
  std::string counts;
  for (auto& [level, count] : table.entries()) {
    levels += std::to_string(level) + ",";
    counts += std::to_string(count) + ".";
  }
  const bool hadList = Prefs::HasKey(listKey);
  const std::string old = Prefs::GetString(listKey, "");
  Prefs::SetString(listKey, levels);
  Prefs::SetString(levels, counts);
  Prefs::SetString(countsKey, counts);
  const bool otherUses = Prefs::HasKey(otherListKey) && Prefs::GetString(otherListKey, "") == old;
  if (hadList && old != levels && !otherUses && IsLevelList(old)) Prefs::DeleteKey(old);
}

void DinosaurCtr::SaveData() {
  WriteKind(key, kGroundCountsKey, flyKey, dinosaursDict);
  WriteKind(flyKey, kFlyCountsKey, key, flyDinosaursDict);
}

void DinosaurCtr::StoreBoard() {
  // The run's analytics list counts the roster's own gains and the saves of the fight,
  // purchases and gifts; these extra saves add nothing to it.
  const size_t reported = allRunGetDinosaur.size();
  RefreshDinosaursDict();
  allRunGetDinosaur.resize(reported);
  SaveData();
  // A board change is a save point: a kill in the merge phase keeps it.
  Prefs::Save();
}

void DinosaurCtr::ReadKind(const std::string& listKey, const char* countsKey, const std::string& otherListKey,
                           const char* otherCountsKey, DinosaurDict& table) {
  if (!Prefs::HasKey(listKey)) return;
  const std::string list = Prefs::GetString(listKey, "");
  const std::vector<std::string_view> levels = Split(list, ',');
  // The kind's own counts when they fit its level list and were written with the row under
  // the list's text: that row holds them, or, when both kinds' lists read the same, the other
  // kind's own counts (written last). Else the row is newer than them, and it is read.
  const std::string counts = Prefs::GetString(countsKey, "");
  const std::string row = Prefs::GetString(list, "");
  const bool shared = Prefs::HasKey(otherListKey) && Prefs::GetString(otherListKey, "") == list;
  const bool rowAgrees = !Prefs::HasKey(list) || row == counts ||
                         (shared && Prefs::HasKey(otherCountsKey) && row == Prefs::GetString(otherCountsKey, ""));
  const bool own = Prefs::HasKey(countsKey) && Split(counts, '.').size() == levels.size() && rowAgrees;
  const std::vector<std::string_view> numbers = Split(own ? counts : row, '.');
  bool reported = false;
  auto report = [&](const std::string& what) {
    if (reported) return;
    reported = true;
    eng::Log::Warning(eng::Str("stored roster under \"", listKey, "\" ", what, "; those entries are skipped"));
  };
  // The saver ends every level with ",": the last piece is never a level.
  for (size_t i = 0; i + 1 < levels.size(); ++i) {
    const int level = Extend::ToInt(levels[i]);
    if (level < 0) {
      report(eng::Str("holds the level \"", std::string(levels[i]), "\""));
      continue;
    }
    if (i >= numbers.size()) {
      report("has fewer counts than levels");
      continue;
    }
    const int count = Extend::ToInt(numbers[i]);
    if (count == -1 && numbers[i] != "-1") {
      report(eng::Str("holds the count \"", std::string(numbers[i]), "\""));
      continue;
    }
    table.Add(level, count);
  }
}

void DinosaurCtr::GetData() {
  ReadKind(flyKey, kFlyCountsKey, key, kGroundCountsKey, flyDinosaursDict);
  ReadKind(key, kGroundCountsKey, flyKey, kFlyCountsKey, dinosaursDict);
}

std::vector<std::string> DinosaurCtr::GetNeedList(const std::vector<eng::Handle<Dinosaur>>& units) const {
  std::vector<std::string> out;
  for (auto& h : units)
    if (const Dinosaur* d = h.get()) out.push_back(KindWord(d->isFireDragon) + ":" + std::to_string(d->level));
  if (out.empty()) out.push_back("NULL");
  return out;
}

DinosaurCtr::ThinkingNeedData DinosaurCtr::GetThinkingNeedData() const {
  const long long spent = static_cast<long long>(allMoney) - MCoin::Coin();
  return {idMonsterStr, buyNum, static_cast<int>(std::clamp<long long>(spent, INT_MIN, INT_MAX))};
}

void DinosaurCtr::ResetThinkingNeedData() {
  idMonsterStr.clear();
  buyNum = 0;
  mergeNum = 0;
  allMoney = MCoin::Coin();
  allenemyDamage = 0.0f;
  allSelfDamage = 0.0f;
  allRunGetDinosaur.clear();
}
