#include "merge/GridManager.h"

#include "engine/Log.h"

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
  for (auto& c : holder->children())
    if (BattleGrid* g = c->GetComponent<BattleGrid>()) allGrids.emplace_back(g);
}
