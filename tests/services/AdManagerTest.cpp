// The rewarded-video facade in the real game scene, with the ad mediation's
// outcomes scripted through its settings: the one pending reward, the close
// steps, the availability poll in game time, and the ad analytics events.
// No offering panel exists yet, so the tests ask for videos the way a panel
// does, through AdManager::Instance().
#include <ostream>
#include <string>
#include <vector>

#include "sdk/AdMediation.h"
#include "services/AdManager.h"
#include "services/IronSourceAdManager.h"
#include "tests/foundation/ShellTest.h"

using namespace eng;

namespace {

// Drives the rewarded-video facade through full launches of the game and judges it by the events
// it logs. Scripted shows and loads have to be in place before the launch, because the beforeBoot
// hook copies them into the settings of the new world. A typical test then calls Ready to launch
// and wait for a video, ShowReward to start it and RunToClose to play it out. After that it reads
// the reward counters, the facade's state and the logged events. Derived fixtures and some tests
// install their own hook in place of the one from SetUp.
class AdManagerTest : public ShellTest {
 protected:
  // Launches to the game scene and waits until a video is ready.
  AdManager& Ready() {
    LaunchToGame();
    AdManager* ads = AdManager::Instance();
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a reference.
    EXPECT_NE(ads, nullptr);
    EXPECT_TRUE(world().RunUntil([&] { return ads->isRewardedAvailable(); }, 10.0));
    return *ads;
  }
  // Only stores the list. It reaches the mediation when the world boots, so call it before Ready.
  void Script(std::vector<sdk::VideoShow> shows) { pending_ = std::move(shows); }
  // Runs until the mediation itself has the next video (the facade's flag waits for its poll).
  bool RunToNextVideo(double maxSeconds = 12.0) {
    return world().RunUntil([&] { return sdk::AdMediation::Of(world()).IsRewardedVideoAvailable(); }, maxSeconds);
  }
  void SetUp() override {
    // Captures this and reads pending_ at boot, so a Script call made after SetUp still counts. A
    // test that assigns beforeBoot itself replaces this hook, and Script then has no effect.
    beforeBoot = [this](World& w) { sdk::SdkSettings::Of(w).ads.shows = pending_; };
  }
  // Runs until the mediation reports the video closed (or the time is up).
  bool RunToClose(double maxSeconds = 5.0) {
    // Counts the closes so far, so that an earlier video's event cannot end the wait. With one
    // close already logged, it waits for the second.
    const size_t before = Events("ad_close").size();
    return world().RunUntil([&] { return Events("ad_close").size() > before; }, maxSeconds);
  }
  nlohmann::ordered_json LastEvent(const std::string& name) {
    auto e = Events(name);
    // Without any such event the result is a null value, since back() on an empty list is
    // undefined.
    return e.empty() ? nlohmann::ordered_json() : e.back()["properties"];
  }

  std::vector<sdk::VideoShow> pending_;
};

// Sets only the outcome and the length; other fields, such as the click time, keep their defaults.
sdk::VideoShow Show(sdk::VideoOutcome o, double seconds = 1.0) {
  sdk::VideoShow s;
  s.outcome = o;
  s.seconds = seconds;
  return s;
}

}  // namespace

// ---------------------------------------------------------------- the pending reward

TEST_F(AdManagerTest, TheFacadeIsInTheGameSceneAndFindsTheFirstVideo) {
  LaunchToGame();
  ASSERT_NE(AdManager::Instance(), nullptr);
  EXPECT_NE(dynamic_cast<IronSourceAdManager*>(AdManager::Instance()), nullptr);
  // The mediation loaded its first video during the loading screen; the first frame's poll sees it.
  EXPECT_TRUE(AdManager::Instance()->isRewardedAvailable());
}

struct CloseCase {
  const char* name;
  sdk::VideoOutcome outcome;
  bool complete;  // "is_complete_play"
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because the fixture is already a gtest Test, and
// TestWithParam would add a second Test base.
class AdCloseTest : public AdManagerTest, public ::testing::WithParamInterface<CloseCase> {};

// The action runs once whether or not the video was watched to its end. The difference shows only
// in is_complete_play, so an early close still grants the reward.
TEST_P(AdCloseTest, ThePendingRewardRunsOnEveryClose) {
  Script({Show(GetParam().outcome)});
  AdManager& ads = Ready();
  int granted = 0;
  ads.ShowReward([&] { ++granted; }, "Ad_Spin", "spinPanel");
  EXPECT_EQ(granted, 0) << "nothing before the video closes";
  ASSERT_TRUE(RunToClose());
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(ads.hasPendingReward());
  EXPECT_FALSE(AdManager::_isCanReward);
  const auto close = LastEvent("ad_close");
  EXPECT_EQ(close["is_complete_play"], GetParam().complete);
  EXPECT_EQ(close["ad_app_name"], "NULL");
  EXPECT_EQ(close["current_page"], "spinPanel");
  EXPECT_EQ(close["ad_placement_name"], "Ad_Spin");
  // Watched for about the video's second of game time (a frame or two of delivery around it).
  EXPECT_NEAR(close["ad_play_duration"].get<double>(), 1.0, 0.1);
  const auto design = DesignEvents();
  // The show event's name ends in the placement given to ShowReward, here Ad_Spin. It may stand
  // anywhere in the list, while the completion event has to be the last one.
  EXPECT_NE(std::find(design.begin(), design.end(), "Im_ShowRewardedAd_Spin"), design.end());
  EXPECT_EQ(design.back(), "Im_RewardedComplete");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdCloseTest,
                         ::testing::Values(CloseCase{"WatchedToTheReward", sdk::VideoOutcome::Complete, true},
                                           CloseCase{"ClosedEarly", sdk::VideoOutcome::ClosedEarly, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is one slot for a pending request, so the second call overwrites both the action and the
// page that the close event reports.
TEST_F(AdManagerTest, ASecondRequestReplacesTheFirstAndRunsOnce) {
  AdManager& ads = Ready();
  std::vector<std::string> ran;
  ads.ShowReward([&] { ran.push_back("first"); }, "Ad_BuyMelee", "battlepanel");
  ads.ShowReward([&] { ran.push_back("second"); }, "Ad_Skin", "shoppage");
  ASSERT_TRUE(RunToClose());
  // Two more seconds, longer than a default video, so that a late or repeated run of either action
  // would show up in the list.
  world().RunSeconds(2.0);
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_EQ(LastEvent("ad_close")["current_page"], "shoppage");
}

TEST_F(AdManagerTest, AVideoThatFailsToShowGrantsNothingUntilReplaced) {
  Script({Show(sdk::VideoOutcome::FailToShow), Show(sdk::VideoOutcome::Complete)});
  AdManager& ads = Ready();
  std::vector<std::string> ran;
  ads.ShowReward([&] { ran.push_back("lost"); }, "OnRunnerRes", "runDieAndRevive", [&] { ran.push_back("not shown"); });
  world().RunSeconds(3.0);
  EXPECT_EQ(ran, std::vector<std::string>{"not shown"}) << "the requester hears that its video will not show";
  EXPECT_TRUE(ads.hasPendingReward()) << "it stays pending";
  EXPECT_TRUE(Events("ad_close").empty());
  ads.ShowReward([&] { ran.push_back("kept"); }, "Ad_AddKey", "lockBoxManager");
  ASSERT_TRUE(RunToClose());
  EXPECT_EQ(ran, (std::vector<std::string>{"not shown", "kept"}));
}

TEST_F(AdManagerTest, TheRewardReportOfOneVideoDoesNotCarryToTheNext) {
  Script({Show(sdk::VideoOutcome::Complete), Show(sdk::VideoOutcome::ClosedEarly)});
  AdManager& ads = Ready();
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(RunToClose());
  // The show used up the video, so the next one has to load first. This asks the mediation itself,
  // because the facade's flag may still be true from its last poll.
  ASSERT_TRUE(RunToNextVideo());
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(RunToClose());
  auto closes = Events("ad_close");
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0]["properties"]["is_complete_play"], true);
  // The first video set the reward mark and the second was closed early, so a mark left over from
  // the first would make this true.
  EXPECT_EQ(closes[1]["properties"]["is_complete_play"], false);
}

TEST_F(AdManagerTest, ARewardActionMayAskForTheNextVideo) {
  AdManager& ads = Ready();
  int second = 0;
  ads.ShowReward([&] { ads.ShowReward([&] { ++second; }, "Ad_Spin", "spinPanel"); }, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(RunToClose());
  EXPECT_TRUE(ads.hasPendingReward()) << "the action's own request is kept";
  EXPECT_EQ(second, 0) << "not granted by the close that asked for it";
  // The next video, once loaded and shown, grants the kept request once.
  ASSERT_TRUE(RunToNextVideo());
  sdk::AdMediation::Of(world()).ShowRewardedVideo();
  ASSERT_TRUE(RunToClose());
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(ads.hasPendingReward());
}

TEST_F(AdManagerTest, ACloseWithNothingPendingIsStillReported) {
  AdManager& ads = Ready();
  // A null action is allowed: there is nothing to run, but the design event and ad_close are still
  // sent.
  ads.ShowReward(nullptr, "Ad_NewDino", "DinosaurRewardPanel");
  ASSERT_TRUE(RunToClose());
  EXPECT_EQ(DesignEvents().back(), "Im_RewardedComplete");
  EXPECT_EQ(LastEvent("ad_close")["current_page"], "DinosaurRewardPanel");
}

TEST_F(AdManagerTest, TheInterstitialEntryOnlyRunsItsContinuation) {
  LaunchToGame();
  // Taken after the launch, which writes lines of its own, so that only lines caused by the two
  // calls would change the count.
  const size_t lines = LaunchLines().size();
  int ran = 0;
  AdManager::Instance()->ShowInter([&] { ++ran; }, "PVP");
  AdManager::Instance()->ShowInter(nullptr, "restartPanel");
  // No frame has run since the calls, so the continuation was run inside ShowInter itself. The
  // null one is accepted and skipped.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(LaunchLines().size(), lines) << "nothing is asked of the mediation";
}

// ---------------------------------------------------------------- game time

// The next video after the first takes long to load, so a poll after a show sees none.
class AdPollTest : public AdManagerTest {
 protected:
  void SetUp() override {
    beforeBoot = [](World& w) {
      auto& s = sdk::SdkSettings::Of(w).ads;
      // The list covers just the first load, with default values. Later loads use the standing
      // entry below and take 60 seconds, longer than these tests wait.
      s.loads = {sdk::VideoLoad{}};
      s.load.seconds = 60.0;
    };
  }
};

TEST_F(AdPollTest, TheFlagIsWhatTheLastPollSawEveryFiveSecondsOfGameTime) {
  AdManager& ads = Ready();
  // Right after a poll the flag holds for the whole interval, though the show took the video.
  ASSERT_TRUE(world().RunUntil([&] { return ads._checkAdsAvailableTimer > 4.9f; }, 6.0));
  const double polledAt = world().time().time;
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(world().RunUntil([&] { return !ads.isRewardedAvailable(); }, 6.0));
  // The flag turns false at the next poll, about 5 seconds after the last, and not when the show
  // takes the video. The tolerance of 0.05 is three frames at 60 per second.
  EXPECT_NEAR(world().time().time - polledAt, 5.0, 0.05);
}

TEST_F(AdPollTest, PollAndWatchTimerStandStillWhilePaused) {
  AdManager& ads = Ready();
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  // One frame lets the timers move before their values are noted and time is stopped.
  world().Step();
  const float poll = ads._checkAdsAvailableTimer;
  const float watched = ads._LookTimeTimer;
  world().time().timeScale = 0.0f;
  // Eight seconds is more than the poll interval of 5, so a poll running on real time would have
  // cleared the flag by now.
  world().RunSeconds(8.0);  // the video plays on in real time and closes
  EXPECT_FLOAT_EQ(ads._checkAdsAvailableTimer, poll);
  EXPECT_TRUE(ads.isRewardedAvailable()) << "no poll ran to see the video gone";
  ASSERT_EQ(Events("ad_close").size(), 1u);
  // The reported duration is the watch timer as it stood at the pause, although the video itself
  // played to its end.
  EXPECT_FLOAT_EQ(Events("ad_close")[0]["properties"]["ad_play_duration"].get<float>(), watched);
  world().time().timeScale = 1.0f;
  // At most 5 seconds are left on the frozen timer, so 5.1 is enough for the next poll.
  EXPECT_TRUE(world().RunUntil([&] { return !ads.isRewardedAvailable(); }, 5.1)) << "the poll resumes";
}

// ---------------------------------------------------------------- ad analytics

TEST_F(AdManagerTest, OpenClickAndCloseReportTheRequestsPlacement) {
  sdk::VideoShow clicked = Show(sdk::VideoOutcome::Complete, 1.0);
  // The click falls inside the one-second video, so the events come in the order show, click,
  // close.
  clicked.clickAtSeconds = 0.4;
  Script({clicked});
  AdManager& ads = Ready();
  ads.ShowReward([] {}, "Ad_LevelCompletedCoin", "WinPanelBattleWin");
  ASSERT_TRUE(RunToClose());
  for (const char* name : {"ad_show", "ad_click", "ad_close"}) {
    SCOPED_TRACE(name);
    const auto p = LastEvent(name);
    EXPECT_EQ(p["current_page"], "WinPanelBattleWin");
    EXPECT_EQ(p["ad_placement_name"], "Ad_LevelCompletedCoin");
    EXPECT_EQ(p["ad_type"], "reward");
    EXPECT_EQ(p["ad_platform"], "local");
    EXPECT_EQ(p["ad_placement_id"], "rewarded_video");
  }
  // These placeholder texts are compared exactly and differ by event: ad_app_name is "null" for
  // show and click but "NULL" for close, and only the click carries a real ad_id.
  EXPECT_EQ(LastEvent("ad_show")["ad_id"], "Null");
  EXPECT_EQ(LastEvent("ad_close")["ad_id"], "Null");
  EXPECT_EQ(LastEvent("ad_click")["ad_id"], "DefaultRewardedVideo");
  EXPECT_EQ(LastEvent("ad_show")["ad_app_name"], "null");
  EXPECT_EQ(LastEvent("ad_click")["ad_app_name"], "null");
  EXPECT_TRUE(LastEvent("ad_close").contains("#duration")) << "the click started the close's timer";
  EXPECT_FALSE(LastEvent("ad_show").contains("#duration"));
  auto adds = EventCalls("user_add");
  ASSERT_FALSE(adds.empty());
  EXPECT_EQ(adds.back()["properties"]["total_ad_times"], 1);
}

TEST_F(AdManagerTest, EveryOpenedVideoCountsOneMoreAdTime) {
  AdManager& ads = Ready();
  for (int i = 0; i < 2; ++i) {
    // Each show takes the loaded video, so the second pass has to wait for a new one.
    ASSERT_TRUE(RunToNextVideo());
    ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
    ASSERT_TRUE(RunToClose());
  }
  int adTimes = 0;
  // Other user properties are also sent through user_add, so only lines with this key are summed:
  // 1 + 1 gives 2.
  for (auto& l : EventCalls("user_add"))
    if (l["properties"].contains("total_ad_times")) adTimes += l["properties"]["total_ad_times"].get<int>();
  EXPECT_EQ(adTimes, 2);
}

TEST_F(AdManagerTest, LoadsReportWhetherAVideoCame) {
  beforeBoot = [](World& w) {
    auto& s = sdk::SdkSettings::Of(w).ads;
    sdk::VideoLoad failed;
    failed.fill = false;
    failed.errorCode = 520;
    failed.errorDescription = "No internet connection";
    // The first load succeeds so that Ready can finish, the second fails, and the retry one second
    // later succeeds.
    s.loads = {sdk::VideoLoad{}, failed, sdk::VideoLoad{}};
    s.retrySeconds = 1.0;
  };
  AdManager& ads = Ready();
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(RunToClose());
  ASSERT_TRUE(world().RunUntil([&] { return Events("ad_response").size() >= 2; }, 5.0));
  auto responses = Events("ad_response");
  // The video loaded during the launch leaves no ad_response here, so index 0 is the failed load
  // and index 1 the retry.
  const auto failedP = responses[0]["properties"];
  EXPECT_EQ(failedP["is_filled_success"], false);
  EXPECT_EQ(failedP["error_detail_info"], "No internet connection");
  // The code is set as the number 520 but sent as text.
  EXPECT_EQ(failedP["error_detail_code"], "520");
  for (const char* key : {"ad_platform", "ad_id", "ad_type", "ad_placement_name", "ad_placement_id",
                          "current_page", "ad_ecpm"})
    EXPECT_EQ(failedP[key], "NOthing") << key;
  const auto readyP = responses[1]["properties"];
  EXPECT_EQ(readyP["is_filled_success"], true);
  EXPECT_EQ(readyP["error_detail_info"], "Null");
  EXPECT_EQ(readyP["error_detail_code"], "Null");
  EXPECT_EQ(readyP["ad_id"], "Null");
  EXPECT_EQ(readyP["current_page"], "spinPanel") << "the last request's page";
}

// hasRevenue matters only when hasData is true, since without data there is no event to carry it.
struct ImpressionCase {
  const char* name;
  bool hasData;
  bool hasRevenue;
  friend void PrintTo(const ImpressionCase& c, std::ostream* os) { *os << c.name; }
};

class AdImpressionTest : public AdManagerTest, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(AdImpressionTest, AnImpressionWithDataReportsItsRevenue) {
  const ImpressionCase c = GetParam();
  beforeBoot = [c](World& w) {
    auto& s = sdk::SdkSettings::Of(w).ads;
    // Resetting the optional removes the whole impression, while the other branch keeps it and
    // removes only the revenue.
    if (!c.hasData) s.impression.reset();
    else if (!c.hasRevenue) s.impression->revenue.reset();
  };
  AdManager& ads = Ready();
  ads.ShowReward([] {}, "Ad_Spin", "spinPanel");
  ASSERT_TRUE(RunToClose());
  auto imps = Events("ad_impression");
  if (!c.hasData) {
    EXPECT_TRUE(imps.empty());
    return;
  }
  ASSERT_EQ(imps.size(), 1u);
  const auto p = imps[0]["properties"];
  // This key is ad_platfrom, a different key from the ad_platform that is checked to be absent
  // below.
  EXPECT_EQ(p["ad_platfrom"], "IronreSource");
  EXPECT_EQ(p["ad_source"], "local");
  EXPECT_EQ(p["ad_unit_name"], "rewarded_video");
  EXPECT_EQ(p["ad_format"], "local_rewarded");
  EXPECT_EQ(p["currency"], "USD");
  if (c.hasRevenue) EXPECT_DOUBLE_EQ(p["ad_revenue"].get<double>(), 0.01);
  else EXPECT_TRUE(p["ad_revenue"].is_null());
  EXPECT_FALSE(p.contains("ad_platform")) << "no common ad keys in an impression";
}

INSTANTIATE_TEST_SUITE_P(Impressions, AdImpressionTest,
                         ::testing::Values(ImpressionCase{"WithRevenue", true, true},
                                           ImpressionCase{"WithoutRevenue", true, false},
                                           ImpressionCase{"WithoutData", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, TheGameAnalyticsCountImpressionsOnceTheMediationStarted) {
  LaunchToGame();
  int subscribed = 0;
  // Lines without a "call" key give the empty default and count as 0. Each match adds 1, so a
  // second subscription would make the sum 2.
  for (auto& l : LaunchLines()) subscribed += l.value("call", "") == "subscribe_ad_impressions";
  EXPECT_EQ(subscribed, 1);
}
