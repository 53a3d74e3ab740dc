#include "merge/GridManager.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "foundation/ToolsManager.h"

void GridManager::Init() { allGrids.clear(); }

void GridManager::AddGrids() {
  allGrids.clear();
  eng::Node* f = floor.get();
  if (!f) {
    eng::Log::Debug("the board has no floor: no cells");
    return;
  }
  eng::Node* holder = f->child(0);
  if (!holder) return;
  // A child without a cell component is scenery, not a cell.
  for (auto& c : holder->children())
    if (BattleGrid* g = c->GetComponent<BattleGrid>()) allGrids.emplace_back(g);
}

// Only the player's arena cells become the board. Enemy cells stay out of `allGrids`, so they are
// neither handed out as free nor accepted by IsBoardCell.
void GridManager::ChangeArenaGrid() {
  allGrids.clear();
  for (auto& h : pvpSelfGrids)
    if (BattleGrid* g = h.get()) {
      g->Init();
      allGrids.emplace_back(g);
    }
}

void GridManager::InitGridData() {
  for (auto* list : {&allGrids, &pvpEnemyGrids})
    for (auto& h : *list)
      if (BattleGrid* g = h.get()) {
        g->isUsed = false;
        g->dinosaur = nullptr;
      }
}

void GridManager::HideAllPVPGrids() {
  for (auto* list : {&pvpSelfGrids, &pvpEnemyGrids})
    for (auto& h : *list)
      if (BattleGrid* g = h.get()) g->HideGrid();
}

void GridManager::ShowAllPVPGrids() {
  for (auto* list : {&pvpSelfGrids, &pvpEnemyGrids})
    for (auto& h : *list)
      if (BattleGrid* g = h.get()) g->ShowGrid();
}

namespace {

// Starts one fade per line: any earlier tween on it is killed first, so a quick hide after a show
// doesn't leave two tweens writing the colour. The lambdas hold a handle because the line can be
// destroyed while the fade is running.
void FadeLine(eng::SpriteRenderer* line, float alpha, float seconds) {
  if (!line) return;
  eng::Handle<eng::SpriteRenderer> h = line;
  eng::tween::Kill(line);
  eng::tween::Fade(line, [h] { return h ? h->color : eng::Color(0.0f); },
                   [h](eng::Vec4 c) { if (h) h.get()->color = c; }, alpha, seconds)
      .SetTarget(line);
}

}  // namespace

void GridManager::HideGridline() { FadeLine(grideLine.get(), 0.0f, kGridLineFadeSeconds); }

void GridManager::ShowGridLine(float timer) { FadeLine(grideLine.get(), 1.0f, timer); }

int GridManager::CaculateFreeGridCount() const {
  int n = 0;
  for (auto& h : allGrids)
    if (h && !h->isUsed) ++n;
  return n;
}

// With `useImmediately` false nothing is reserved, so a second call returns the same cell until
// someone marks it. With true only the flag is set; the cell's `dinosaur` is left to the caller.
BattleGrid* GridManager::GetAFreeGrid(bool useImmediately) {
  for (auto& h : allGrids)
    if (BattleGrid* g = h.get(); g && !g->isUsed) {
      g->isUsed = useImmediately;
      return g;
    }
  return nullptr;
}

BattleGrid* GridManager::RandomNotUseGrid(const std::vector<eng::Handle<BattleGrid>>& list) {
  // The draw below ends only on a free cell, so this test keeps a full list from looping forever.
  // An empty list also leaves here, before a draw over zero entries. Dead handles count as not
  // free.
  const bool anyFree = std::any_of(list.begin(), list.end(), [](const auto& h) { return h && !h->isUsed; });
  if (!anyFree) return nullptr;
  const int count = static_cast<int>(list.size());
  // Drawing again after a taken cell gives each free cell the same chance. With 3 free cells out
  // of 15, one draw in five succeeds, about 5 draws on average.
  for (;;) {
    BattleGrid* g = list[static_cast<size_t>(eng::Random::Range(0, count))].get();
    if (g && !g->isUsed) return g;
  }
}

eng::Node* GridManager::PointerHit() const {
  ToolsManager* tools = ToolsManager::Instance();
  eng::Camera* cam = tools ? tools->currentCam.get() : nullptr;
  if (!cam) return nullptr;
  const eng::Ray ray = cam->ScreenPointToRay(world().input().pointerPosition());
  auto hit = eng::Physics::Raycast(ray, kRayLength, kCellLayerMask);
  return hit ? hit->node() : nullptr;
}

bool GridManager::IsBoardCell(const BattleGrid* cell) const {
  if (!cell) return false;
  return std::any_of(allGrids.begin(), allGrids.end(), [cell](const auto& h) { return h.get() == cell; });
}

// Three outcomes: no hit clears the highlights, a hit on something without a cell component leaves
// them as they were, and a hit on a cell lights that one and clears the rest. A hit cell outside
// `allGrids` therefore clears them all.
void GridManager::ShowGridTip() {
  eng::Node* hit = PointerHit();
  if (!hit) {
    HideAllTips();
    return;
  }
  BattleGrid* over = hit->GetComponent<BattleGrid>();
  if (!over) return;
  for (auto& h : allGrids)
    if (BattleGrid* g = h.get()) g->SetTip(g == over);
}

void GridManager::HideAllTips() {
  for (auto& h : allGrids)
    if (BattleGrid* g = h.get()) g->SetTip(false);
}
