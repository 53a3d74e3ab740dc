// The board's outside input: the stored roster texts, the campaign line-up
// table and the reward stash.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "foundation/DataSystem.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorld.h"
#include "merge/BattleGrid.h"
#include "merge/BuyDinosaur.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/RewardDict.h"

namespace fuzz {

namespace {

// The roster hub of the quiet world, made once, with the game's highest levels.
DinosaurCtr* Hub() {
  static DinosaurCtr* hub = [] {
    DinosaurCtr* h = QuietWorld().CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();
    h->MaxDinosaurLevel = 19;
    h->MaxFlyDinosaurLevel = 14;
    return h;
  }();
  return hub;
}

// The buy panel on a bare node (no layout: no buttons, no photos), a board of
// one cell, and bare templates of every kind and level the hub knows.
struct StashBench {
  BuyDinosaur* panel = nullptr;
  BattleGrid* cell = nullptr;
};

StashBench& Stash() {
  static StashBench bench = [] {
    DinosaurCtr* hub = Hub();
    for (bool isFly : {false, true})
      for (int level = 0; level <= hub->MaxLevelOf(isFly); ++level)
        eng::Resources::Register((isFly ? hub->FlyDinosaurString : hub->DinosaurString) + std::to_string(level),
                                 [level, isFly](eng::Node& root) {
                                   Dinosaur* d = root.AddComponent<Dinosaur>();
                                   d->level = level;
                                   d->isFireDragon = isFly;
                                   d->isCollected = true;  // no new-dinosaur panel
                                 });
    StashBench b;
    b.panel = QuietWorld().CreateNode("BuyDinosaur")->AddComponent<BuyDinosaur>();
    hub->buyDinosaur = b.panel;
    b.cell = QuietWorld().CreateNode("cell")->AddComponent<BattleGrid>();
    return b;
  }();
  return bench;
}

using Entries = std::vector<std::pair<int, int>>;

Entries EntriesOf(const RewardDict& d) { return Entries(d.begin(), d.end()); }

const RewardDict& DictOf(const BuyDinosaur& panel, bool isFly) {
  return isFly ? panel.rangeRewardsDict : panel.meleeRewardsDict;
}

// What the store holds reads back as what the panel holds, for both kinds.
bool StoredMatches(BuyDinosaur& panel) {
  const Entries fly = EntriesOf(panel.rangeRewardsDict), ground = EntriesOf(panel.meleeRewardsDict);
  panel.LoadRewardArrayData();
  return EntriesOf(panel.rangeRewardsDict) == fly && EntriesOf(panel.meleeRewardsDict) == ground;
}

// Empties the board and the hub's unit list.
void ClearBoard(StashBench& b) {
  DinosaurCtr* hub = Hub();
  for (auto& h : hub->allSelfDinosaur)
    if (Dinosaur* d = h.get()) QuietWorld().DestroyImmediate(d->node());
  hub->allSelfDinosaur.clear();
  b.cell->dinosaur = nullptr;
  b.cell->isUsed = false;
  GridManager::instance()->allGrids.clear();
}

}  // namespace

// The input is up to four texts separated by newlines: the ground level list,
// the ground counts, the flying level list, the flying counts.
int RosterText(const uint8_t* data, size_t size) {
  DinosaurCtr* hub = Hub();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const char* keys[] = {"dinosaursDictKey", DinosaurCtr::kGroundCountsKey, "flyDinosaursDictKey",
                        DinosaurCtr::kFlyCountsKey};
  for (const char* key : keys) {
    const size_t cut = rest.find('\n');
    eng::Prefs::SetString(key, std::string(rest.substr(0, cut)));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  hub->dinosaursDict.Clear();
  hub->flyDinosaursDict.Clear();
  hub->GetData();
  hub->SaveData();
  hub->dinosaursDict.Clear();
  hub->flyDinosaursDict.Clear();
  hub->GetData();
  for (const char* key : keys) ForgetKey(key);
  return 0;
}

int LineUpTable(const uint8_t* data, size_t size) {
  Hub();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int level : {0, 1, 52, 200}) DataSystem::LoadLevelInfoFromText(text, level);
  return 0;
}

// The input is the flying stash's stored text, then (after a NUL) the ground
// stash's; without a NUL the ground stash has no stored text.
int RewardStash(const uint8_t* data, size_t size) {
  StashBench& b = Stash();
  BuyDinosaur& panel = *b.panel;
  DinosaurCtr* hub = Hub();
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find('\0');
  const std::string flyText = all.substr(0, cut);
  eng::Prefs::SetString(panel.rangeRewardsDictKey, flyText);
  if (cut != std::string::npos) eng::Prefs::SetString(panel.meleeRewardsDictKey, all.substr(cut + 1));

  panel.LoadRewardArrayData();
  // A text that does not read is kept aside as it was.
  const std::string aside = panel.rangeRewardsDictKey + ".broken";
  const bool flyBroken = eng::Prefs::HasKey(aside);
  if (flyBroken && eng::Prefs::GetString(aside, "") != flyText) __builtin_trap();
  if (!flyBroken && !StoredMatches(panel)) __builtin_trap();

  // Whatever was stored, a reward added is offered, and what the panel holds is what is stored.
  panel.AddReward(3, true);
  panel.AddReward(2, false);
  if (DictOf(panel, true).Count(3) < 1 || DictOf(panel, false).Count(2) < 1) __builtin_trap();
  if (!panel.CheckLeftRewards()) __builtin_trap();
  if (!StoredMatches(panel)) __builtin_trap();

  // Taking from the stash on a board of one free cell: the unit is placed and counted out once.
  hub->startSelect = true;
  GridManager::instance()->allGrids = {eng::Handle<BattleGrid>(b.cell)};
  for (int tap = 0; tap < 2; ++tap) {
    panel.UpdatePhoto();
    const Dinosaur* offered = panel.rewardDinosaur.get();
    if (!offered) __builtin_trap();
    const int level = offered->level;
    const bool isFly = offered->isFireDragon;
    const int before = DictOf(panel, isFly).Count(level);
    const size_t units = hub->allSelfDinosaur.size();
    const bool room = panel.CreateRewardCheck();
    panel.GetDinosaurReward();
    const int after = DictOf(panel, isFly).Count(level);
    // No room (the second tap, unless it merges): nothing changes.
    if (room ? after != before - 1 || hub->allSelfDinosaur.size() != 1 : after != before || hub->allSelfDinosaur.size() != units)
      __builtin_trap();
    if (!StoredMatches(panel)) __builtin_trap();
  }
  hub->startSelect = false;
  ClearBoard(b);
  QuietWorld().Step();  // the merged units' deferred destruction

  for (const std::string& key : {panel.rangeRewardsDictKey, panel.meleeRewardsDictKey}) ForgetKey(key);
  for (const char* key : {"dinosaursDictKey", DinosaurCtr::kGroundCountsKey, "flyDinosaursDictKey", DinosaurCtr::kFlyCountsKey})
    ForgetKey(key);
  return 0;
}

}  // namespace fuzz
