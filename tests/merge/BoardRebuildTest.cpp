// The board rebuilt from the stored roster: flying dinosaurs first, what finds
// no cell stays owned, and rosters the saver never writes.
#include <chrono>
#include <string>

#include "tests/merge/BoardFixture.h"

namespace {

// Each test seeds a roster, lets OpenBoard rebuild the board from it, and then looks at the placed
// units or saves and compares the stored texts. Placement is limited by the cells and the known
// levels, while the stored roster must survive a rebuild and save unchanged, including units that
// were not placed.
class BoardRebuildTest : public BoardFixture {
 protected:
  void Save() {
    hub()->RefreshDinosaursDict();
    hub()->SaveData();
  }
  std::string Stored(bool fly) {
    const std::string list = eng::Prefs::GetString(fly ? "flyDinosaursDictKey" : "dinosaursDictKey", "<none>");
    return list + " " + eng::Prefs::GetString(fly ? DinosaurCtr::kFlyCountsKey : DinosaurCtr::kGroundCountsKey, "<none>");
  }
};

TEST_F(BoardRebuildTest, FlyingFirstAndUnitsWithoutACellStayOwned) {
  SeedRoster("0,5,", "14.1.", "1,", "2.");
  OpenBoard();
  // Seventeen units are owned for 15 cells: 2 flying and 13 of level 0 are placed, leaving one of
  // level 0 and the level 5 over.
  ASSERT_EQ(grid()->allGrids.size(), 15u);
  EXPECT_TRUE(unitOn(0)->isFireDragon);
  EXPECT_TRUE(unitOn(1)->isFireDragon);
  EXPECT_FALSE(unitOn(2)->isFireDragon);
  EXPECT_EQ(grid()->CaculateFreeGridCount(), 0);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 15u);
  // A rebuilt unit faces along the board and has grown to its template's size.
  EXPECT_NEAR(unitOn(2)->node()->localEulerAngles().y, 270.0f, 1e-3f);
  EXPECT_NEAR(unitOn(2)->node()->localScale().x, hub()->TemplateOf(0, false)->node()->localScale().x, 1e-4f);
  Save();
  EXPECT_EQ(Stored(false), "0,5, 14.1.") << "the ground level 0 and level 5 without a cell are still owned";
  EXPECT_EQ(Stored(true), "1, 2.");
}

TEST_F(BoardRebuildTest, HugeCountPlacesABoardfulAtOnceAndKeepsTheRest) {
  SeedRoster("0,", "2000000000.");
  const auto start = std::chrono::steady_clock::now();
  OpenBoard();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Placing must stop when the board is full; work done for each of the two billion units would
  // exceed this limit, which also covers the boot.
  EXPECT_LT(seconds, 10.0);
  EXPECT_EQ(grid()->CaculateFreeGridCount(), 0);
  Save();
  EXPECT_EQ(Stored(false), "0, 2000000000.");
}

TEST_F(BoardRebuildTest, LevelAboveTheHighestIsKeptButNotPlaced) {
  SeedRoster("2,99,", "1.3.");
  OpenBoard();
  // allSelfDinosaur holds placed units only, so the three of level 99 appear just in the saved
  // text.
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 1u);
  EXPECT_EQ(unitOn(0)->level, 2);
  Save();
  EXPECT_EQ(Stored(false), "2,99, 1.3.");
}

TEST_F(BoardRebuildTest, EmptyRosterGivesAnEmptyBoard) {
  OpenBoard();
  EXPECT_EQ(grid()->CaculateFreeGridCount(), 15);
  EXPECT_TRUE(hub()->allSelfDinosaur.empty());
}

TEST_F(BoardRebuildTest, ALevelChangeClearsTheBoardState) {
  SeedRoster("1,", "2.");
  OpenBoard();
  LevelManager::instance()->NextLevel();
  world().Step();
  EXPECT_TRUE(hub()->allSelfDinosaur.empty());
  EXPECT_TRUE(hub()->dinosaursDict.empty());
  EXPECT_FALSE(hub()->startSelect);
  // Compared with the list's own size, since the next level may bring a different number of cells.
  EXPECT_EQ(grid()->CaculateFreeGridCount(), static_cast<int>(grid()->allGrids.size()));
  // The roster is still stored: the next run rebuilds it.
  hub()->CreateDinosaur();
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 2u);
}

}  // namespace
