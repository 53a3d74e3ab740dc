// The board's units: the rebuild from the roster, placing one unit, the drag
// (pick-up and drop), merge, swap and delete, and a newly obtained dinosaur.
#include <algorithm>
#include <string>

#include "arena/Arena.h"
#include "arena/ScoreRank.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/motion/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Extend.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ToolsManager.h"
#include "foundation/VibratorManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "merge/High.h"
#include "merge/StartFight.h"
#include "rewards/MonsterMap.h"
#include "runner/RunnerPlayerMove.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

using eng::Prefs;
using eng::Vec3;

namespace {

const Vec3 kCampaignAngles{0.0f, -90.0f, 0.0f};  // degrees: a placed unit's local angles on the campaign board
const Vec3 kEffectAngles{-90.0f, 0.0f, 0.0f};    // degrees: the merge effect's local angles

// With no Arena instance alive the answer is false, so placement falls back to the campaign's
// angles and scale.
bool InArena() {
  Arena* a = Arena::Instance();
  return a && a->isArena;
}

// The result is local to a cell, so the unit must already be a child of the cell it should stand
// in; the height comes from each unit's own idleHeight.
Vec3 StandPosition(const Dinosaur& unit) { return {0.0f, unit.idleHeight, 0.0f}; }

// The handle held by the hub wins while its object lives, otherwise the singleton is tried. The
// result can still be null, so callers test it.
GetNew* Panel(const eng::Handle<GetNew>& h) { return h ? h.get() : GetNew::Instance(); }


}  // namespace

// ---------------------------------------------------------------- kinds and cells

Dinosaur* DinosaurCtr::TemplateOf(int level, bool isFly) const {
  // Valid levels run from 0 to MaxLevelOf inclusive. Level 3 loads the kind's prefix followed by
  // "3", and a level outside the range gives null without a load.
  if (level < 0 || level > MaxLevelOf(isFly)) return nullptr;
  return eng::Resources::Load<Dinosaur>((isFly ? FlyDinosaurString : DinosaurString) + std::to_string(level));
}

// A cell counts only if its own dinosaur link points back at the unit. The registered cells are
// searched first, then the unit's parent node, and a unit that no cell links to gives null.
BattleGrid* DinosaurCtr::CellOf(const Dinosaur* unit) const {
  if (!unit) return nullptr;
  for (auto& h : GridManager::instance()->allGrids)
    if (BattleGrid* g = h.get(); g && g->dinosaur.get() == unit) return g;
  eng::Node* parent = unit->node()->parent();
  BattleGrid* g = parent ? parent->GetComponent<BattleGrid>() : nullptr;
  return g && g->dinosaur.get() == unit ? g : nullptr;
}

// Links the new unit to the cell and adds it to allSelfDinosaur, but leaves isUsed, the rotation
// and the roster tables to the caller. On a null return neither the cell nor the list has changed.
Dinosaur* DinosaurCtr::PlaceUnit(int level, BattleGrid* cell, bool isFly) {
  Dinosaur* tpl = TemplateOf(level, isFly);
  if (!tpl || !cell) {
    eng::Log::Warning(eng::Str("no template for ", KindWord(isFly), " level ", level, ": the unit is not placed"));
    return nullptr;
  }
  eng::Node* proto = tpl->node();
  // The target comes from the template because the new unit's own scale is set to zero before it
  // grows.
  const Vec3 targetScale = proto->localScale() * (InArena() ? kArenaScale : 1.0f);
  eng::Node* n = world().Instantiate(proto, cell->node());
  Dinosaur* unit = n ? n->GetComponent<Dinosaur>() : nullptr;
  if (!unit) return nullptr;
  n->SetLocalPosition(StandPosition(*unit));
  cell->dinosaur = unit;
  n->SetLocalScale(Vec3(0.0f));
  eng::tween::Scale(n, targetScale, kScaleInSeconds).SetEase(eng::Ease::OutBack);
  allSelfDinosaur.emplace_back(unit);
  return unit;
}

// ---------------------------------------------------------------- rebuild and single units

void DinosaurCtr::CreateDinosaur() {
  ClearDinosaurDict();
  GetData();
  // This drops the handles only; no unit node is destroyed here.
  allSelfDinosaur.clear();
  unplacedDict.Clear();
  unplacedFlyDict.Clear();
  GridManager* grid = GridManager::instance();
  const Vec3 angles = InArena() ? Vec3(0.0f) : kCampaignAngles;
  // Handles one kind's table. Whatever cannot be placed is counted in the matching unplaced table,
  // so no owned unit disappears from the totals.
  auto placeKind = [&](const DinosaurDict& table, bool isFly, DinosaurDict& unplaced) {
    for (auto& [level, count] : table.entries()) {
      if (count <= 0) continue;
      if (level > MaxLevelOf(isFly)) {
        eng::Log::Warning(eng::Str("the roster holds ", count, " ", KindWord(isFly), " of level ", level,
                                   ", above the highest; they are kept but not placed"));
        unplaced.Add(level, count);
        continue;
      }
      for (int i = 0; i < count; ++i) {
        BattleGrid* cell = grid->GetAFreeGrid(true);
        Dinosaur* unit = cell ? PlaceUnit(level, cell, isFly) : nullptr;
        if (!unit) {
          // A full board: the rest of this level waits in the roster.
          if (cell) cell->isUsed = false;
          // The units from i onward are still waiting. With a count of 5 and three free cells, the
          // fourth try fails at i = 3 and 5 - 3 = 2 go to the unplaced table.
          unplaced.Add(level, count - i);
          break;
        }
        unit->node()->SetLocalEulerAngles(angles);
      }
    }
  };
  // Flying units take cells first, so on a crowded board it is the ground units that run out of
  // room.
  placeKind(flyDinosaursDict, true, unplacedFlyDict);
  placeKind(dinosaursDict, false, unplacedDict);
  if (!unplacedDict.empty() || !unplacedFlyDict.empty())
    eng::Log::Info("the board is full: some owned dinosaurs wait in the roster for a free cell");
  ShowAllLifeBar();
}

Dinosaur* DinosaurCtr::CreateDinosaur(int level, BattleGrid* cell, bool isFly, bool isNew) {
  (void)isNew;
  if (!cell) return nullptr;
  cell->isUsed = true;
  Dinosaur* unit = PlaceUnit(level, cell, isFly);
  if (!unit) {
    cell->isUsed = false;
    return nullptr;
  }
  unit->node()->SetLocalEulerAngles(InArena() ? Vec3(0.0f) : kCampaignAngles);
  if (isFly && level == 0)
    if (MonsterMap* book = MonsterMap::Instance()) book->AddMonsterMap(unit);
  if (!unit->isCollected) ShowGetNew(unit);
  return unit;
}

// ---------------------------------------------------------------- drag

void DinosaurCtr::SelectOn() {
  GridManager* grid = GridManager::instance();
  eng::Node* hit = grid->PointerHit();
  BattleGrid* cell = hit ? hit->GetComponent<BattleGrid>() : nullptr;
  if (!cell || !grid->IsBoardCell(cell)) return;
  if (TipRulesApply() && !hit->CompareTag(kGridTipTag)) return;
  if (selectDinosaur) return;
  if (Dinosaur* unit = cell->dinosaur.get()) selectDinosaur = unit;
}

// The unit never left its cell's node during the drag, so moving to the local stand position is
// enough and no cell link needs restoring. The selection is cleared even for a null unit.
void DinosaurCtr::SnapBack(Dinosaur* unit) {
  selectDinosaur = nullptr;
  if (!unit) return;
  eng::tween::LocalMove(unit->node(), StandPosition(*unit), kSettleSeconds);
}

void DinosaurCtr::PutDown() {
  GridManager* grid = GridManager::instance();
  Dinosaur* unit = selectDinosaur.get();
  eng::Node* hit = grid->PointerHit();
  BattleGrid* cell = hit ? hit->GetComponent<BattleGrid>() : nullptr;
  // Only the board in use takes a unit: an enemy or hidden cell is no place to drop.
  if (cell && !grid->IsBoardCell(cell)) cell = nullptr;
  if (!cell) {
    if (unit) SnapBack(unit);
    return;
  }
  if (!unit) return;
  const bool tip = TipRulesApply();
  if (Dinosaur* other = cell->dinosaur.get()) {
    if (!tip || hit->CompareTag(kGridTipTag)) {
      MergeDinosaur(unit, other);
      ++mergeCount;
      StoreBoard();
    } else {
      SnapBack(unit);
    }
    return;
  }
  if (tip) {
    SnapBack(unit);
    return;
  }
  if (BattleGrid* from = CellOf(unit)) {
    from->dinosaur = nullptr;
    from->isUsed = false;
  }
  unit->node()->SetParent(cell->node(), true);
  eng::tween::LocalMove(unit->node(), StandPosition(*unit), kSettleSeconds);
  cell->isUsed = true;
  cell->dinosaur = unit;
  selectDinosaur = nullptr;
  StoreBoard();
}

// ---------------------------------------------------------------- merge, swap, delete

void DinosaurCtr::MergeDinosaur(Dinosaur* dinosaur1, Dinosaur* dinosaur2) {
  if (!dinosaur1 || !dinosaur2) return;
  const bool isFly = dinosaur1->isFireDragon;
  const int level = dinosaur1->level;
  const bool equal = dinosaur1 != dinosaur2 && level < MaxLevelOf(isFly) && level == dinosaur2->level &&
                     isFly == dinosaur2->isFireDragon;
  BattleGrid* cell2 = CellOf(dinosaur2);
  if (!equal || !cell2 || !TemplateOf(level + 1, isFly)) {
    ExchangePos(dinosaur1, dinosaur2);
    return;
  }
  BattleGrid* cell1 = CellOf(dinosaur1);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kMergeSound, 0.1f, false);

  ++mergeNum;
  const std::string& word = KindWord(isFly);
  if (auto* td = Vorn::ThinkingDataManager::Instance())
    td->UploadEvent("monster_remix", Vorn::ThinkingDataManager::SetMerge(word + std::to_string(level), word + std::to_string(level + 1), mergeNum));

  dinosaur1->node()->SetActive(false);
  dinosaur2->node()->SetActive(false);
  Dinosaur* made = PlaceUnit(level + 1, cell2, isFly);
  if (!made) return;  // the template was checked above
  eng::Node* n = made->node();
  if (InArena())
    n->SetLocalEulerAngles(Vec3(0.0f));
  else
    n->LookAt(n->position() + PlayerControl::RunnerPlayerMove::instance()->node()->forward());

  if (eng::Node* effect = mergeEffect.get())
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
      if (eng::Node* fx = pools->Spawn(effect, n->position(), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f)) {
        fx->SetLocalEulerAngles(kEffectAngles);
        fx->SetLocalScale(Vec3(1.0f));
      }
  VibratorManager::Trigger(HapticTypes::Selection);

  if (cell1) {
    cell1->dinosaur = nullptr;
    cell1->isUsed = false;
  }
  cell2->dinosaur = made;
  std::erase_if(allSelfDinosaur, [&](const eng::Handle<Dinosaur>& h) { return h == dinosaur1 || h == dinosaur2; });
  // The two sources are spent: hidden under a cell that outlives the level (the arena's), they would live on.
  world().Destroy(dinosaur1->node());
  world().Destroy(dinosaur2->node());

  RemoveDinosaur(level, isFly, 2);
  AddDinosaur(level + 1, made->isFireDragon);
  selectDinosaur = nullptr;

  const std::string milestone = std::string(isFly ? kFlyMergeMaxLevelKey : kMergeMaxLevelKey) + std::to_string(level + 1);
  if (Prefs::GetInt(milestone, 0) == 0) {
    Prefs::SetInt(milestone, 1);
    if (::BuyDinosaur* buy = buyDinosaur ? buyDinosaur.get() : ::BuyDinosaur::Instance()) buy->Hide(kBuyPanelHideSeconds);
    if (InArena()) {
      if (Arena* arena = Arena::Instance()) Extend::SetActive(arena->startMatchingButton.get(), false);
      // Nor the ranking board in the half second before the panel: the panel would open over it.
      if (ScoreRank* rank = ScoreRank::Instance()) Extend::SetActive(rank->openButton.get(), false);
    } else if (eng::Node* fight = StartFight::instance()->button.get()) {
      fight->SetActive(false);
    }
    // The unit may be merged or trashed before the panel opens: then the panel does not open.
    eng::Handle<Dinosaur> shown = made;
    eng::Handle<DinosaurCtr> self = this;
    if (ToolsManager* tools = ToolsManager::Instance())
      tools->DelayBySecond(kGetNewDelay, [shown, self] {
        Dinosaur* d = shown.get();
        if (d && self && d->node()->activeInHierarchy()) self->ShowGetNew(d);
      });
  }

  GAInitializer::NewDesignEvent(std::string("MergeTo_") + (made->isFireDragon ? "True" : "False") + "_" +
                                std::to_string(made->level + 1));

  if (Prefs::GetInt(kFirstMergeKey, 0) == 0) {
    Prefs::SetInt(kFirstMergeKey, 1);
    Prefs::SetInt(kFirstTipKey, 1);
    NeedFirstTip = false;
    High::instance()->CloseTip();
  }
}

void DinosaurCtr::ExchangePos(Dinosaur* dinosaur1, Dinosaur* dinosaur2) {
  // Cleared before any exit, so the drag ends even when no swap takes place.
  selectDinosaur = nullptr;
  if (!dinosaur1 || !dinosaur2) return;
  // Both cells are looked up before anything moves, since CellOf relies on the links that are
  // rewritten below.
  BattleGrid* cell1 = CellOf(dinosaur1);
  BattleGrid* cell2 = CellOf(dinosaur2);
  if (dinosaur1 == dinosaur2 || !cell1 || !cell2) {
    dinosaur1->node()->SetLocalPosition(StandPosition(*dinosaur1));
    return;
  }
  dinosaur1->node()->SetParent(cell2->node(), false);
  dinosaur2->node()->SetParent(cell1->node(), false);
  dinosaur1->node()->SetLocalPosition(StandPosition(*dinosaur1));
  dinosaur2->node()->SetLocalPosition(StandPosition(*dinosaur2));
  cell1->dinosaur = dinosaur2;
  cell2->dinosaur = dinosaur1;
  cell1->isUsed = true;
  cell2->isUsed = true;
}

// Takes the unit off the board but leaves the roster tables as they are. MergeIntoEqual relies on
// the cell being released here before it places the next level there.
void DinosaurCtr::DeleteDinosaur(Dinosaur* dinosaur) {
  if (!dinosaur) return;
  for (auto& h : GridManager::instance()->allGrids)
    if (BattleGrid* g = h.get(); g && g->dinosaur.get() == dinosaur) {
      g->dinosaur = nullptr;
      g->isUsed = false;
    }
  std::erase_if(allSelfDinosaur, [&](const eng::Handle<Dinosaur>& h) { return h == dinosaur; });
  // A deleted unit can no longer be dropped (or merged) by the release that deleted it.
  if (selectDinosaur == dinosaur) selectDinosaur = nullptr;
  eng::Log::Debug(eng::Str("removed ", KindWord(dinosaur->isFireDragon), " level ", dinosaur->level, " from the board"));
  // Hidden at once: the object itself goes at the end of the frame.
  dinosaur->node()->SetActive(false);
  world().Destroy(dinosaur->node());
}

// ---------------------------------------------------------------- new dinosaurs and the tip

void DinosaurCtr::ShowGetNew(Dinosaur* dinosaur) {
  if (!dinosaur) return;
  GAInitializer::NewDesignEvent("FirstMergeTo" + std::to_string(dinosaur->level + 1));
  // The record only rises; showing a lower unit leaves it unchanged.
  if (DinosaurHighestLevel() < dinosaur->level) SetDinosaurHighestLevel(dinosaur->level);
  if (MonsterMap* book = MonsterMap::Instance()) book->AddMonsterMap(dinosaur);
  if (GetNew* panel = Panel(GetNewPanel)) panel->Show(dinosaur);
}

bool DinosaurCtr::TipRulesApply() const { return tipPhase && CheckTipAllowed(); }

// True only in the campaign's level 0, with the tip still pending and the first two cells holding
// units of equal kind and level. It is evaluated afresh on each call, so moving either unit away
// would end the tip's limits.
bool DinosaurCtr::CheckTipAllowed() const {
  if (!NeedFirstTip || InArena()) return false;
  const auto& cells = GridManager::instance()->allGrids;
  if (cells.size() < 2) return false;
  const BattleGrid* c0 = cells[0].get();
  const BattleGrid* c1 = cells[1].get();
  const Dinosaur* a = c0 ? c0->dinosaur.get() : nullptr;
  const Dinosaur* b = c1 ? c1->dinosaur.get() : nullptr;
  if (!a || !b || a->isFireDragon != b->isFireDragon || a->level != b->level) return false;
  return LevelManager::instance()->Level() == 0;
}
