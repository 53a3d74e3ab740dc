// The buy panel on the merge screen: prices from the purchase counts, the
// coin-to-video switch, the video purchase, stored counts out of range, and
// the reward stash (order across a relaunch, a malformed stored text, a full
// board, the button's last dinosaur).
#include <climits>
#include <ostream>

#include "engine/core/Prefs.h"
#include "tests/rewards_results/ResultsFixture.h"

namespace {

class BuyPanelTest : public ResultsFixture {
 protected:
  void Open(int coins, const std::string& levels = "0,", const std::string& counts = "1.") {
    seedInts.push_back({"Coin", coins});
    SeedRoster(levels, counts);
    OpenLevel();
    CollectAllKinds();
  }
  std::string Stored(const char* key) { return eng::Prefs::GetString(key, "<none>"); }
};

TEST_F(BuyPanelTest, CoinPurchasesRaiseOnlyTheirKindsPrice) {
  Open(5000);
  EXPECT_EQ(buy()->dinosaurPrice, 200);
  EXPECT_EQ(buy()->flyDinosaurPrice, 200);
  for (int i = 0; i < 3; ++i) Tap(buy()->moneyBuyButton->node());
  EXPECT_EQ(MCoin::Coin(), 5000 - 200 - 300 - 400);
  EXPECT_EQ(buy()->dinosaurPrice, 500);
  EXPECT_EQ(buy()->priceText->text(), "500");
  EXPECT_EQ(buy()->flyDinosaurPrice, 200);
  EXPECT_EQ(eng::Prefs::GetInt("BuyCount", 0), 3);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 4u);
}

TEST_F(BuyPanelTest, ShortCoinsGreyTheButtonThenOfferTheVideo) {
  Open(150);
  eng::Button* coin = buy()->moneyBuyButton.get();
  eng::Button* video = buy()->videoBuyButton.get();
  world().Step();
  EXPECT_TRUE(coin->node()->activeSelf());
  EXPECT_FALSE(coin->interactable);
  world().RunSeconds(1.0);
  EXPECT_TRUE(coin->node()->activeSelf()) << "up to 1.5 s the coin button stays";
  world().RunSeconds(0.7);
  EXPECT_FALSE(coin->node()->activeSelf());
  EXPECT_TRUE(video->node()->activeSelf());
  MCoin::SetCoin(1000);
  world().Step();
  EXPECT_TRUE(coin->node()->activeSelf());
  EXPECT_TRUE(coin->interactable);
  EXPECT_FALSE(video->node()->activeSelf());
}

TEST_F(BuyPanelTest, VideoPurchaseIsChargedLikeACoinOneDownToZero) {
  Open(50);
  world().RunSeconds(1.7);
  WaitForVideo();
  Tap(buy()->videoBuyButton->node());
  RunToVideoClosed();
  world().RunSeconds(0.6);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 2u);
  EXPECT_EQ(MCoin::Coin(), 0);
  EXPECT_EQ(buy()->dinosaurPrice, 200) << "a video purchase does not count";
  EXPECT_EQ(eng::Prefs::GetInt("BuyCount", 0), 0);
}

TEST_F(BuyPanelTest, VideoPurchaseArrivingAfterTheFightStartedGoesToTheStash) {
  Open(50);
  world().RunSeconds(1.7);
  WaitForVideo();
  Tap(buy()->videoBuyButton->node());
  hub()->startFighting = true;  // the fight button is pressed while the video plays
  RunToVideoClosed();
  world().RunSeconds(0.6);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 1u);
  EXPECT_EQ(buy()->meleeRewardsDict.Count(hub()->BuyLevel), 1);
}

struct CountCase {
  const char* name;
  int stored;
  int price;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class StoredCountTest : public BuyPanelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StoredCountTest, OutOfRangeCountsAreClampedOnRead) {
  seedInts.push_back({"BuyCount", GetParam().stored});
  seedInts.push_back({"FlyBuyCount", GetParam().stored});
  Open(0);
  EXPECT_EQ(buy()->dinosaurPrice, GetParam().price);
  EXPECT_EQ(buy()->flyDinosaurPrice, GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Counts, StoredCountTest,
                         ::testing::Values(CountCase{"Negative", -7, 200}, CountCase{"Huge", INT_MAX, 100000200},
                                           CountCase{"Ordinary", 4, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the stash

TEST_F(BuyPanelTest, StashKeepsItsOrderAcrossARelaunch) {
  Open(0);
  buy()->AddReward(3, true);
  buy()->AddReward(1, false);
  buy()->AddReward(5, true);
  buy()->AddReward(3, true);
  EXPECT_EQ(Stored("rangeRewardsDictKey"), R"({"keys":[3,5],"values":[2,1]})");
  EXPECT_EQ(Stored("meleeRewardsDictKey"), R"({"keys":[1],"values":[1]})");
  Relaunch();
  ASSERT_TRUE(RunToGame());
  CollectAllKinds();
  StartRun();
  ReachBoard();
  ASSERT_TRUE(buy()->rewardsButton->node()->activeInHierarchy());
  // Flying first, and within a kind the level added first.
  const std::vector<std::pair<int, bool>> expected{{3, true}, {3, true}, {5, true}, {1, false}};
  for (auto [level, isFly] : expected) {
    const size_t before = hub()->allSelfDinosaur.size();
    Tap(buy()->rewardsButton->node());
    ASSERT_EQ(hub()->allSelfDinosaur.size(), before + 1);
    const Dinosaur* placed = hub()->allSelfDinosaur.back().get();
    EXPECT_EQ(placed->level, level);
    EXPECT_EQ(placed->isFireDragon, isFly);
    world().RunSeconds(0.6);
  }
  EXPECT_FALSE(buy()->rewardsButton->node()->activeSelf()) << "the last one taken hides the button";
  EXPECT_EQ(Stored("rangeRewardsDictKey"), R"({"keys":[3,5],"values":[0,0]})");
  EXPECT_EQ(Stored("meleeRewardsDictKey"), R"({"keys":[1],"values":[0]})");
}

TEST_F(BuyPanelTest, MalformedStashReadsAsEmptyAndIsKeptAside) {
  seedTexts.push_back({"rangeRewardsDictKey", "{\"keys\":[3,"});
  Open(0);
  EXPECT_TRUE(buy()->rangeRewardsDict.empty());
  EXPECT_EQ(Stored("rangeRewardsDictKey.broken"), "{\"keys\":[3,");
  EXPECT_FALSE(buy()->rewardsButton->node()->activeSelf());
}

TEST_F(BuyPanelTest, FullBoardWithoutAnEqualUnitShowsTheHintAndKeepsTheStash) {
  Open(0, "0,", "15.");
  buy()->AddReward(3, true);
  buy()->UpdatePhoto();
  ASSERT_TRUE(buy()->rewardsButton->node()->activeSelf());
  Tap(buy()->rewardsButton->node());
  EXPECT_EQ(buy()->tipCount, 1);
  EXPECT_EQ(buy()->rangeRewardsDict.Count(3), 1);
  world().RunSeconds(1.0);
  EXPECT_NEAR(buy()->tip->alpha, 1.0f, 0.05f);
  world().RunSeconds(2.1);
  EXPECT_NEAR(buy()->tip->alpha, 0.0f, 0.05f);
}

TEST_F(BuyPanelTest, StashAtTheHighestLevelNeverMergesPastIt) {
  const int top = 14;
  SeedRoster("0,", "14.", std::to_string(top) + ",", "1.");
  seedInts.push_back({"Coin", 0});
  OpenLevel();
  CollectAllKinds();
  ASSERT_EQ(hub()->MaxFlyDinosaurLevel, top);
  buy()->AddReward(top, true);
  buy()->AddReward(top + 3, true);  // no such template: never offered
  buy()->UpdatePhoto();
  ASSERT_EQ(buy()->rewardDinosaur->level, top);
  Tap(buy()->rewardsButton->node());
  EXPECT_EQ(buy()->tipCount, 1) << "an equal unit at the top level has nothing to become";
  EXPECT_EQ(buy()->rangeRewardsDict.Count(top), 1);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 15u);
}

TEST_F(BuyPanelTest, ShowStopsAHideStillFading) {
  Open(0);
  bool ran = false;
  buy()->Hide(1.0f, [&] { ran = true; });
  world().RunSeconds(0.3);
  buy()->Show(0.0f);
  world().RunSeconds(1.5);
  EXPECT_TRUE(buy()->isShow);
  EXPECT_TRUE(buy()->parent->activeSelf());
  EXPECT_FALSE(ran);
  // Hiding a hidden panel runs nothing.
  buy()->Hide(0.0f);
  world().RunSeconds(0.1);
  bool again = false;
  buy()->Hide(0.0f, [&] { again = true; });
  world().RunSeconds(0.1);
  EXPECT_FALSE(again);
}

}  // namespace
