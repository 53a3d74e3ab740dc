// The board while the first-merge tip applies (first level, two equal units
// on the tip's two cells, no merge yet): only those cells take part.
#include "merge/BuyDinosaur.h"
#include "merge/GetNew.h"
#include "merge/StartFight.h"
#include "tests/merge/BoardFixture.h"

namespace {

class FirstMergeTipTest : public BoardFixture {
 protected:
  void OpenTipBoard(const std::string& levels, const std::string& counts, const std::string& fly = "",
                    const std::string& flyCounts = "") {
    seedInts.push_back({"FirstTip", 0});  // written after the fixture's 1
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

// The board opened with one unit, no tip; a level-0 purchase then lands on
// the tip's second cell. The board stays the free board it opened as.
TEST_F(FirstMergeTipTest, AUnitBoughtIntoTheTipCellsLaterLocksNothing) {
  seedInts.push_back({"Coin", 1000});
  seedInts.push_back({"BuyLevel", 0});
  OpenTipBoard("0,", "1.");
  ASSERT_FALSE(hub()->CheckTipAllowed());
  ASSERT_TRUE(StartFight::instance()->button->activeSelf()) << "opened as a free board";
  BuyDinosaur* buy = hub()->buyDinosaur.get();
  ASSERT_TRUE(buy->isShow);
  Tap(buy->moneyBuyButton->node());
  world().RunSeconds(0.7);
  ASSERT_NE(unitOn(1), nullptr) << "bought onto the tip's second cell";
  ASSERT_EQ(unitOn(1)->level, 0);
  // The purchase is a kind not seen before: its panel is closed first.
  GetNew* got = GetNew::Instance();
  ASSERT_TRUE(got->isShow);
  Tap(got->normalButton->node());
  world().RunSeconds(0.7);
  ASSERT_FALSE(got->isShow);
  NameUnits();
  Drag(CellPoint(0), CellPoint(5));
  EXPECT_EQ(Board(6), "- c1 - - - c0") << "a move to a free cell is taken";
  EXPECT_TRUE(StartFight::instance()->button->activeSelf());
}

}  // namespace
