// The result panel: the campaign loop through three levels, the payments with
// and without a video, one collection per result, the offer on its schedule,
// the lucky boxes with 3 keys, and a lost battle's retry and revival.
#include <algorithm>
#include <ostream>

#include "engine/core/Random.h"
#include "foundation/LevelManager.h"
#include "foundation/ToolsManager.h"
#include "merge/High.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "rewards/LuckyBoxManager.h"
#include "tests/rewards_results/ResultsFixture.h"

namespace {

struct BandCase {
  const char* name;
  float angle;  // the arrow's local z, degrees
  int multiplier;
  friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
};

class MultiplierBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(MultiplierBandTest, ArrowAngleGivesItsMultiplier) {
  EXPECT_EQ(WinPanel::CheckTargetMulCount(GetParam().angle), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Bands, MultiplierBandTest,
                         ::testing::Values(BandCase{"Upright", 0.0f, 3}, BandCase{"At11", 11.0f, 3},
                                           BandCase{"Above11", 11.5f, 4}, BandCase{"At37", 37.0f, 4},
                                           BandCase{"Middle50", 50.0f, 5}, BandCase{"At68", 68.0f, 5},
                                           BandCase{"At95", 95.0f, 4}, BandCase{"At119", 119.0f, 3},
                                           BandCase{"At120", 120.0f, 2}, BandCase{"At140", 140.0f, 2},
                                           BandCase{"OutsideTheSwing", 200.0f, 5}, BandCase{"At325", 325.0f, 2},
                                           BandCase{"At345", 345.0f, 2}, BandCase{"At350", 350.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class WinPanelTest : public ResultsFixture {
 protected:
  eng::Node* Variant(int i) { return win()->node()->child(i); }
  // Collects a shown win without a video.
  void CollectPlain() { TapShown(win()->normalButton1.get()); }
  // Collects a shown win through the video; returns the multiplier under the stopped arrow.
  int CollectWithVideo() {
    WaitForVideo();
    world().RunSeconds(0.37);  // somewhere along the swing
    Tap(win()->btn->node());
    const int m = WinPanel::CheckTargetMulCount(win()->ArrowAngle());
    RunToVideoClosed();
    return m;
  }
};

// ---------------------------------------------------------------- the campaign loop

TEST_F(WinPanelTest, ThreeLevelsFromAFreshDataFolder) {
  seedInts = {{"FirstTip", 0}};
  SeedRoster("0,", "2.");
  OpenLevel();
  // Level 1: the first-merge tip over the pair.
  High* tip = High::instance();
  ASSERT_TRUE(tip->finger->activeSelf());
  EXPECT_TRUE(tip->tipText->activeSelf());
  EXPECT_FALSE(buy()->isShow) << "the board's controls wait for the tip's merge";
  Drag(CellPoint(0), CellPoint(1));
  EXPECT_EQ(unitOn(1)->level, 1);
  EXPECT_FALSE(tip->finger->activeSelf());
  EXPECT_FALSE(tip->tipText->activeSelf());
  ASSERT_TRUE(getNew()->isShow);
  TapShown(getNew()->normalButton.get());
  world().RunSeconds(0.5);
  EXPECT_TRUE(buy()->isShow) << "closing the new-dinosaur panel brings back the controls";

  struct Step {
    int tally;
    bool video;
  } steps[] = {{3, false}, {0, true}, {5, false}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      ASSERT_TRUE(win()->waitStart->activeSelf()) << "the advance shows the start panel";
      StartRun();
      ReachBoard();
    }
    const int coins = MCoin::Coin();
    EndBattle(true, steps[i].tally);
    ASSERT_TRUE(Variant(0)->activeSelf());
    const int base = steps[i].tally * 10 + 100;
    EXPECT_EQ(win()->coin->text(), MCoin::FormatN0(base));
    int paid = base;
    if (steps[i].video) {
      const int m = CollectWithVideo();
      paid = base * m;
      world().RunSeconds(0.9);
      EXPECT_EQ(MCoin::Coin(), coins) << "a video's payment comes 1 s after the close";
      EXPECT_TRUE(Variant(0)->activeSelf());
    } else {
      CollectPlain();
      EXPECT_FALSE(Variant(0)->activeSelf());
    }
    // Read at once: the faked win leaves the level's enemies standing, and the units fight on.
    EXPECT_EQ(UI_Manager::levelAllCoinNum, 0);
    world().RunSeconds(1.2);  // the coins fly and are credited
    EXPECT_EQ(MCoin::Coin(), coins + paid);
    world().RunSeconds(1.0);  // the advance
    EXPECT_EQ(StoredLevel(), i + 1);
    EXPECT_EQ(StoredShownLevel(), i + 2);
  }
}

// ---------------------------------------------------------------- one collection per result

struct DoubleCase {
  const char* name;
  enum Order { VideoThenPresses, PressesDuringVideo, TwoVideos } order;
  friend void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }
};

class DoubleCollectionTest : public WinPanelTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleCollectionTest, PaysAndAdvancesOnce) {
  SeedRoster("0,", "1.");
  OpenLevel();
  sdk::AdSettings& ads = sdk::SdkSettings::Of(world()).ads;
  ads.video.seconds = 0.2;  // short videos and loads: a second one fits in before the payment
  ads.load.seconds = 0.1;
  WaitForVideo();
  const int coins = MCoin::Coin();
  EndBattle(true, 0);
  world().RunSeconds(2.1);  // the no-video button is up
  int expected = 100;
  switch (GetParam().order) {
    case DoubleCase::VideoThenPresses:
      Tap(win()->btn->node());
      expected = 100 * WinPanel::CheckTargetMulCount(win()->ArrowAngle());
      RunToVideoClosed();
      // In the 1 s before the payment the buttons are still up.
      Tap(win()->normalButton1->node());
      Tap(win()->normalButton1->node());
      break;
    case DoubleCase::PressesDuringVideo:
      Tap(win()->btn->node());  // the video starts ...
      Tap(win()->normalButton1->node());  // ... and the no-video button collects meanwhile
      Tap(win()->normalButton1->node());
      RunToVideoClosed();  // the video's reward then finds nothing to collect
      break;
    case DoubleCase::TwoVideos:
      Tap(win()->btn->node());
      expected = 100 * WinPanel::CheckTargetMulCount(win()->ArrowAngle());
      RunToVideoClosed();
      world().RunSeconds(0.15);  // the next video loads
      ASSERT_TRUE(win()->btn->node()->activeInHierarchy()) << "the video button is still up";
      Tap(win()->btn->node());  // a second video ...
      ASSERT_TRUE(AdManager::Instance()->hasPendingReward());
      RunToVideoClosed();  // ... whose close finds nothing to collect
      break;
  }
  world().RunSeconds(3.0);
  EXPECT_EQ(MCoin::Coin(), coins + expected);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_FALSE(win()->isShow);
}

INSTANTIATE_TEST_SUITE_P(Orders, DoubleCollectionTest,
                         ::testing::Values(DoubleCase{"VideoCloseThenPresses", DoubleCase::VideoThenPresses},
                                           DoubleCase{"PressesWhileTheVideoPlays", DoubleCase::PressesDuringVideo},
                                           DoubleCase{"TwoVideoCloses", DoubleCase::TwoVideos}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinPanelTest, OpenerWhileShowingKeepsTheShownResult) {
  SeedRoster("0,", "1.");
  OpenLevel();
  EndBattle(true, 4);
  world().RunSeconds(2.5);
  ASSERT_TRUE(win()->normalButton1->node()->activeSelf());
  UI_Manager::levelAllCoinNum = 40;
  win()->Show();
  world().Step();
  EXPECT_EQ(win()->coin->text(), "140");
  EXPECT_TRUE(win()->normalButton1->node()->activeSelf()) << "the no-video button is not hidden again";
}

TEST_F(WinPanelTest, NothingOpensWhileTheStartPanelShows) {
  SeedRoster("0,", "1.");
  OpenLevel();
  win()->waitStart->SetActive(true);
  EndBattle(true, 0);
  EXPECT_FALSE(win()->isShow);
  EXPECT_FALSE(Variant(0)->activeSelf());
  EndBattle(false, 0);
  EXPECT_FALSE(Variant(2)->activeSelf());
}

// ---------------------------------------------------------------- after a win: keys and the offer

TEST_F(WinPanelTest, ThreeKeysOpenTheLuckyBoxesInsteadOfTheAdvance) {
  seedInts.push_back({"KeysCount", 3});
  SeedRoster("0,", "1.");
  OpenLevel();
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(0.4);
  EXPECT_FALSE(LuckyBoxManager::instance()->isOpen);
  world().RunSeconds(0.2);
  EXPECT_TRUE(LuckyBoxManager::instance()->isOpen);
  world().RunSeconds(2.0);
  EXPECT_EQ(LevelManager::instance()->Level(), 0) << "the lucky-box screen continues the flow, not the panel";
  EXPECT_EQ(StoredLevel(), 1) << "the advance is stored with the payment";
  EXPECT_FALSE(offer()->bg->activeSelf());
}

struct ScheduleCase {
  const char* name;
  int level;       // level index of the win
  int nextReward;  // stored index whose advance readies the offer
  bool readied;
  friend void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }
};

class OfferScheduleTest : public WinPanelTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(OfferScheduleTest, TheWinAfterTheReadyingAdvanceOpensTheOffer) {
  const ScheduleCase& c = GetParam();
  seedInts.push_back({"Level ", c.level});
  seedInts.push_back({"nextAdRewardLevel", c.nextReward});
  SeedRoster("0,", "1.");
  OpenLevel();
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(2.0);
  ASSERT_EQ(StoredLevel(), c.level + 1);
  EXPECT_EQ(LevelManager::instance()->isHigherLevelRewardReady, c.readied);
  // The next win.
  StartRun();
  ReachBoard();
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(2.0);
  EXPECT_EQ(offer()->bg->activeSelf(), c.readied);
  EXPECT_FALSE(LevelManager::instance()->isHigherLevelRewardReady) << "the flag is cleared as the offer opens";
  EXPECT_EQ(LevelManager::instance()->Level(), c.level + (c.readied ? 1 : 2)) << "the offer plays on the level won";
  EXPECT_EQ(StoredLevel(), c.level + 2) << "the win's advance is stored with its payment";
  if (!c.readied) return;
  EXPECT_EQ(offer()->countText->text(), "(0/2)");
  EXPECT_EQ(offer()->targetDinosaurLevel, 2) << "at least level 2";
  TapShown(offer()->normalButton.get());
  Tap(offer()->normalButton->node());  // a second press while it closes
  world().RunSeconds(1.0);
  EXPECT_EQ(StoredLevel(), c.level + 2) << "closing advances once, and grants nothing";
  EXPECT_EQ(LevelManager::instance()->Level(), c.level + 2);
  EXPECT_EQ(buy()->rangeRewardsDict.Count(2), 0);
}

INSTANTIATE_TEST_SUITE_P(Schedule, OfferScheduleTest,
                         ::testing::Values(ScheduleCase{"ReadiedLeavingIndex3", 3, 3, true},
                                           ScheduleCase{"ReadiedLeavingIndex8", 8, 8, true},
                                           ScheduleCase{"NotAtIndex5", 5, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinPanelTest, TwoVideosPutTheOfferedDragonInTheStash) {
  seedInts.push_back({"Level ", 3});
  seedInts.push_back({DinosaurCtr::kHighestLevelKey, 6});
  SeedRoster("0,", "1.");
  OpenLevel();
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(2.0);
  StartRun();
  ReachBoard();
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(1.0);
  ASSERT_TRUE(offer()->bg->activeSelf());
  EXPECT_EQ(offer()->targetDinosaurLevel, 7);
  for (int v = 1; v <= 2; ++v) {
    WaitForVideo();
    Tap(offer()->AdButton->node());
    RunToVideoClosed();
    EXPECT_EQ(offer()->countText->text(), "(" + std::to_string(v) + "/2)");
  }
  EXPECT_EQ(buy()->rangeRewardsDict.Count(7), 1);
  EXPECT_EQ(LevelManager::instance()->Level(), 4) << "the offer plays on the level won";
  EXPECT_EQ(StoredLevel(), 5) << "the win's advance is stored with its payment";
  world().RunSeconds(2.2);
  EXPECT_EQ(LevelManager::instance()->Level(), 5);
  EXPECT_EQ(StoredLevel(), 5) << "and counted once";
  EXPECT_FALSE(offer()->bg->activeSelf());
}

// Two quick videos grant the offer before its close button is due: the close
// button stays away while the granted offer closes by itself, and the level
// advances once.
TEST_F(WinPanelTest, AnEarlyGrantKeepsTheCloseButtonAway) {
  seedInts.push_back({"Level ", 3});
  SeedRoster("0,", "1.");
  OpenLevel();
  sdk::AdSettings& ads = sdk::SdkSettings::Of(world()).ads;
  ads.video.seconds = 0.2;
  ads.load.seconds = 0.1;
  EndBattle(true, 0);
  CollectPlain();
  world().RunSeconds(2.0);
  StartRun();
  ReachBoard();
  WaitForVideo();
  EndBattle(true, 0);
  CollectPlain();
  ASSERT_TRUE(world().RunUntil([&] { return offer()->bg->activeSelf(); }, 3.0));
  for (int v = 1; v <= 2; ++v) {
    Tap(offer()->AdButton->node());
    RunToVideoClosed();
    world().RunSeconds(0.15);  // the next video loads
  }
  ASSERT_EQ(offer()->countText->text(), "(2/2)");
  ASSERT_FALSE(offer()->normalButton->node()->activeSelf()) << "granted before the close button was due";
  bool closeShown = false;
  ASSERT_TRUE(world().RunUntil(
      [&] {
        closeShown |= offer()->normalButton->node()->activeSelf();
        return !offer()->bg->activeSelf();
      },
      4.0));
  EXPECT_FALSE(closeShown) << "no close button on a granted offer";
  world().RunSeconds(0.5);
  EXPECT_EQ(StoredLevel(), 5) << "one advance";
}

// ---------------------------------------------------------------- a lost battle

TEST_F(WinPanelTest, LossWithoutAVideoPaysTheBaseAndRetriesTheLevel) {
  seedInts.push_back({"Level ", 2});
  SeedRoster("0,", "1.");
  OpenLevel();
  const int coins = MCoin::Coin();
  EndBattle(false, 2);
  ASSERT_TRUE(Variant(2)->activeSelf());
  TapShown(win()->normalButton3.get());
  world().RunSeconds(1.2);
  EXPECT_EQ(MCoin::Coin(), coins + 120);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_TRUE(win()->waitStart->activeSelf());
}

TEST_F(WinPanelTest, RevivalBringsBothSidesBackAndReopensTheBoard) {
  seedInts.push_back({DinosaurCtr::kHighestLevelKey, 5});
  SeedRoster("2,", "2.");
  OpenLevel();
  WaitForVideo();
  Dinosaur* fallen = unitOn(0);
  fallen->isDied = true;
  fallen->_currentHp = 0.0f;
  const int coins = MCoin::Coin();
  EndBattle(false, 0);
  Tap(win()->btn3->node());
  const int m = WinPanel::CheckTargetMulCount(win()->ArrowAngle());
  RunToVideoClosed();
  EXPECT_FALSE(Variant(2)->activeSelf());
  EXPECT_FALSE(hub()->startFighting);
  world().RunSeconds(1.3);
  EXPECT_EQ(MCoin::Coin(), coins + 100 * m);
  EXPECT_FALSE(fallen->isDied);
  EXPECT_EQ(fallen->_currentHp, fallen->MaxHp);
  world().RunSeconds(0.6);
  ASSERT_EQ(hub()->allSelfDinosaur.size(), 3u) << "a free ground dinosaur joins the board";
  const Dinosaur* gift = hub()->allSelfDinosaur.back().get();
  EXPECT_FALSE(gift->isFireDragon);
  EXPECT_LT(gift->level, 5);
  EXPECT_TRUE(hub()->startSelect);
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Merge);
  EXPECT_TRUE(buy()->isShow);
  EXPECT_EQ(StoredLevel(), 0) << "the same level goes on";
}

// ---------------------------------------------------------------- arena results

struct ArenaCase {
  const char* name;
  bool win;
  bool video;
  int trophies;
  friend void PrintTo(const ArenaCase& c, std::ostream* os) { *os << c.name; }
};

class ArenaResultTest : public WinPanelTest, public ::testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaResultTest, PaysMovesTrophiesAndOpensTheRanking) {
  const ArenaCase& c = GetParam();
  SeedRoster("0,", "1.");
  OpenLevel();
  ScoreManager* scores = ScoreManager::Instance();
  ScoreRank* rank = ScoreRank::Instance();
  ASSERT_NE(scores, nullptr);
  ASSERT_NE(rank, nullptr);
  // The player's row in the ranking table, as the arena's first visit makes it.
  scores->playerData.Score = 100;
  scores->rankingList.push_back(scores->playerData);
  const int before = scores->playerData.Score;
  if (c.video) WaitForVideo();
  const int coins = MCoin::Coin();
  UI_Manager::levelAllCoinNum = 1;
  if (c.win) win()->ShowPvpWin();
  else win()->ShowPvpLose();
  world().Step();
  int paid = 110;
  if (c.video) {
    Tap((c.win ? win()->btn4 : win()->btn5)->node());
    paid = 110 * WinPanel::CheckTargetMulCount(win()->ArrowAngle());
    RunToVideoClosed();
  } else {
    TapShown((c.win ? win()->normalButton4 : win()->normalButton5).get());
  }
  EXPECT_FALSE(win()->isShow);
  EXPECT_EQ(scores->playerData.Score, std::max(0, before + c.trophies));
  EXPECT_TRUE(rank->isOpen);
  EXPECT_TRUE(hub()->allSelfDinosaur.empty()) << "the arena board is cleared";
  world().RunSeconds(2.0);
  EXPECT_EQ(MCoin::Coin(), coins + paid);
}

INSTANTIATE_TEST_SUITE_P(Results, ArenaResultTest,
                         ::testing::Values(ArenaCase{"WinWithoutVideo", true, false, 25},
                                           ArenaCase{"LossWithVideo", false, true, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
