// The rewarded-video stand-in: init, loading, and what each scripted show reports, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "sdk/AdMediation.h"
#include "sdk/SdkLogReader.h"

using namespace sdk;

namespace {

// Records what the ad mediation reports as a list of short strings, so that a test can compare
// both the events and their order. A test scripts loads and shows through the settings, calls the
// mediation, lets world time pass, then reads the list and the log of calls. Init has to come
// first and a video has to be loaded before a show can succeed; StartAndLoad does both. The
// scripted outcomes are read from the same world that the mediation belongs to.
class Ads : public ::testing::Test {
 protected:
  // Listens before any test calls Init, so that even the first event is recorded.
  void SetUp() override {
    ads.onInitCompleted.Subscribe([this] { heard.push_back("init_completed"); });
    ads.onRewardedAvailable.Subscribe([this](bool a) { heard.push_back(a ? "available" : "unavailable"); });
    ads.onRewardedReady.Subscribe([this](const AdUnitInfo&) { heard.push_back("ready"); });
    ads.onRewardedOpened.Subscribe([this](const AdUnitInfo&) { heard.push_back("opened"); });
    // The impression comes as a pointer that may be null, and the two cases get different names in
    // the list.
    ads.onImpressionSucceeded.Subscribe([this](const ImpressionInfo* i) {
      heard.push_back(i ? "impression" : "impression_without_data");
    });
    ads.onRewardedClicked.Subscribe([this](const AdPlacement& p, const AdUnitInfo&) {
      heard.push_back("clicked:" + p.placementName);
    });
    ads.onRewardedRewarded.Subscribe([this](const AdPlacement& p, const AdUnitInfo&) {
      heard.push_back("rewarded:" + p.placementName);
    });
    ads.onRewardedClosed.Subscribe([this](const AdUnitInfo&) { heard.push_back("closed"); });
    ads.onRewardedLoadFailed.Subscribe([this](const AdError& e) {
      heard.push_back("load_failed:" + std::to_string(e.code) + ":" + e.description);
    });
  }
  // Starts the mediation and runs until the first video is loaded.
  void StartAndLoad() {
    ads.Init();
    ASSERT_TRUE(world.RunUntil([&] { return ads.IsRewardedVideoAvailable(); }, 3.0));
    // Drops the init and load events, so that a test's list begins with its show.
    heard.clear();
  }

  // Has to be declared before the two references below, because members are initialised in this
  // order and both are taken from the world.
  eng::World world{eng::World::Options::InMemory()};
  AdMediation& ads = AdMediation::Of(world);
  SdkSettings& settings = SdkSettings::Of(world);
  std::vector<std::string> heard;
};

TEST_F(Ads, InitCompletesFromTheFrameLoopThenTheFirstVideoLoads) {
  ads.Init();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ads.isInitialized());
  world.RunSeconds(0.2);
  EXPECT_EQ(heard, std::vector<std::string>{"init_completed"});
  // At 0.2 s the init has completed but the load it set off has not. By 0.8 s the video is there,
  // reported as available first and ready second.
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  world.RunSeconds(0.6);
  EXPECT_EQ(heard, (std::vector<std::string>{"init_completed", "available", "ready"}));
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

struct ShowCase {
  const char* name;
  VideoOutcome outcome;
  std::vector<std::string> events;  // from the show to the next loaded video
  const char* logged;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }


class ScriptedShows : public Ads, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ScriptedShows, RaiseTheirEventsInOrderAndNeverInsideTheCall) {
  const ShowCase& c = GetParam();
  StartAndLoad();
  // The fields are the outcome, the length in seconds and the time of a click, where an empty
  // value means nobody clicks.
  settings.ads.shows = {VideoShow{c.outcome, 1.0, std::nullopt}};
  // Real time drives videos: a game paused behind the video does not stop it.
  world.time().timeScale = 0.0f;

  ads.ShowRewardedVideo("spinPanel");
  EXPECT_TRUE(heard.empty());
  // 0.9 s is just short of the video's 1 s. The further 1 s leaves time for the close and for the
  // next load, whose events end the expected list.
  world.RunSeconds(0.9);
  for (auto& e : heard) EXPECT_NE(e, "closed") << "closed before the video's 1 s";
  world.RunSeconds(1.0);

  EXPECT_EQ(heard, c.events);
  EXPECT_EQ(SdkLogReader::Of(world).Calls("ads", "show").back()["result"], c.logged);
}

// A show that fails raises no event at all, not even the loss of the video, so its list is empty
// and only the log tells of it.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptedShows,
    ::testing::Values(
        ShowCase{"Complete", VideoOutcome::Complete,
                 {"opened", "impression", "unavailable", "rewarded:spinPanel", "closed", "available", "ready"},
                 "complete"},
        ShowCase{"ClosedEarly", VideoOutcome::ClosedEarly,
                 {"opened", "impression", "unavailable", "closed", "available", "ready"}, "closed_early"},
        ShowCase{"FailToShow", VideoOutcome::FailToShow, {}, "fail_to_show"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ads, ScriptedShowsAreUsedUpThenTheStandingOneApplies) {
  StartAndLoad();
  // One entry for two shows: the first takes it, and the second falls back to the standing
  // outcome, which completes. The 2 s between them let the next video load.
  settings.ads.shows = {VideoShow{VideoOutcome::ClosedEarly, 0.5, std::nullopt}};
  ads.ShowRewardedVideo("a");
  world.RunSeconds(2.0);
  ads.ShowRewardedVideo("b");
  world.RunSeconds(2.0);
  auto shows = SdkLogReader::Of(world).Calls("ads", "show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0]["result"], "closed_early");
  EXPECT_EQ(shows[1]["result"], "complete");
}

TEST_F(Ads, AVideoIsTakenAtTheShowSoASecondShowGetsNothing) {
  StartAndLoad();
  ads.ShowRewardedVideo("first");
  // No frame has run since the show, so the video must be taken inside the call itself.
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo("second");
  world.RunSeconds(2.0);
  auto shows = SdkLogReader::Of(world).Calls("ads", "show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[1]["result"], "already_showing");
  // The refused show is logged but plays nothing, so a single close is heard for the two calls.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "closed"), 1);
}

// Two different reasons are expected: before Init the mediation is not initialised, and 0.2 s
// after it the init is done but no video has loaded yet.
TEST_F(Ads, ShowBeforeAnyVideoLoadedRaisesNothing) {
  ads.ShowRewardedVideo("x");
  ads.Init();
  world.RunSeconds(0.2);
  ads.ShowRewardedVideo("y");
  world.RunSeconds(0.1);
  EXPECT_EQ(heard, std::vector<std::string>{"init_completed"});
  auto shows = SdkLogReader::Of(world).Calls("ads", "show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0]["result"], "not_initialised");
  EXPECT_EQ(shows[1]["result"], "not_available");
}

TEST_F(Ads, FailedLoadsAreReportedAndRetriedUntilOneFills) {
  settings.ads.retrySeconds = 2.0;
  settings.ads.loads = {VideoLoad{false, 0.5, 509, "No ads to show"}, VideoLoad{false, 0.5, 520, "No internet"}};
  ads.Init();
  world.RunSeconds(0.7);
  EXPECT_EQ(heard, (std::vector<std::string>{"init_completed", "load_failed:509:No ads to show"}));
  // The first failure was heard by 0.7 s. The retry waits 2 s and its load takes 0.5 s, so the
  // second failure is in by 3.2 s, when this run ends. After that the scripted loads are used up
  // and the standing one fills.
  world.RunSeconds(2.5);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_EQ(heard.back(), "load_failed:520:No internet");
  world.RunSeconds(2.5);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  EXPECT_EQ(heard.back(), "ready");
}

TEST_F(Ads, AClickComesWithThePlacementWhileTheVideoPlays) {
  StartAndLoad();
  settings.ads.shows = {VideoShow{VideoOutcome::Complete, 1.0, 0.3}};
  ads.ShowRewardedVideo("shoppage");
  world.RunSeconds(2.0);
  ASSERT_GE(heard.size(), 5u);
  // Opened, impression and unavailable take the places 0 to 2, so a click 0.3 s into the video
  // comes fourth, ahead of the reward.
  EXPECT_EQ(heard[3], "clicked:shoppage");
  EXPECT_EQ(heard[4], "rewarded:shoppage");
}

TEST_F(Ads, AnImpressionMayCarryNoData) {
  settings.ads.impression.reset();
  StartAndLoad();
  ads.ShowRewardedVideo();
  world.RunSeconds(2.0);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[1], "impression_without_data");
  // The missing impression data does not cost the player the reward, and a show without a name is
  // logged under the default placement.
  auto rewarded = SdkLogReader::Of(world).Calls("ads", "rewarded");
  ASSERT_EQ(rewarded.size(), 1u);
  EXPECT_EQ(rewarded[0]["placement"], settings.ads.defaultPlacement);
}

}  // namespace
