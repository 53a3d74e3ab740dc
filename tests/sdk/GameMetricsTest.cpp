// The game-analytics stand-in: remote configuration timing, design events, dimensions, ad impressions.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "sdk/AdMediation.h"
#include "sdk/GameMetrics.h"
#include "sdk/SdkLogReader.h"

using namespace sdk;

namespace {

// Runs the game metrics on in-memory worlds and checks when remote values arrive, what the log
// keeps of events and dimensions, and which ad impressions are recorded. The first half plays a
// table of scripted arrivals through one body. The rest calls the metrics directly and reads the
// log back, with the ad mediation as the source of impressions. Settings go in before the call
// that uses them.
struct RemoteCase {
  const char* name;
  std::vector<RemoteArrival> arrivals;
  double runSeconds;
  int notifications;       // ready notifications heard in runSeconds
  const char* valueAfter;  // "ABInterInterval2" read with the default "dflt"
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }


class RemoteConfig : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteConfig, ArrivesAsScriptedAndNeverInsideInitialize) {
  const RemoteCase& c = GetParam();
  eng::World world(eng::World::Options::InMemory());
  SdkSettings::Of(world).remoteConfig.arrivals = c.arrivals;
  auto& ga = GameMetrics::Of(world);
  int heard = 0;
  ga.onRemoteConfigsUpdated.Subscribe([&] { ++heard; });

  ga.Initialize();
  EXPECT_EQ(heard, 0);
  // Until an arrival the caller's own default comes back, and no notification may be raised inside
  // Initialize.
  EXPECT_EQ(ga.GetRemoteConfigValue("ABInterInterval2", "dflt"), "dflt");
  world.RunSeconds(c.runSeconds);
  EXPECT_EQ(heard, c.notifications);
  EXPECT_EQ(ga.GetRemoteConfigValue("ABInterInterval2", "dflt"), c.valueAfter);
  // A key the configuration does not hold gives the default even after an arrival.
  EXPECT_EQ(ga.GetRemoteConfigValue("NoSuchKey", "7"), "7");
}

// The first two rows stand on either side of the default arrival, 0.45 s and 0.55 s, and the two
// late ones on either side of 8 s. In the last row both arrivals fall within 4 s, so two
// notifications are heard and the value is the later 3.
INSTANTIATE_TEST_SUITE_P(
    Timings, RemoteConfig,
    ::testing::Values(
        RemoteCase{"DefaultAfterHalfASecond", RemoteConfigSettings{}.arrivals, 0.55, 1, "1"},
        RemoteCase{"NotBeforeItsTime", RemoteConfigSettings{}.arrivals, 0.45, 0, "dflt"},
        RemoteCase{"LateAfterTheLoadingWait", {RemoteArrival{8.0, {{"ABInterInterval2", "0"}}}}, 7.9, 0, "dflt"},
        RemoteCase{"LateArrives", {RemoteArrival{8.0, {{"ABInterInterval2", "0"}}}}, 8.1, 1, "0"},
        RemoteCase{"Never", {}, 60.0, 0, "dflt"},
        RemoteCase{"TwiceTheLaterValueWins",
                   {RemoteArrival{0.5, {{"ABInterInterval2", "1"}}}, RemoteArrival{3.0, {{"ABInterInterval2", "3"}}}},
                   4.0, 2, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameMetricsCalls, DesignEventsAndDimensionsAreLogged) {
  eng::World world(eng::World::Options::InMemory());
  auto& ga = GameMetrics::Of(world);
  ga.AddDesignEvent("TooEarly");
  // Unlike the design event above, a dimension set before Initialize is kept, as the check of slot
  // 1 shows.
  ga.SetCustomDimension(1, "new_user_tag");
  ga.Initialize();
  ga.AddDesignEvent("Im_ShowRewardedAd_Spin");
  ga.AddDesignEvent("Level:5", 2.5);
  ga.SetCustomDimension(3, "A");
  ga.SetCustomDimension(4, "X");

  SdkLogReader log = SdkLogReader::Of(world);
  EXPECT_EQ(log.DesignEvents(), (std::vector<std::string>{"Im_ShowRewardedAd_Spin", "Level:5"}));
  auto designs = log.Calls("game", "design_event");
  // Three calls, of which the early one is marked as dropped. An event sent without a value has no
  // value field at all, rather than a zero.
  ASSERT_EQ(designs.size(), 3u);
  EXPECT_EQ(designs[0]["dropped"], "not initialised");
  EXPECT_FALSE(designs[1].contains("value"));
  EXPECT_EQ(designs[2]["value"], 2.5);
  EXPECT_EQ(ga.CustomDimension(1), "new_user_tag");
  EXPECT_EQ(ga.CustomDimension(2), "");
  EXPECT_EQ(ga.CustomDimension(3), "A");
  // Slots 1 and 3 take their values and slot 4 is refused, while slot 2, never set, reads as
  // empty.
  EXPECT_EQ(log.Calls("game", "custom_dimension").back()["refused"], "no such slot");
}

TEST(GameMetricsCalls, SubscribedImpressionsAreRecordedWithTheirRevenue) {
  eng::World world(eng::World::Options::InMemory());
  auto& settings = SdkSettings::Of(world).ads;
  auto& ads = AdMediation::Of(world);
  // Subscribes once the mediation reports its init, which is before the first show.
  ads.onInitCompleted.Subscribe([&] { GameMetrics::Of(world).SubscribeAdImpressions(); });
  ads.Init();
  ASSERT_TRUE(world.RunUntil([&] { return ads.IsRewardedVideoAvailable(); }, 3.0));

  // Only the revenue is missing here, so the impression is still recorded, with null for the
  // amount. Of the two shows this is the one that counts.
  settings.impression->revenue.reset();
  ads.ShowRewardedVideo();
  world.RunSeconds(2.0);
  settings.impression.reset();  // an impression without data is not recorded
  ads.ShowRewardedVideo();
  world.RunSeconds(2.0);

  auto recorded = SdkLogReader::Of(world).Calls("game", "ad_impression");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_TRUE(recorded[0]["revenue"].is_null());
  EXPECT_EQ(recorded[0]["ad_network"], "local");
}

}  // namespace
