// The lucky wheel: the draw's odds, where it stops, the prizes, the free
// spin's clock (its return after 10 minutes and after an arena win, the clock
// moved either way), the video spin's button, and the arena form's close.
#include <chrono>
#include <cmath>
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
};

struct OddsCase {
  const char* name;
  bool video;
  std::vector<int> weights;
};

class SegmentOdds : public LuckyWheel, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(SegmentOdds, FollowTheWeightsOfTheSpinKind) {
  LaunchWith(0);
  constexpr int kDraws = 20000;
  int hits[8] = {};
  for (int i = 0; i < kDraws; ++i) {
    const int s = Wheel()->DrawSegment(GetParam().video);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 8);
    ++hits[s];
  }
  for (int s = 0; s < 8; ++s)
    EXPECT_NEAR(100.0 * hits[s] / kDraws, GetParam().weights[static_cast<size_t>(s)], 1.2) << "segment " << s;
}

INSTANTIATE_TEST_SUITE_P(Wheel, SegmentOdds,
                         ::testing::Values(OddsCase{"free_spin", false, {34, 30, 20, 10, 2, 2, 1, 1}},
                                           OddsCase{"video_spin", true, {20, 20, 20, 10, 10, 10, 5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyWheel, EverySpinStopsInsideItsSegmentAfterMoreThanThreeTurnsAndPaysItsPrize) {
  LaunchWith(0, 9, 10);
  MakeShopPages(2, 0);
  OpenWheel();
  for (int spin = 0; spin < 6; ++spin) {
    const int coins = Coins();
    const int stashBefore = static_cast<int>(Prefs::GetString("rangeRewardsDictKey", "").size());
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
    const float turned = RunTurn();
    EXPECT_GT(turned, 3.0f * 360.0f);
    EXPECT_TRUE(InSegment(WheelZ(), segment)) << "segment " << segment << " stopped at " << WheelZ();
    EXPECT_TRUE(Wheel()->closeButton->interactable);
    world().RunSeconds(1.7);  // the prize half a second after the stop, coins credited on landing
    if (segment <= 3) {
      EXPECT_EQ(Coins(), coins + Spin::CoinPrize(segment)) << "segment " << segment;
    } else if (segment < 7 || !Wheel()->isSkinRewardLeft) {
      EXPECT_NE(static_cast<int>(Prefs::GetString("rangeRewardsDictKey", "").size()), stashBefore);
    }
  }
}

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
  const int errors = Log::Count(LogLevel::Error);
  Wheel()->dinosaurReward4 = nullptr;  // "FlyDinosaur"2 did not load
  Wheel()->GetReward(4);
  world().RunSeconds(1.2);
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
  const auto stoppedAt = std::chrono::floor<std::chrono::seconds>(CountDown::Now());
  EXPECT_EQ(Prefs::GetString("LeftTimer"), CountDown::DeadlineText(stoppedAt + std::chrono::minutes(10)))
      << "ten minutes from the stop";
  world().Step();
  EXPECT_FALSE(FreeSpinAvailable());
  EXPECT_EQ(Wheel()->leftTimeText->text(), "9:59");
  const std::string deadline = Prefs::GetString("LeftTimer");
  ManualClock* clock = world().manualClock();
  clock->ShiftWall(SecondsToDeadline() + 0.5);
  world().Step();
  EXPECT_FALSE(FreeSpinAvailable()) << "half a second past the deadline reads 0:0";
  EXPECT_EQ(Wheel()->leftTimeText->text(), "0:0");
  clock->ShiftWall(0.5);
  world().Step();
  EXPECT_TRUE(FreeSpinAvailable());
  RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetString("LeftTimer"), deadline) << "the deadline of the free spin was flushed at once";
}

struct ClockCase {
  const char* name;
  double shiftSeconds;  // the wall clock moved after the free spin
  bool availableAtOnce;
};

class FreeSpinClock : public LuckyWheel, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FreeSpinClock, MovedForwardGivesTheSpinAndMovedBackNeverWaitsLongerThanTenMinutes) {
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  Tap(Free()->node());
  RunTurn();
  world().RunSeconds(1.0);
  Tap(Wheel()->closeButton->node());
  world().RunSeconds(0.6);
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
  extraSetup = [](World& w) { w.prefs().SetString("LeftTimer", "26/12/2026 7:00 PM"); };
  const int warnings = Log::Count(LogLevel::Warning);
  LaunchWith(0);
  EXPECT_GT(Log::Count(LogLevel::Warning), warnings);
  EXPECT_TRUE(CountDown::ParseDeadlineText(Prefs::GetString("LeftTimer")).has_value());
  OpenWheel();
  EXPECT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 1.5));
}

TEST_F(LuckyWheel, AnArenaWinMakesTheNormalFreeSpinAvailableAgain) {
  LaunchWith(0);
  OpenWheel();
  ASSERT_TRUE(world().RunUntil([&] { return FreeSpinAvailable(); }, 2.0));
  Tap(Free()->node());
  RunTurn();
  world().RunSeconds(1.0);
  Tap(Wheel()->closeButton->node());
  world().RunSeconds(0.6);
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
  const int spins = Spin::spinNum;
  Tap(Video()->node());
  EXPECT_EQ(Spin::spinNum, spins + 1);
  ASSERT_TRUE(world().RunUntil([&] { return Wheel()->isTurning; }, 3.0));
  EXPECT_FALSE(Video()->interactable) << "no video spin while it turns";
  // Taps while it turns: the free one counts but starts nothing, the video one does not count.
  Wheel()->OnClickTurn();
  Wheel()->OnClickVideo();
  EXPECT_EQ(Spin::spinNum, spins + 2);
  RunTurn();
  world().RunSeconds(0.2);
  EXPECT_FALSE(Video()->interactable) << "the next video failed to load";
  const auto spinEvents = Events("spin");
  ASSERT_FALSE(spinEvents.empty());
  EXPECT_EQ(spinEvents.back()["properties"].value("spin_type", false), true);
  EXPECT_EQ(Prefs::GetInt("spinNum", 0), spins + 1) << "the refused free tap reaches the store with the next spin";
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

struct Refusal {
  const char* name;
  bool startPanelBusy, paused;
};

class NormalFormRefused : public LuckyWheel, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NormalFormRefused, WhileTheStartPanelForbidsItOrTheGameIsPaused) {
  LaunchWith(0);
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

}  // namespace
