// The board's cells on a real level: free cells in board order, a random free
// cell, the arena's cell sets, and the highlight under a dragged unit.
#include <set>

#include "foundation/GameSettings.h"

#include "tests/merge/BoardFixture.h"

namespace {

// The tests call the grid manager directly or drag a unit across the board, then read the cells'
// taken flag, highlight and plate colour. The manager's lists can refer to the same cells: the
// arena tests put board cells into the arena lists, so a change made through one list shows in the
// others. A cell counts as free by its isUsed flag alone, which lets tests fill the board without
// creating units.
class GridManagerTest : public BoardFixture {};

TEST_F(GridManagerTest, FreeCellsComeInBoardOrder) {
  OpenBoard();
  ASSERT_EQ(grid()->allGrids.size(), 15u);
  // Setting the flag is enough to take a cell: 15 less 4 leaves 11 free, and the first free one is
  // cell 4.
  for (int i = 0; i < 4; ++i) cell(i)->isUsed = true;
  EXPECT_EQ(grid()->CaculateFreeGridCount(), 11);
  EXPECT_EQ(grid()->GetAFreeGrid(false), cell(4));
  EXPECT_EQ(grid()->GetAFreeGrid(false), cell(4)) << "asking without using leaves it free";
  // Passing true marks the returned cell as taken, which is why the next call moves on to cell 5.
  EXPECT_EQ(grid()->GetAFreeGrid(true), cell(4));
  EXPECT_EQ(grid()->GetAFreeGrid(true), cell(5));
  for (auto& h : grid()->allGrids) h->isUsed = true;
  EXPECT_EQ(grid()->GetAFreeGrid(true), nullptr);
  EXPECT_EQ(grid()->CaculateFreeGridCount(), 0);
  EXPECT_EQ(grid()->RandomNotUseGrid(grid()->allGrids), nullptr);
}

TEST_F(GridManagerTest, RandomFreeCellIsOneOfTheFreeOnes) {
  OpenBoard();
  for (auto& h : grid()->allGrids) h->isUsed = true;
  cell(3)->isUsed = false;
  cell(11)->isUsed = false;
  std::set<BattleGrid*> seen;
  // With two equally likely cells, 64 draws would miss one of them about once in 2^63 runs, so the
  // set can be compared exactly.
  for (int k = 0; k < 64; ++k) seen.insert(grid()->RandomNotUseGrid(grid()->allGrids));
  EXPECT_EQ(seen, (std::set<BattleGrid*>{cell(3), cell(11)}));
  EXPECT_TRUE(cell(3)->isUsed == false && cell(11)->isUsed == false) << "drawing marks nothing";
}

TEST_F(GridManagerTest, ArenaCellsAreFreedWhenTheyBecomeTheBoard) {
  SeedRoster("0,", "3.");
  OpenBoard();
  // Cells 0..2 (taken, highlighted) stand in for the arena's own cells, 3..4 for the enemy's.
  grid()->pvpSelfGrids.clear();
  grid()->pvpEnemyGrids.clear();
  for (int i = 0; i < 3; ++i) {
    grid()->pvpSelfGrids.emplace_back(cell(i));
    cell(i)->SetTip(true);
  }
  for (int i = 3; i < 5; ++i) {
    grid()->pvpEnemyGrids.emplace_back(cell(i));
    cell(i)->isUsed = true;
  }
  // The arena's own cells become allGrids, and each loses its taken flag, its unit and its
  // highlight on the way.
  grid()->ChangeArenaGrid();
  ASSERT_EQ(grid()->allGrids.size(), 3u);
  for (auto& h : grid()->pvpSelfGrids) {
    EXPECT_FALSE(h->isUsed);
    EXPECT_FALSE(h->dinosaur);
    EXPECT_FALSE(h->tip->activeSelf());
  }
  grid()->allGrids[0]->isUsed = true;
  grid()->allGrids[0]->SetTip(true);
  // Unlike the change above, this clears only the taken flags, in both arena lists.
  grid()->InitGridData();
  for (auto* list : {&grid()->pvpSelfGrids, &grid()->pvpEnemyGrids})
    for (auto& h : *list) EXPECT_FALSE(h->isUsed);
  EXPECT_TRUE(grid()->allGrids[0]->tip->activeSelf()) << "the highlight keeps its state";
  // Leaving the arena takes the template's cells again.
  grid()->AddGrids();
  // The list is replaced, not extended: 15 cells, where appending to the arena's three would give
  // 18.
  EXPECT_EQ(grid()->allGrids.size(), 15u);
}

TEST_F(GridManagerTest, HighlightFollowsTheDraggedUnit) {
  SeedRoster("0,", "1.");
  OpenBoard();
  testkit::Touch finger = Carry(0, 6);
  EXPECT_TRUE(cell(6)->tip->activeSelf());
  EXPECT_FALSE(cell(0)->tip->activeSelf());
  EXPECT_NEAR(unitOn(0)->node()->position().y, DinosaurCtr::kDragHeight, 1e-3f) << "the unit is lifted";
  // Over nothing: no cell is highlighted.
  finger.MoveTo({270.0f, 900.0f});
  finger.Run();
  for (auto& h : grid()->allGrids) EXPECT_FALSE(h->tip->activeSelf());
  finger.Release();
  finger.Wait(1);
  finger.Run();
  for (auto& h : grid()->allGrids) EXPECT_FALSE(h->tip->activeSelf());
}

TEST_F(GridManagerTest, PlatesAndGridLineFade) {
  OpenBoard();
  // Only cell 0 is added to the arena list here, so cell 1 serves as the control that must not
  // fade.
  grid()->pvpSelfGrids.emplace_back(cell(0));
  // Read before the fade, because showing the plates must bring back this alpha and not simply 1.
  const float a = cell(0)->originalA;
  grid()->HideAllPVPGrids();
  grid()->HideGridline();
  // Long enough for both fades to finish, so the end values can be compared.
  world().RunSeconds(0.6);
  EXPECT_FLOAT_EQ(cell(0)->gridMat->color().a, 0.0f);
  EXPECT_FLOAT_EQ(cell(1)->gridMat->color().a, cell(1)->originalA) << "each cell fades its own plate";
  EXPECT_FLOAT_EQ(grid()->grideLine->color.a, 0.0f);
  grid()->ShowAllPVPGrids();
  grid()->ShowGridLine(0.3f);
  world().RunSeconds(0.5);
  EXPECT_FLOAT_EQ(cell(0)->gridMat->color().a, a);
  EXPECT_FLOAT_EQ(grid()->grideLine->color.a, 1.0f);
}

}  // namespace

namespace {

class PausedDragTest : public BoardFixture {};

TEST_F(PausedDragTest, PausedGameMovesNoUnit) {
  SeedRoster("0,", "1.");
  OpenBoard();
  testkit::Touch finger = Carry(0, 6);
  const eng::Vec3 lifted = unitOn(0)->node()->position();
  GameSettings::instance()->isPause = true;
  finger.MoveTo(CellPoint(10));
  finger.Run();
  EXPECT_EQ(unitOn(0)->node()->position(), lifted);
  finger.Release();
  finger.Run();
  EXPECT_FALSE(hub()->selectDinosaur);
  GameSettings::instance()->isPause = false;
  world().RunSeconds(0.3);
  ASSERT_NE(unitOn(0), nullptr) << "released while paused, the unit goes back to its own cell";
  EXPECT_FALSE(cell(10)->isUsed);
  EXPECT_NEAR(unitOn(0)->node()->localPosition().x, 0.0f, 1e-4f);
}

}  // namespace

namespace {

class CellWithoutTipTest : public BoardFixture {};

TEST_F(CellWithoutTipTest, DragOverACellWithoutAHighlight) {
  SeedRoster("0,", "1.");
  OpenBoard();
  // Destroyed at once, so the cell's handle is already empty on the next line without a step. The
  // drag must then pass over and land on this cell without touching a highlight.
  world().DestroyImmediate(cell(6)->tip.get());
  EXPECT_FALSE(cell(6)->tip);
  Drag(CellPoint(0), CellPoint(6));
  ASSERT_NE(unitOn(6), nullptr);
  EXPECT_EQ(unitOn(0), nullptr);
}

}  // namespace
