// GridManager: the cells of the merge board in use, in board order (also the
// order in which free cells are handed out), and the questions the other
// parts of the game ask of the board: free cells, a random free cell, the
// cell under the pointer and its highlight. The campaign board comes from the
// level template's floor; the arena has its own two sets of cells.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "foundation/PhysicsLayers.h"
#include "foundation/Singleton.h"
#include "merge/BattleGrid.h"

class GridManager : public Singleton<GridManager> {
 public:
  static constexpr float kRayLength = 100.0f;          // world units of the board's pointer ray
  static constexpr uint32_t kCellLayerMask = LayerMask(kCellLayer);  // the cells
  static constexpr float kGridLineFadeSeconds = 0.5f;  // seconds of game time of the grid line's fade-out

  std::vector<eng::Handle<BattleGrid>> allGrids;       // the board in use, in order
  eng::Handle<eng::Node> floor;                        // the current template's "floor"; set by the level build
  eng::Handle<eng::SpriteRenderer> grideLine;          // the board's grid-line picture; set by the level build
  std::vector<eng::Handle<BattleGrid>> pvpSelfGrids;   // the arena's cells of the player's army (scene)
  std::vector<eng::Handle<BattleGrid>> pvpEnemyGrids;  // the arena's cells of the enemy army (scene)

  // Forgets the board's cells (a level change).
  void Init();
  // Collects the cells under the floor's first child, in child order (none without a floor).
  void AddGrids();
  // Makes the arena's own cells the board, each freed.
  void ChangeArenaGrid();
  // Frees every cell of the board and of the enemy army (highlights untouched).
  void InitGridData();
  // Fades out the arena's plates, own cells first.
  void HideAllPVPGrids();
  // Fades the arena's plates back in, in the same order.
  void ShowAllPVPGrids();
  // Fades the grid line out (the fight starts).
  void HideGridline();
  // Fades the grid line in over `timer` seconds of game time.
  void ShowGridLine(float timer);
  // Number of cells of the board that are not taken.
  int CaculateFreeGridCount() const;
  // The first cell that is not taken, marked taken when `useImmediately`; none on a full board.
  BattleGrid* GetAFreeGrid(bool useImmediately);
  // A free cell of the list drawn at random (not marked); none when every cell is taken.
  BattleGrid* RandomNotUseGrid(const std::vector<eng::Handle<BattleGrid>>& list);
  // Highlights the cell under the pointer; nothing under it hides every highlight.
  void ShowGridTip();
  // Hides the highlight of every cell of the board.
  void HideAllTips();

  // The object the board's pointer ray hits (cells' layer, 100 units from the
  // current camera), or none.
  eng::Node* PointerHit() const;
  // True when the cell is one of the board in use (not an enemy or a hidden cell).
  bool IsBoardCell(const BattleGrid* cell) const;

  const char* TypeName() const override { return "GridManager"; }
};
