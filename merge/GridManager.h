// GridManager: the cells of the merge board in use, in board order. For now it
// takes the level template's floor and collects its cells; the questions the
// board asks of it come with the board.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "foundation/Singleton.h"
#include "merge/BattleGrid.h"

class GridManager : public Singleton<GridManager> {
 public:
  std::vector<eng::Handle<BattleGrid>> allGrids;  // the board in use, in order
  eng::Handle<eng::Node> floor;                   // the current template's "floor"; set by the level build
  eng::Handle<eng::SpriteRenderer> grideLine;     // the board's grid-line picture; set by the level build

  // Forgets the board's cells (a level change).
  void Init();
  // Collects the cells under the floor's first child, in child order (none without a floor).
  void AddGrids();

  const char* TypeName() const override { return "GridManager"; }
};
