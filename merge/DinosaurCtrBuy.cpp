// Dinosaurs that reach the board by purchase or as gifts, the buy levels, and
// the report of an arena result.
#include <algorithm>
#include <string>

#include "arena/ScoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/MCoin.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "services/ThinkingDataManager.h"

using eng::Prefs;

namespace {

::BuyDinosaur* Panel(const eng::Handle<::BuyDinosaur>& h) { return h ? h.get() : ::BuyDinosaur::Instance(); }

}  // namespace

// Takes the first match in allSelfDinosaur order, skipping handles whose unit is gone. Null means
// that no standing unit can absorb another of this level.
Dinosaur* DinosaurCtr::FirstEqualBelowMax(int level, bool isFly) const {
  // A unit at the kind's highest level has no next level to become.
  if (level >= MaxLevelOf(isFly)) return nullptr;
  for (auto& h : allSelfDinosaur)
    if (Dinosaur* d = h.get(); d && d->isFireDragon == isFly && d->level == level) return d;
  return nullptr;
}

// Replaces a standing unit with one of the next level in the same cell, so a level 2 arrival turns
// a standing level 2 into a level 3 without needing a free cell.
bool DinosaurCtr::MergeIntoEqual(int level, bool isFly) {
  Dinosaur* equal = FirstEqualBelowMax(level, isFly);
  // The cell must be found before the delete, which clears the link CellOf searches for.
  BattleGrid* cell = equal ? CellOf(equal) : nullptr;
  if (!cell) return false;
  DeleteDinosaur(equal);
  CreateDinosaur(level + 1, cell, isFly, false);
  return true;
}

// A full board still has room if a unit of the kind's current buy level can absorb the purchase.
bool DinosaurCtr::IsFreeRoom(bool isFly) const {
  if (GridManager::instance()->CaculateFreeGridCount() > 0) return true;
  return FirstEqualBelowMax(isFly ? FlyBuyLevel : BuyLevel, isFly) != nullptr;
}

bool DinosaurCtr::BuyCheck(bool isFly) {
  if (IsFreeRoom(isFly)) return true;
  if (::BuyDinosaur* panel = Panel(buyDinosaur)) panel->Tip();
  return false;
}

bool DinosaurCtr::BuyDinosaur(bool isFly) {
  // Room is checked before any coins are taken, so a refused purchase costs nothing.
  if (!BuyCheck(isFly)) return false;
  const int level = isFly ? FlyBuyLevel : BuyLevel;
  ::BuyDinosaur* panel = Panel(buyDinosaur);
  // Without a panel there is no current price, and the base price is charged for either kind.
  const int price = panel ? (isFly ? panel->flyDinosaurPrice : panel->dinosaurPrice) : ::BuyDinosaur::kBasePrice;
  const std::string word = KindWord(isFly) + "1";
  // Appended rather than replaced, so GetThinkingNeedData reports all purchases gathered in the
  // string so far.
  idMonsterStr += word;
  MCoin::GetCoin(-price);
  MCoin::ThinkingSetDate(-price, "BuyDinosaur", "DinosaurType:" + word + "price:" + std::to_string(-price));
  if (BattleGrid* cell = GridManager::instance()->GetAFreeGrid(true)) {
    CreateDinosaur(level, cell, isFly, false);
    // CreateDinosaur does not touch the roster tables, so they are refreshed before being saved.
    RefreshDinosaursDict();
    SaveData();
    ++buyNum;
    return true;
  }
  MergeIntoEqual(level, isFly);  // BuyCheck found the unit
  RefreshDinosaursDict();
  SaveData();
  return true;
}

void DinosaurCtr::GiveDinosaur(const Dinosaur* dinosaur) {
  if (dinosaur) GiveDinosaur(dinosaur->level, dinosaur->isFireDragon);
}

// A free cell is preferred; merging is tried only when the board has none.
void DinosaurCtr::GiveDinosaur(int level, bool isFly) {
  if (BattleGrid* cell = GridManager::instance()->GetAFreeGrid(true)) {
    if (!CreateDinosaur(level, cell, isFly, false)) return;
  } else if (!MergeIntoEqual(level, isFly)) {
    // No room and nothing to merge into: the gift waits in the stash rather than being lost.
    if (::BuyDinosaur* panel = Panel(buyDinosaur)) {
      panel->AddReward(level, isFly);
      eng::Log::Info(eng::Str("no room on the board: ", KindWord(isFly), " level ", level, " went to the stash"));
    } else {
      eng::Log::Warning(eng::Str("no room on the board and no stash: ", KindWord(isFly), " level ", level, " is dropped"));
    }
    // The board did not change on this path, so there is nothing to refresh or save.
    return;
  }
  RefreshDinosaursDict();
  SaveData();
}

// Both kinds advance together, each up to its own cap; a level already at its cap stays there. The
// levels change before UpdatePhoto is called, and both are stored.
void DinosaurCtr::AddBuyLevel() {
  BuyLevel = std::min(BuyLevel + 1, kMaxBuyLevel);
  FlyBuyLevel = std::min(FlyBuyLevel + 1, kMaxFlyBuyLevel);
  if (::BuyDinosaur* panel = Panel(buyDinosaur)) panel->UpdatePhoto();
  Prefs::SetInt(buyLevelString, BuyLevel);
  Prefs::SetInt(flyBuyLevelString, FlyBuyLevel);
}

void DinosaurCtr::ThinkingSetData(int n, const std::string& eventName, const std::string& _reason) {
  auto* td = Vorn::ThinkingDataManager::Instance();
  if (!td) return;
  // The result panel adds the trophies when it is collected; the reports carry
  // the change it will make (a loss stops at zero) and the total it leaves.
  const ScoreManager* scores = ScoreManager::Instance();
  const int before = scores ? scores->playerData.Score : 0;
  const int after = scores ? scores->ScoreAfter(n) : std::max(0, n);
  const int change = after - before;
  td->UploadEvent("finish_arena", Vorn::ThinkingDataManager::SetFinishArena(change));
  td->UploadEvent(eventName, Vorn::ThinkingDataManager::ResourceChange(
                                 _reason, _reason, Vorn::ThinkingDataManager::SetResourceInfo("1002", "Trophies", change, after)));
}
