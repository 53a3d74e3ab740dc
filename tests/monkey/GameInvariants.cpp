#include "tests/monkey/GameInvariants.h"

#include <exception>
#include <sstream>
#include <vector>

#include "arena/EnergyComsumption.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/MCoin.h"
#include "foundation/StringContainer.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "rewards/LuckyBoxManager.h"

using eng::Prefs;

namespace {

// A separator at the end adds no empty piece, so "1,2," gives "1" and "2"; an empty text gives no
// pieces at all.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream s(text);
  while (std::getline(s, piece, sep)) out.push_back(piece);
  return out;
}

std::string Show(const GameInvariants::Table& t) {
  std::ostringstream s;
  s << "{";
  for (auto& [level, count] : t) s << " " << level << ":" << count;
  s << " }";
  return s.str();
}

void AddTable(GameInvariants::Table& t, const DinosaurDict& d) {
  for (auto& [level, count] : d.entries()) t[level] += count;
}

// Map equality compares entries, so { 0:2 1:0 } would differ from { 0:2 } though both mean the
// same units. erase returns the next iterator, which keeps the loop valid.
void DropZeros(GameInvariants::Table& t) {
  for (auto it = t.begin(); it != t.end();) it = it->second == 0 ? t.erase(it) : std::next(it);
}

// A stored number; a piece that does not read counts as -1000000, so it shows as a difference.
int Number(const std::string& text) {
  // stoi reads leading digits and ignores the rest, so "3x" counts as 3; only text without a
  // leading number, or one out of int range, throws.
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return -1000000;
  }
}

void Range(std::ostringstream& s, const char* what, int value, int lo, int hi) {
  if (value < lo || value > hi) s << what << " " << value << " outside " << lo << ".." << hi << "\n";
}

}  // namespace

GameInvariants::Table GameInvariants::StoredKind(const std::string& listKey, const std::string& countsKey) {
  Table t;
  if (!Prefs::HasKey(listKey)) return t;
  const std::string list = Prefs::GetString(listKey, "");
  const std::vector<std::string> levels = Split(list, ',');
  std::string counts = Prefs::GetString(countsKey, "");
  // When the counts are absent or do not pair up with the levels, they are looked up under the
  // list text itself as key. With list "1,2," and counts "3." there are two levels but one number,
  // so the key "1,2," is read instead.
  if (!Prefs::HasKey(countsKey) || Split(counts, '.').size() != levels.size()) counts = Prefs::GetString(list, "");
  const std::vector<std::string> numbers = Split(counts, '.');
  // Levels and numbers pair by position, and whatever is left over on either side is ignored. A
  // level listed twice is summed: "1,1," with "2.3." gives 1:5.
  for (size_t i = 0; i < levels.size() && i < numbers.size(); ++i) t[Number(levels[i])] += Number(numbers[i]);
  DropZeros(t);
  return t;
}

std::string GameInvariants::Counters() {
  std::ostringstream s;
  const int storedCoin = Prefs::GetInt(MCoin::kCoinKey, 0);
  if (storedCoin < 0) s << "stored coins " << storedCoin << " below 0\n";
  if (MCoin::Coin() < 0) s << "coins " << MCoin::Coin() << " below 0\n";
  if (LuckyBoxManager::isInstanceAlive())
    Range(s, "keys", LuckyBoxManager::instance()->keysCount, 0, LuckyBoxManager::kMaxKeys);
  if (Prefs::HasKey("KeysCount")) Range(s, "stored keys", Prefs::GetInt("KeysCount"), 0, LuckyBoxManager::kMaxKeys);
  using Vorn::EnergyComsumption;
  for (EnergyComsumption* e : eng::World::Current().FindObjectsOfType<EnergyComsumption>(true))
    Range(s, "energy", e->energyNumber, EnergyComsumption::kMinEnergy, EnergyComsumption::kMaxEnergy);
  if (Prefs::HasKey(Vorn::StringContainer::energyNumberName))
    Range(s, "stored energy", Prefs::GetInt(Vorn::StringContainer::energyNumberName), EnergyComsumption::kMinEnergy,
          EnergyComsumption::kMaxEnergy);
  return s.str();
}

std::string GameInvariants::StoredRoster() {
  if (!DinosaurCtr::isInstanceAlive()) return "";
  DinosaurCtr* ctr = DinosaurCtr::instance();
  return "ground " + Show(StoredKind(ctr->key, DinosaurCtr::kGroundCountsKey)) + " flying " +
         Show(StoredKind(ctr->flyKey, DinosaurCtr::kFlyCountsKey));
}

std::string GameInvariants::Roster() {
  // With either manager gone there is no board to compare, and the empty result reads as no
  // difference to the caller.
  if (!DinosaurCtr::isInstanceAlive() || !GridManager::isInstanceAlive()) return "";
  DinosaurCtr* ctr = DinosaurCtr::instance();
  Table ground, fly;
  for (auto& h : GridManager::instance()->allGrids) {
    BattleGrid* cell = h.get();
    Dinosaur* unit = cell ? cell->dinosaur.get() : nullptr;
    // The conditional yields a reference to one of the two tables, so the increment lands in that
    // table; empty cells are skipped.
    if (unit) (unit->isFireDragon ? fly : ground)[unit->level] += 1;
  }
  // Units without a cell belong to the roster too: two of level 0 on the grid and one unplaced
  // must match a stored 0:3.
  AddTable(ground, ctr->unplacedDict);
  AddTable(fly, ctr->unplacedFlyDict);
  DropZeros(ground);
  DropZeros(fly);
  const Table storedGround = StoredKind(ctr->key, DinosaurCtr::kGroundCountsKey);
  const Table storedFly = StoredKind(ctr->flyKey, DinosaurCtr::kFlyCountsKey);
  std::ostringstream s;
  if (storedGround != ground) s << "stored ground roster " << Show(storedGround) << " but the board holds " << Show(ground) << "\n";
  if (storedFly != fly) s << "stored flying roster " << Show(storedFly) << " but the board holds " << Show(fly) << "\n";
  return s.str();
}
