// Purchases and gifts placed on the board, and the buy levels: bought with
// the buy panel's coin and video buttons, given from its stash button; the
// gifts of the result panels (any level, even with no room) through the
// board's own entry.
#include <string>

#include "foundation/MCoin.h"
#include "merge/BuyDinosaur.h"
#include "services/AdManager.h"
#include "tests/merge/BoardFixture.h"

namespace {

class BoardBuyTest : public BoardFixture {
 protected:
  BuyDinosaur* panel = nullptr;

  void Open(int coins, int buyLevel = 3) {
    seedInts.push_back({"Coin", coins});
    seedInts.push_back({"BuyLevel", buyLevel});
    OpenBoard();
    panel = hub()->buyDinosaur.get();  // the scene's buy panel
    world().Step();
    ASSERT_TRUE(panel->isShow);
  }
  // Presses a button of the buy panel the way a player does.
  void Press(eng::Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->node()->activeInHierarchy()) << b->node()->name();
    Tap(b->node());
    world().RunSeconds(0.1);
  }
  std::string StoredGround() {
    const std::string list = eng::Prefs::GetString("dinosaursDictKey", "<none>");
    return list + " " + eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, "<none>");
  }
  std::string StoredFly() {
    const std::string list = eng::Prefs::GetString("flyDinosaursDictKey", "<none>");
    return list + " " + eng::Prefs::GetString(DinosaurCtr::kFlyCountsKey, "<none>");
  }
};

TEST_F(BoardBuyTest, PurchaseOnAFreeCell) {
  SeedRoster("0,", "1.");
  Open(1000);
  Press(panel->moneyBuyButton.get());
  EXPECT_EQ(MCoin::Coin(), 800);
  ASSERT_NE(unitOn(1), nullptr);
  EXPECT_EQ(unitOn(1)->level, 3);
  EXPECT_EQ(StoredGround(), "0,3, 1.1.");
  EXPECT_EQ(hub()->buyNum, 1);
  EXPECT_EQ(hub()->idMonsterStr, "Melee1");
  auto costs = Events("resource_cost");
  ASSERT_EQ(costs.size(), 1u);
  EXPECT_EQ(costs[0]["properties"]["change_reason"], "BuyDinosaur");
  EXPECT_EQ(costs[0]["properties"]["change_detail"], "DinosaurType:Melee1price:-200");
}

TEST_F(BoardBuyTest, FullBoardMergesIntoAnEqualUnit) {
  SeedRoster("3,0,", "1.14.");
  Open(1000);
  Dinosaur* before = unitOn(0);
  ASSERT_EQ(before->level, 3);
  Press(panel->moneyBuyButton.get());
  EXPECT_EQ(MCoin::Coin(), 800);
  ASSERT_NE(unitOn(0), nullptr);
  EXPECT_EQ(unitOn(0)->level, 4);
  EXPECT_EQ(hub()->buyNum, 0);
  EXPECT_EQ(StoredGround(), "4,0, 1.14.");
}

TEST_F(BoardBuyTest, FullBoardWithoutAnEqualUnitRefusesAndChargesNothing) {
  SeedRoster("0,", "15.");
  Open(1000);
  Press(panel->moneyBuyButton.get());
  EXPECT_EQ(MCoin::Coin(), 1000);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 15u);
  EXPECT_EQ(panel->tipCount, 1);
  EXPECT_TRUE(Events("resource_cost").empty());
}

// Short of coins, the video offer buys too, charged like a coin purchase.
TEST_F(BoardBuyTest, CoinsNeverGoBelowZero) {
  Open(50);
  ASSERT_TRUE(world().RunUntil([&] { return AdManager::Instance()->isRewardedAvailable(); }, 10.0));
  world().RunSeconds(1.6);  // the coin button gives way to the video offer
  Press(panel->FlyVideoBuyButton.get());
  ASSERT_TRUE(world().RunUntil([&] { return unitOn(0) != nullptr; }, 5.0)) << "the video's purchase";
  EXPECT_EQ(MCoin::Coin(), 0);
  EXPECT_TRUE(unitOn(0)->isFireDragon);
  EXPECT_EQ(hub()->idMonsterStr, "Range1");
}

struct TamperCase {
  const char* name;
  int stored, flyStored;
  int ground, fly;  // the buy levels read
};
// GoogleTest calls this when it reports a parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter interface alone because BoardBuyTest already derives from Test;
// TestWithParam would bring in a second Test base.
class BuyLevelReadTest : public BoardBuyTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(BuyLevelReadTest, StoredBuyLevelsAreClampedOnRead) {
  const TamperCase& c = GetParam();
  seedInts.push_back({"FlyBuyLevel", c.flyStored});
  Open(100000, c.stored);
  EXPECT_EQ(hub()->BuyLevel, c.ground);
  EXPECT_EQ(hub()->FlyBuyLevel, c.fly);
  Press(panel->moneyBuyButton.get());
  ASSERT_NE(unitOn(0), nullptr);
  EXPECT_EQ(unitOn(0)->level, c.ground);
}

// Ground levels are held to 0 to 15 and flying ones to 0 to 12, so 99 and 40 read as 15 and 12,
// and -7 and -1 as 0.
const TamperCase kTamper[] = {
    {"InRange", 4, 2, 4, 2},
    {"AboveTheCaps", 99, 40, 15, 12},
    {"Negative", -7, -1, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Stored, BuyLevelReadTest, ::testing::ValuesIn(kTamper),
                         [](const ::testing::TestParamInfo<TamperCase>& i) { return std::string(i.param.name); });

TEST_F(BoardBuyTest, BuyLevelsRiseToTheirCaps) {
  seedInts.push_back({"FlyBuyLevel", 12});
  Open(0, 14);
  // The ground level goes from 14 to its cap of 15, while the flying one is already at 12 and
  // stays. The second call finds both at their caps and changes nothing.
  hub()->AddBuyLevel();
  EXPECT_EQ(eng::Prefs::GetInt("BuyLevel", -1), 15);
  EXPECT_EQ(eng::Prefs::GetInt("FlyBuyLevel", -1), 12);
  hub()->AddBuyLevel();
  EXPECT_EQ(hub()->BuyLevel, 15);
  EXPECT_EQ(eng::Prefs::GetInt("BuyLevel", -1), 15);
}

TEST_F(BoardBuyTest, GiftOnAFullBoardReplacesTheFirstEqualUnit) {
  SeedRoster("0,", "13.", "2,", "2.");
  Open(0);
  Dinosaur* second = unitOn(1);
  // A flying level 2 waits in the stash; its button gives it.
  panel->AddReward(2, true);
  panel->UpdatePhoto();
  Press(panel->rewardsButton.get());
  EXPECT_EQ(panel->rangeRewardsDict.Count(2), 0) << "taken from the stash";
  EXPECT_EQ(unitOn(0)->level, 3);
  EXPECT_TRUE(unitOn(0)->isFireDragon);
  EXPECT_EQ(unitOn(1), second);
  EXPECT_EQ(StoredFly(), "3,2, 1.1.");
}

TEST_F(BoardBuyTest, GiftAtTheHighestLevelOnAFullBoardGoesToTheStash) {
  const std::string top = std::to_string(14);
  SeedRoster("0,", "14.", top + ",", "1.");
  Open(0);
  ASSERT_EQ(hub()->MaxFlyDinosaurLevel, 14);
  hub()->GiveDinosaur(14, true);
  EXPECT_EQ(unitOn(0)->level, 14) << "no unit above the highest level is made";
  // Flying gifts are kept in the range dictionary and ground gifts in the melee one, each counted
  // by level.
  EXPECT_EQ(panel->rangeRewardsDict.Count(14), 1);
  EXPECT_TRUE(panel->meleeRewardsDict.empty());
  // A gift with no equal unit at all is kept the same way.
  hub()->GiveDinosaur(5, false);
  EXPECT_EQ(panel->meleeRewardsDict.Count(5), 1);
}

TEST_F(BoardBuyTest, GiftOnAFreeCellIsSaved) {
  Open(0);
  // This overload takes a template unit and reads the level and kind from it, where the other
  // takes them as arguments.
  hub()->GiveDinosaur(hub()->TemplateOf(1, false));
  EXPECT_EQ(unitOn(0)->level, 1);
  EXPECT_EQ(StoredGround(), "1, 1.");
}

}  // namespace

namespace {

class BuyAtTheTopTest : public BoardBuyTest {};

TEST_F(BuyAtTheTopTest, FullBoardWhoseEqualUnitIsAtTheHighestLevelHasNoRoom) {
  SeedRoster("3,0,", "1.14.");
  Open(1000, 3);
  hub()->MaxDinosaurLevel = 3;  // a kind whose highest level is the buy level
  EXPECT_FALSE(hub()->IsFreeRoom(false));
  Press(panel->moneyBuyButton.get());
  EXPECT_EQ(panel->tipCount, 1) << "the board-full tip";
  EXPECT_EQ(MCoin::Coin(), 1000);
  EXPECT_EQ(unitOn(0)->level, 3);
}

}  // namespace
