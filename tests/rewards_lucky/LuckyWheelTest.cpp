// The lucky wheel: the draw's odds, where it stops, the prizes, the free
// spin's clock (its return after 10 minutes and after an arena win, the clock
// moved either way), the video spin's button, and the arena form's close.
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include "arena/PVPPanel.h"
#include "foundation/CountDown.h"
#include "foundation/GameSettings.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "sdk/AdMediation.h"
#include "runner/LevelUpControl.h"
#include "tests/rewards_lucky/LuckyTest.h"

using namespace eng;
using Vorn::CountDown;

namespace {

constexpr double kDay = 86400.0;

class LuckyWheel : public LuckyTest {
 protected:
  Button* Free() { return Wheel()->normalButton.get(); }
  Button* Video() { return Wheel()->videoButton.get(); }
  float WheelZ() {
    float z = std::fmod(Wheel()->turntable->localEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
  }
  void OpenWheel() {
    Tap(Find("WheelButton"));
    world().RunSeconds(0.5);
    ASSERT_TRUE(Wheel()->isUsing);
  }
  // From a fresh launch: the wheel opened, its free spin taken, the wheel closed again.
  void SpinFreeAndClose() {
    LaunchWith(0);
    ASSERT_NO_FATAL_FAILURE(OpenWheel());
    ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
    Tap(Free()->node());
    RunTurn();
    world().RunSeconds(1.0);
    Tap(Wheel()->closeButton->node());
    world().RunSeconds(0.6);
  }
  // Runs until the wheel stops; returns the whole angle it turned.
  float RunTurn() {
    float turned = 0.0f, last = WheelZ();
    world().Step();
    while (Wheel()->isTurning) {
      const float z = WheelZ();
      float d = z - last;
      if (d < -180.0f) d += 360.0f;
      turned += d;
      last = z;
      world().Step();
    }
    float d = WheelZ() - last;
    if (d < -180.0f) d += 360.0f;
    return turned + d;
  }
  // Seconds from now to the stored deadline (negative once passed).
  double SecondsToDeadline() {
    auto t = CountDown::ParseDeadlineText(Prefs::GetString("LeftTimer"));
    EXPECT_TRUE(t.has_value());
    return t ? std::chrono::duration<double>(*t - CountDown::Now()).count() : 0.0;
  }
  static bool InRange(float z, std::pair<float, float> r) { return z >= r.first - 0.01f && z <= r.second + 0.01f; }
  static bool InSegment(float z, int segment) {
    if (segment == 1) return InRange(z, {333.0f, 360.0f}) || InRange(z, {0.0f, 18.0f});
    static const float from[8] = {288, 333, 18, 62, 107, 153, 198, 243}, to[8] = {333, 360, 62, 107, 153, 198, 243, 288};
    return InRange(z, {from[segment], to[segment]});
  }
  bool FreeSpinAvailable() {
    return Wheel()->isActive && Free()->interactable && Shown(Wheel()->normalObj.get()) &&
           !Shown(Wheel()->countDownObj.get());
  }
  bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

  // What a prize changes, read before a spin and checked after it.
  struct PrizeWatch {
    int segment = -1;
    int coins = 0;
    int level = -1;         // the dinosaur the segment gives; -1: none
    int stashed = 0;        // flying dinosaurs of that level in the stash
    Skin* skin = nullptr;   // the skin segment 7 gives, or none
  };
  PrizeWatch Watch(int segment) {
    PrizeWatch w;
    w.segment = segment;
    w.coins = Coins();
    const RewardDinosaurRecord* d = nullptr;
    if (segment == 4) d = Wheel()->dinosaurReward4.get();
    if (segment == 5) d = Wheel()->dinosaurReward5.get();
    if (segment == 6 || (segment == 7 && !Wheel()->isSkinRewardLeft)) d = Wheel()->dinosaurReward.get();
    if (segment == 7 && Wheel()->isSkinRewardLeft) w.skin = Wheel()->skinReward.get();
    if (d) {
      w.level = d->level;
      w.stashed = BuyDinosaur::Instance()->rangeRewardsDict.Count(d->level);
    }
    return w;
  }
  // The prize of the watched segment was paid (coins landed, the dinosaur stashed, the skin owned).
  void ExpectPaid(const PrizeWatch& w) {
    if (w.segment <= 3) {
      EXPECT_EQ(Coins(), w.coins + Spin::CoinPrize(w.segment)) << "segment " << w.segment;
    } else if (w.skin) {
      EXPECT_TRUE(w.skin->owned()) << "segment 7 grants its skin";
      EXPECT_EQ(Coins(), w.coins);
    } else {
      ASSERT_GE(w.level, 0) << "segment " << w.segment << " shows a dinosaur";
      EXPECT_EQ(BuyDinosaur::Instance()->rangeRewardsDict.Count(w.level), w.stashed + 1)
          << "segment " << w.segment << " stashes its level-" << w.level << " dinosaur";
    }
  }
};

// The weights are percentages for segments 0 to 7 and add up to 100 in both cases. The test
// indexes eight of them without a check, so a new case needs exactly eight.
struct OddsCase {
  const char* name;
  bool video;
  std::vector<int> weights;
};

class SegmentOdds : public LuckyWheel, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(SegmentOdds, FollowTheWeightsOfTheSpinKind) {
  LaunchWith(0);
  // With 20000 draws the share of a 34 percent segment has a standard deviation of about 0.33
  // points, so the tolerance of 1.2 below is more than three deviations wide. Fewer draws would
  // need a wider tolerance to keep chance failures rare.
  constexpr int kDraws = 20000;
  int hits[8] = {};
  for (int i = 0; i < kDraws; ++i) {
    const int s = Wheel()->DrawSegment(GetParam().video);
    // The bounds are asserted before the result is used as an index, so a bad draw ends the test
    // instead of writing outside hits.
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 8);
    ++hits[s];
  }
  // Counts are turned into percent before the comparison: 6800 hits of 20000 are 34.0.
  for (int s = 0; s < 8; ++s)
    EXPECT_NEAR(100.0 * hits[s] / kDraws, GetParam().weights[static_cast<size_t>(s)], 1.2) << "segment " << s;
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wheel, SegmentOdds,
                         ::testing::Values(OddsCase{"free_spin", false, {34, 30, 20, 10, 2, 2, 1, 1}},
                                           OddsCase{"video_spin", true, {20, 20, 20, 10, 10, 10, 5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheel, EverySpinStopsInsideItsSegmentAfterMoreThanThreeTurnsAndPaysItsPrize) {
  LaunchWith(0, 9, 10);
  MakeShopPages(2, 0);
  OpenWheel();
  for (int spin = 0; spin < 6; ++spin) {
    if (spin == 0) {
      ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0)) << "first launch: the free spin is due";
      Tap(Free()->node());
    } else {
      ASSERT_TRUE(world().RunUntil([&] { return Video()->interactable; }, 3.0));
      Tap(Video()->node());
      ASSERT_TRUE(world().RunUntil([&] { return Wheel()->isTurning; }, 3.0)) << "the spin starts when the video closes";
    }
    ASSERT_TRUE(Wheel()->isTurning);
    EXPECT_FALSE(Wheel()->closeButton->interactable) << "no close while it turns";
    const int segment = Wheel()->rewardIndex;
    const PrizeWatch prize = Watch(segment);
    const float turned = RunTurn();
    EXPECT_GT(turned, 3.0f * 360.0f);
    EXPECT_TRUE(InSegment(WheelZ(), segment)) << "segment " << segment << " stopped at " << WheelZ();
    EXPECT_TRUE(Wheel()->closeButton->interactable);
    world().RunSeconds(1.7);  // the prize half a second after the stop, coins credited on landing
    ExpectPaid(prize);
  }
}

// Every segment pays what it shows, segment 7 its skin while one is left and
// its dinosaur once none is: the free spin's odds all on one segment.
struct SegmentCase {
  const char* name;
  int segment;
  int skinsLeft;  // common skins not owned yet
  friend void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }
};

class SegmentPrize : public LuckyWheel, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentPrize, IsPaidAfterTheStop) {
  const SegmentCase c = GetParam();
  LaunchWith(0, 9, 10);
  MakeShopPages(c.skinsLeft, 0);
  OpenWheel();
  std::vector<int> odds(Spin::kSegmentCount, 0);
  odds[static_cast<size_t>(c.segment)] = 200;  // every roll of 1..100 lands here
  Wheel()->freeRewardsProbability = odds;
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  ASSERT_EQ(Wheel()->isSkinRewardLeft, c.skinsLeft > 0);
  const PrizeWatch prize = Watch(c.segment);
  Tap(Free()->node());
  ASSERT_EQ(Wheel()->rewardIndex, c.segment);
  RunTurn();
  EXPECT_TRUE(InSegment(WheelZ(), c.segment));
  world().RunSeconds(1.7);
  ExpectPaid(prize);
}

INSTANTIATE_TEST_SUITE_P(Wheel, SegmentPrize,
                         ::testing::Values(SegmentCase{"coins_0", 0, 1}, SegmentCase{"coins_3", 3, 1},
                                           SegmentCase{"dinosaur_4", 4, 1}, SegmentCase{"dinosaur_5", 5, 1},
                                           SegmentCase{"dinosaur_6", 6, 1}, SegmentCase{"skin_7", 7, 1},
                                           SegmentCase{"dinosaur_7_no_skin_left", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four coin amounts belong to segments 0 to 3. The last three numbers are the dinosaur levels
// expected for the fractions 0.2, 0.4 and 0.65 of the player's level.
struct PrizeCase {
  const char* name;
  int storedLevel;
  int coins[4];
  int fly02, fly04, fly065;
};

class WheelPrizes : public LuckyWheel, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(WheelPrizes, FollowTheDisplayedLevelWithinSafeBounds) {
  const PrizeCase c = GetParam();
  LaunchWith(0, 4, c.storedLevel);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(Spin::CoinPrize(s), c.coins[s]) << "segment " << s;
  EXPECT_EQ(Spin::RandomDinosaurReward(0.2f)->level, c.fly02);
  EXPECT_EQ(Spin::RandomDinosaurReward(0.4f)->level, c.fly04);
  EXPECT_EQ(Spin::RandomDinosaurReward(0.65f)->level, c.fly065);
  EXPECT_TRUE(Spin::RandomDinosaurReward(0.65f)->isFireDragon);
}

// For a level L the coins are 30 + 10L, 50 + 15L, 100 + 20L and 200 + 25L, so level 7 gives 100,
// 155, 240 and 375. Fractions of level 7 are 1.4, 2.8 and 4.55, and the expected levels 1, 2 and 5
// show the first two cut down and the last taken up. A negative level counts as 1. The huge one
// counts as 10000000 for the coins, which keeps them inside an int, and dinosaur levels end at 14.
INSTANTIATE_TEST_SUITE_P(
    Wheel, WheelPrizes,
    ::testing::Values(PrizeCase{"level_1", 1, {40, 65, 120, 225}, 0, 0, 1},
                      PrizeCase{"level_7", 7, {100, 155, 240, 375}, 1, 2, 5},
                      PrizeCase{"level_10", 10, {130, 200, 300, 450}, 2, 4, 7},
                      PrizeCase{"level_20", 20, {230, 350, 500, 700}, 4, 8, 13},
                      PrizeCase{"past_the_flying_kinds", 100, {1030, 1550, 2100, 2700}, 14, 14, 14},
                      PrizeCase{"negative_stored_level", -5, {40, 65, 120, 225}, 0, 0, 1},
                      PrizeCase{"huge_stored_level", 2000000000, {100000030, 150000050, 200000100, 250000200}, 14, 14, 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheel, AMissingDinosaurTemplatePaysCoinsInstead) {
  LaunchWith(0, 4, 10);
  OpenWheel();
  const int coins = Coins();
  // The log counters run on from whatever was logged before, so the test compares with this
  // starting value and not with zero.
  const int errors = Log::Count(LogLevel::Error);
  Wheel()->dinosaurReward4 = nullptr;  // "FlyDinosaur"2 did not load
  // Called directly with segment 4, because a real spin would draw its segment at random.
  Wheel()->GetReward(4);
  world().RunSeconds(1.2);
  // The replacement is the prize of segment 3, the largest of the coin prizes: 450 at level 10.
  EXPECT_EQ(Coins(), coins + Spin::CoinPrize(3));
  EXPECT_GT(Log::Count(LogLevel::Error), errors);
}

TEST_F(LuckyWheel, TheFreeSpinReturnsOneWholeSecondAfterItsTenMinutes) {
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  Tap(Free()->node());
  EXPECT_FALSE(Free()->interactable);
  RunTurn();
  // The stored text has a resolution of whole seconds, so the stop time is floored before ten
  // minutes are added. Otherwise the two texts could differ by the fraction.
  const auto stoppedAt = std::chrono::floor<std::chrono::seconds>(CountDown::Now());
  EXPECT_EQ(Prefs::GetString("LeftTimer"), CountDown::DeadlineText(stoppedAt + std::chrono::minutes(10)))
      << "ten minutes from the stop";
  world().Step();
  EXPECT_FALSE(FreeSpinAvailable());
  // One frame after the stop slightly less than ten minutes remain, and the display cuts the
  // fraction off. It also writes seconds without a leading zero, hence the "0:0" further down.
  EXPECT_EQ(Wheel()->leftTimeText->text(), "9:59");
  // Kept for the comparison after the crash at the end.
  const std::string deadline = Prefs::GetString("LeftTimer");
  ManualClock* clock = world().manualClock();
  // Moves the wall clock without running ten minutes of frames. The shift is taken from the stored
  // deadline, so it lands half a second behind it whatever fraction of a second the stop had.
  clock->ShiftWall(SecondsToDeadline() + 0.5);
  world().Step();
  EXPECT_FALSE(FreeSpinAvailable()) << "half a second past the deadline reads 0:0";
  EXPECT_EQ(Wheel()->leftTimeText->text(), "0:0");
  // Together with the first half this makes a whole second past the deadline, the point at which
  // the spin comes back.
  clock->ShiftWall(0.5);
  world().Step();
  EXPECT_TRUE(FreeSpinAvailable());
  RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetString("LeftTimer"), deadline) << "the deadline of the free spin was flushed at once";
}

// What the player sees of the free-spin button: greyed while it waits, live once it is back.
TEST_F(LuckyWheel, TheSpentFreeSpinButtonLooksDisabledUntilItReturns) {
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  auto* look = Free()->node()->GetComponent<Image>();
  ASSERT_TRUE(look);
  const ColorBlock& tints = Free()->colors;
  world().Step();
  EXPECT_EQ(look->drawnColor(), look->color() * tints.normalColor) << "a free spin to take looks live";
  Tap(Free()->node());
  RunTurn();
  world().RunSeconds(1.0);
  ASSERT_TRUE(Shown(Free()->node())) << "the button stays on the wheel while the spin waits";
  EXPECT_EQ(look->drawnColor(), look->color() * tints.disabledColor) << "a spent free spin looks live";
  world().manualClock()->ShiftWall(SecondsToDeadline() + 1.0);
  world().RunSeconds(0.5);
  ASSERT_TRUE(FreeSpinAvailable());
  EXPECT_EQ(look->drawnColor(), look->color() * tints.normalColor);
}

struct ClockCase {
  const char* name;
  double shiftSeconds;  // the wall clock moved after the free spin
  bool availableAtOnce;
};

class FreeSpinClock : public LuckyWheel, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FreeSpinClock, MovedForwardGivesTheSpinAndMovedBackNeverWaitsLongerThanTenMinutes) {
  ASSERT_NO_FATAL_FAILURE(SpinFreeAndClose());
  ASSERT_FALSE(Wheel()->isUsing);
  world().manualClock()->ShiftWall(GetParam().shiftSeconds);
  OpenWheel();
  world().Step();
  EXPECT_EQ(FreeSpinAvailable(), GetParam().availableAtOnce);
  EXPECT_LE(SecondsToDeadline(), 600.0) << "the deadline is never further off than one wait";
  world().manualClock()->ShiftWall(601.0);
  world().Step();
  EXPECT_TRUE(FreeSpinAvailable());
}

INSTANTIATE_TEST_SUITE_P(Wheel, FreeSpinClock,
                         ::testing::Values(ClockCase{"a_day_forward", kDay, true},
                                           ClockCase{"a_day_back", -kDay, false},
                                           ClockCase{"five_minutes_later", 300.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheel, ADeadlineThatDoesNotReadIsDueNowAndRewritten) {
  // Has to be set before LaunchWith, so that the game finds the unreadable text when it first
  // reads the deadline.
  extraSetup = [](World& w) { w.prefs().SetString("LeftTimer", "26/12/2026 7:00 PM"); };
  const int warnings = Log::Count(LogLevel::Warning);
  LaunchWith(0);
  EXPECT_GT(Log::Count(LogLevel::Warning), warnings);
  // Checked before the wheel is opened: the launch itself replaces the text.
  EXPECT_TRUE(CountDown::ParseDeadlineText(Prefs::GetString("LeftTimer")).has_value());
  OpenWheel();
  EXPECT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 1.5));
}

TEST_F(LuckyWheel, AnArenaWinMakesTheNormalFreeSpinAvailableAgain) {
  ASSERT_NO_FATAL_FAILURE(SpinFreeAndClose());
  ASSERT_GT(SecondsToDeadline(), 590.0);
  Wheel()->WinTriggerShow();  // the battle's call after an arena win
  world().RunSeconds(0.5);
  EXPECT_LE(SecondsToDeadline(), 0.0);
  EXPECT_TRUE(Wheel()->isPk);
  EXPECT_NEAR(PVPPanel::Instance()->canvasGroup->alpha, 0.0f, 1e-3f) << "the arena display steps aside";
  Tap(Wheel()->closeButton->node());
  world().RunSeconds(0.6);
  OpenWheel();
  EXPECT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 1.5));
}

TEST_F(LuckyWheel, TheVideoButtonWorksOnlyWithAVideoAndAStillWheel) {
  extraSetup = [](World& w) {
    auto& ads = sdk::SdkSettings::Of(w).ads;
    ads.loads = {sdk::VideoLoad{}, sdk::VideoLoad{false}};  // the second load fails
  };
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return Video()->interactable; }, 2.0));
  // The counter may hold earlier spins, so the test works with differences.
  const int spins = Spin::spinNum;
  Tap(Video()->node());
  EXPECT_EQ(Spin::spinNum, spins + 1);
  ASSERT_TRUE(world().RunUntil([&] { return Wheel()->isTurning; }, 3.0));
  EXPECT_FALSE(Video()->interactable) << "no video spin while it turns";
  // Taps while it turns: the free one counts but starts nothing, the video one does not count.
  Wheel()->OnClickTurn();
  Wheel()->OnClickVideo();
  // One for the video spin and one for the free tap. Both handlers are called directly because the
  // buttons themselves refuse taps during a turn.
  EXPECT_EQ(Spin::spinNum, spins + 2);
  RunTurn();
  world().RunSeconds(0.2);
  EXPECT_FALSE(Video()->interactable) << "the next video failed to load";
  const auto spinEvents = Events("spin");
  ASSERT_FALSE(spinEvents.empty());
  // The fallback is false, so an event without the property fails as well.
  EXPECT_EQ(spinEvents.back()["properties"].value("spin_type", false), true);
  EXPECT_EQ(Prefs::GetInt("spinNum", 0), spins + 1) << "the refused free tap reaches the store with the next spin";
}

// A free-spin tap while a video spin's video plays starts nothing: the video's
// spin turns when its video closes and pays, and the free spin is still there
// afterwards, with its ten minutes stored when it is used.
TEST_F(LuckyWheel, AFreeTapWhileAVideoSpinPlaysKeepsBothSpins) {
  extraSetup = [](World& w) { sdk::SdkSettings::Of(w).ads.video.seconds = 2.0; };
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable() && Video()->interactable; }, 3.0));
  Tap(Video()->node());
  world().RunSeconds(0.5);  // the video plays
  EXPECT_FALSE(Free()->interactable) << "no free spin while a video spin waits";
  EXPECT_FALSE(Video()->interactable) << "nor a second video spin";
  Tap(Free()->node());
  EXPECT_FALSE(Wheel()->isTurning);
  ASSERT_TRUE(world().RunUntil([&] { return Wheel()->isTurning; }, 3.0)) << "the video spin turns when it closes";
  const int segment = Wheel()->rewardIndex;
  const int coins = Coins();
  RunTurn();
  world().RunSeconds(1.7);
  if (segment <= 3) {
    EXPECT_EQ(Coins(), coins + Spin::CoinPrize(segment)) << "the video spin pays";
  }
  ASSERT_TRUE(FreeSpinAvailable()) << "the free spin is still there";
  Tap(Free()->node());
  ASSERT_TRUE(Wheel()->isTurning);
  RunTurn();
  EXPECT_GT(SecondsToDeadline(), 590.0) << "the free spin's ten minutes are stored";
}

// A video spin whose video does not show gives the free spin back at once.
TEST_F(LuckyWheel, AVideoSpinWhoseVideoFailsGivesTheFreeSpinBack) {
  extraSetup = [](World& w) {
    sdk::SdkSettings::Of(w).ads.shows = {sdk::VideoShow{sdk::VideoOutcome::FailToShow, 1.0, std::nullopt}};
  };
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable() && Video()->interactable; }, 3.0));
  Tap(Video()->node());
  world().RunSeconds(0.3);
  EXPECT_FALSE(Wheel()->isTurning);
  ASSERT_TRUE(FreeSpinAvailable());
  Tap(Free()->node());
  EXPECT_TRUE(Wheel()->isTurning);
}

struct ArenaClose {
  const char* name;
  bool byButton;
};

class ArenaForm : public LuckyWheel, public ::testing::WithParamInterface<ArenaClose> {};

TEST_P(ArenaForm, ClosesOnceWhicheverWayAndHandsBackToTheArena) {
  LaunchWith(0);
  LevelUpControl::instance()->node()->SetActive(false);  // the arena has taken the screen
  int homeReturns = 0;
  UI_Manager::OnCloseUI.Subscribe([&] { ++homeReturns; }, this);
  Wheel()->WinTriggerShow();
  world().RunSeconds(0.5);
  ASSERT_TRUE(Shown(Wheel()->winSpinBtn->node()));
  EXPECT_FALSE(Shown(Wheel()->normalButton->node()));
  ASSERT_TRUE(world().RunUntil([&] { return sdk::AdMediation::Of(world()).IsRewardedVideoAvailable(); }, 2.0));
  Tap(Wheel()->winvideoButton->node());
  ASSERT_TRUE(world().RunUntil([&] { return Wheel()->isTurning; }, 3.0));
  EXPECT_FALSE(Wheel()->winvideoButton->interactable) << "one video spin per opening";
  RunTurn();
  if (GetParam().byButton) {
    world().RunSeconds(1.0);
    Tap(Wheel()->closeButton->node());
  }
  bool startPanelSeen = false;
  for (int f = 0; f < 60 * 5; ++f) {
    world().Step();
    startPanelSeen |= LevelUpControl::instance()->node()->activeSelf();
  }
  EXPECT_FALSE(startPanelSeen) << "the start panel never shows in the arena";
  EXPECT_EQ(homeReturns, 0) << "the home screen's controls stay away";
  EXPECT_FALSE(Wheel()->isUsing);
  EXPECT_FALSE(Shown(Wheel()->parent.get()));
  EXPECT_FALSE(Shown(Wheel()->coinOb.get()));
  EXPECT_NEAR(PVPPanel::Instance()->canvasGroup->alpha, 1.0f, 1e-3f) << "the arena display is back (its win panel follows)";
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
}

INSTANTIATE_TEST_SUITE_P(Wheel, ArenaForm,
                         ::testing::Values(ArenaClose{"close_button_first", true}, ArenaClose{"by_itself_after_3s", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arena form's spin: its prize is stored as the wheel stops, not left to a later flush.
TEST_F(LuckyWheel, TheArenaWheelsPrizeIsKeptThroughAKill) {
  LaunchWith(0, 9, 10);
  MakeShopPages(2, 0);
  LevelUpControl::instance()->node()->SetActive(false);  // the arena has taken the screen
  Wheel()->WinTriggerShow();
  world().RunSeconds(0.5);
  const int coins = Coins();
  const std::string stash = Prefs::GetString("rangeRewardsDictKey", "");
  ASSERT_TRUE(Shown(Wheel()->winSpinBtn->node()));
  Tap(Wheel()->winSpinBtn->node());
  ASSERT_TRUE(Wheel()->isTurning);
  const int segment = Wheel()->rewardIndex;
  RunTurn();
  world().RunSeconds(2.0);  // the prize shown, its coins landed
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  if (segment <= 3) {
    EXPECT_EQ(Coins(), coins + Spin::CoinPrize(segment)) << "segment " << segment;
  } else {
    EXPECT_TRUE(Prefs::GetString("rangeRewardsDictKey", "") != stash ||
                Prefs::GetInt("isGet100", 0) + Prefs::GetInt("isGet101", 0) > 0)
        << "segment " << segment;
  }
}

struct Refusal {
  const char* name;
  bool startPanelBusy, paused;
};

class NormalFormRefused : public LuckyWheel, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NormalFormRefused, WhileTheStartPanelForbidsItOrTheGameIsPaused) {
  LaunchWith(0);
  // The case says busy, the panel says whether it can move, hence the negation.
  LevelUpControl::instance()->canMove = !GetParam().startPanelBusy;
  if (GetParam().paused) Tap(Find("SettingsButton"));
  Wheel()->Show();  // the home button's click (the settings menu covers the button itself)
  world().RunSeconds(0.5);
  EXPECT_FALSE(Wheel()->isUsing);
  EXPECT_FALSE(Shown(Wheel()->parent.get()));
}

INSTANTIATE_TEST_SUITE_P(Wheel, NormalFormRefused,
                         ::testing::Values(Refusal{"start_panel_busy", true, false}, Refusal{"paused", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheel, AnArenaFormAskedForDuringAPauseOpensWhenThePauseEnds) {
  LaunchWith(0);
  Tap(Find("SettingsButton"));
  ASSERT_TRUE(GameSettings::instance()->isPause);
  Wheel()->WinTriggerShow();
  world().RunSeconds(0.3);
  EXPECT_FALSE(Wheel()->isUsing);
  // Nothing asks for the wheel again after this tap: the request made during the pause has been
  // kept and is carried out when it ends.
  Tap(Find("CloseButton"));
  world().RunSeconds(0.5);
  EXPECT_TRUE(Wheel()->isUsing);
  EXPECT_TRUE(Wheel()->isPk) << "the arena's result still follows the wheel";
}

TEST_F(LuckyWheel, OpeningTheNormalFormHidesTheRedDotAndTheHomeControls) {
  LaunchWith(0);
  Wheel()->redPoint->SetActive(true);
  int away = 0;
  UI_Manager::OnOpenUI.Subscribe([&] { ++away; }, this);
  const float home = Wheel()->showButton->node()->GetComponent<RectTransform>()->anchoredPosition().x;
  OpenWheel();
  EXPECT_FALSE(Wheel()->redPoint->activeSelf());
  EXPECT_EQ(away, 1);
  EXPECT_FALSE(LevelUpControl::instance()->node()->activeSelf());
  world().RunSeconds(0.6);
  // The button stands on the left: it slides off the left edge and comes back to its own place.
  RectTransform* button = Wheel()->showButton->node()->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, home - Spin::kButtonAwayX);
  EXPECT_LT(button->screenRect().max().x, 0.0f) << "off the screen";
  Tap(Wheel()->closeButton->node());
  world().RunSeconds(1.0);
  EXPECT_TRUE(LevelUpControl::instance()->node()->activeSelf());
  EXPECT_FLOAT_EQ(button->anchoredPosition().x, home);
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
}

// ---------------------------------------------------------------- a kill after the free spin

struct SpinKillCase {
  const char* name;
  double afterStop;  // seconds from the stop to the kill
};

class FreeSpinKill : public LuckyWheel, public ::testing::WithParamInterface<SpinKillCase> {};

// The spin and its prize are kept or lost together.
TEST_P(FreeSpinKill, KeepsTheSpentSpinAndItsPrizeTogether) {
  LaunchWith(0, 9, 10);
  MakeShopPages(2, 0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  const int coins = Coins();
  const std::string stash = Prefs::GetString("rangeRewardsDictKey", "");
  Tap(Free()->node());
  const int segment = Wheel()->rewardIndex;
  RunTurn();
  world().RunSeconds(GetParam().afterStop);
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  const bool spent = Prefs::HasKey("LeftTimer");
  const bool paid = segment <= 3 ? Coins() == coins + Spin::CoinPrize(segment)
                                 : Prefs::GetString("rangeRewardsDictKey", "") != stash ||
                                       Prefs::GetInt("isGet100", 0) + Prefs::GetInt("isGet101", 0) > 0;
  EXPECT_EQ(paid, spent) << "segment " << segment << ": the spin " << (spent ? "is" : "is not") << " spent";
  if (!spent) {
    EXPECT_EQ(Coins(), coins);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, FreeSpinKill,
                         ::testing::Values(SpinKillCase{"at_the_stop", 0.0}, SpinKillCase{"prize_shown", 0.8},
                                          SpinKillCase{"coins_landed", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
