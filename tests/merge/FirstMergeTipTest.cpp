// The board while the first-merge tip applies (first level, two equal units
// on the tip's two cells, no merge yet): only those cells take part.
#include "tests/merge/BoardFixture.h"

namespace {

class FirstMergeTipTest : public BoardFixture {
 protected:
  void OpenTipBoard(const std::string& levels, const std::string& counts, const std::string& fly = "",
                    const std::string& flyCounts = "") {
    seedInts = {{"FirstTip", 0}};
    SeedRoster(levels, counts, fly, flyCounts);
    OpenBoard();
  }
};

TEST_F(FirstMergeTipTest, OnlyTheTipCellsReact) {
  OpenTipBoard("0,1,", "2.1.");
  ASSERT_TRUE(hub()->CheckTipAllowed());
  NameUnits();
  Drag(CellPoint(2), CellPoint(5));  // an untagged cell: nothing is picked up
  EXPECT_EQ(Board(6), "c0 c1 c2 - - -");
  Drag(CellPoint(0), CellPoint(5));  // onto a free cell: back to its own
  EXPECT_EQ(Board(6), "c0 c1 c2 - - -");
  Drag(CellPoint(0), CellPoint(1));
  EXPECT_EQ(Board(6), "- Dinosaur1 c2 - - -");
  EXPECT_EQ(eng::Prefs::GetInt("FirstTip", 0), 1);
  EXPECT_EQ(eng::Prefs::GetInt("firstMerge", 0), 1);
  EXPECT_FALSE(hub()->NeedFirstTip);
  EXPECT_FALSE(hub()->CheckTipAllowed());
}

TEST_F(FirstMergeTipTest, UnequalPairMeansNoTip) {
  OpenTipBoard("0,", "1.", "0,", "1.");
  EXPECT_FALSE(hub()->CheckTipAllowed());
}

TEST_F(FirstMergeTipTest, BoardOfFewerThanTwoCellsIsSafe) {
  OpenTipBoard("0,", "2.");
  grid()->allGrids.resize(1);
  EXPECT_FALSE(hub()->CheckTipAllowed());
  grid()->allGrids.clear();
  EXPECT_FALSE(hub()->CheckTipAllowed());
  Drag(eng::Vec2(270.0f, 400.0f), eng::Vec2(270.0f, 420.0f));  // no cell of the board: nothing happens
}

}  // namespace
