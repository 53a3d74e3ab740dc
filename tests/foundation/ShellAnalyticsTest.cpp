// Analytics start-up on the real scenes: the A/B group across launches, the
// attribution routing, and the super properties every event carries.
#include "ShellTest.h"

#include <cctype>
#include <climits>
#include <ostream>

#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "sdk/EventAnalytics.h"
#include "sdk/GameMetrics.h"
#include "services/GAInitializer.h"
#include "services/RemoteValue.h"
#include "services/ThinkingDataManager.h"

using namespace eng;
using Vorn::ThinkingDataManager;

namespace {

void DeliverGroup(World& w, const std::string& text, double afterSeconds = 0.5) {
  sdk::SdkSettings::Of(w).remoteConfig.arrivals = {{afterSeconds, {{"ABInterInterval2", text}}}};
}

}  // namespace

// ---------------------------------------------------------------- A/B group

struct GroupCase {
  const char* remote;      // the delivered text
  bool fetched;            // taken as a whole number
  const char* dimension;   // custom dimension 03 ("" none)
  bool nextIsVersionA;
  friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << '"' << c.remote << '"'; }
};

class ShellAbGroup : public ShellTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ShellAbGroup, TheDeliveredGroupRulesTheNextLaunch) {
  const GroupCase c = GetParam();
  beforeBoot = [&](World& w) { DeliverGroup(w, c.remote); };
  World& w = LaunchToGame();
  EXPECT_TRUE(RemoteValue::isVersionA()) << "a first launch is version A whatever arrives";
  EXPECT_EQ(RemoteValue::remoteValueFetched, c.fetched);
  EXPECT_EQ(sdk::GameMetrics::Of(w).CustomDimension(3), c.dimension);
  EXPECT_EQ(w.prefs().HasKey("AbValuePreKey"), c.fetched);

  beforeBoot = nullptr;  // the next launch hears nothing: it runs on the stored group
  Relaunch();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(RemoteValue::isVersionA(), c.nextIsVersionA);
  EXPECT_EQ(RemoteValue::ABInterInterval2, 1) << "no delivery in this launch";
}

INSTANTIATE_TEST_SUITE_P(Remote, ShellAbGroup,
                         ::testing::Values(GroupCase{"1", true, "B", false}, GroupCase{"0", true, "A", true},
                                           GroupCase{"2", true, "", false}, GroupCase{"3", true, "C", false},
                                           GroupCase{" 4 ", true, "D", false}, GroupCase{"-1", true, "", false},
                                           GroupCase{"7", true, "", false}, GroupCase{"x", false, "", true},
                                           GroupCase{"1.5", false, "", true}, GroupCase{"", false, "", true},
                                           GroupCase{"99999999999", true, "", false},
                                           GroupCase{"-99999999999", true, "", false},
                                           GroupCase{"99999999999999999999", false, "", true}),
                         [](const auto& info) {
                           std::string n;
                           for (const char ch : std::string(info.param.remote))
                             n += std::isalnum(static_cast<unsigned char>(ch)) ? std::string(1, ch)
                                  : ch == '-'                                    ? std::string("Minus")
                                  : ch == '.'                                    ? std::string("Point")
                                                                                 : std::string();
                           return "Remote" + (n.empty() ? std::string("Empty") : n) + (info.param.remote[0] == ' ' ? "Padded" : "");
                         });

TEST_F(ShellTest, AGroupBeyondTheStoredRangeIsClampedAndStillDelivered) {
  beforeBoot = [](World& w) { DeliverGroup(w, "-99999999999"); };
  World& w = LaunchToGame();
  EXPECT_TRUE(RemoteValue::remoteValueFetched) << "the loading screen need not wait its 5 s";
  EXPECT_EQ(RemoteValue::ABInterInterval2, -99999999999LL);
  EXPECT_EQ(w.prefs().GetInt("AbValuePreKey", 0), INT_MIN);
}

TEST_F(ShellTest, NoFirstLaunchDimensionOnLaterLaunches) {
  World& w = LaunchToGame();
  w.RunSeconds(3.0);  // the attribution's answer
  EXPECT_EQ(sdk::GameMetrics::Of(w).CustomDimension(1), "Organic") << "replaced once the attribution came";
  Relaunch();
  int newUserTags = 0;
  for (auto& l : LaunchLines())
    newUserTags += l.value("call", "") == "custom_dimension" && l.value("value", "") == "new_user_tag";
  EXPECT_EQ(newUserTags, 0);
}

TEST_F(ShellTest, ALateDeliveryStillStoresTheGroup) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("AbValuePreKey", 1);
    DeliverGroup(w, "0", 12.0);
  };
  World& w = LaunchToGame();
  EXPECT_FALSE(RemoteValue::remoteValueFetched);
  EXPECT_FALSE(RemoteValue::isVersionA());
  w.RunSeconds(6.0);
  EXPECT_TRUE(RemoteValue::remoteValueFetched);
  EXPECT_EQ(w.prefs().GetInt("AbValuePreKey", -1), 0);
  EXPECT_FALSE(RemoteValue::isVersionA()) << "this launch keeps the group it started with";
}

// ---------------------------------------------------------------- attribution

struct AttributionCase {
  const char* data;
  const char* storedSource;  // nullptr: none stored before
  const char* status;        // custom dimension 01
  const char* network;       // custom dimension 02 ("" none)
  const char* media;         // the media-source user property and the channel
  const char* source;        // the stored install source afterwards
  friend void PrintTo(const AttributionCase& c, std::ostream* os) { *os << c.data; }
};

std::string AttributionName(const ::testing::TestParamInfo<AttributionCase>& info) {
  static const char* const names[] = {"Organic",          "OrganicKeepsStoredSource", "NonOrganicUnknown",
                                      "OrganicGoogle",    "NonOrganicFacebook",       "LowerCaseStatusMintegral",
                                      "NonOrganicTiktok", "NonOrganicIronsource",     "NonOrganicEngineAdNet",
                                      "FirstNetworkWins"};
  return names[info.index];
}

class ShellAttribution : public ShellTest, public ::testing::WithParamInterface<AttributionCase> {};

TEST_P(ShellAttribution, RoutesTheConversionData) {
  const AttributionCase c = GetParam();
  beforeBoot = [&](World& w) {
    sdk::SdkSettings::Of(w).attribution.conversionData = c.data;
    sdk::SdkSettings::Of(w).attribution.delaySeconds = 3.0;  // after the game scene opened
    if (c.storedSource) w.prefs().SetString("Source", c.storedSource);
  };
  World& w = LaunchToGame();
  w.RunSeconds(2.0);
  auto& metrics = sdk::GameMetrics::Of(w);
  EXPECT_EQ(metrics.CustomDimension(1), c.status);
  EXPECT_EQ(metrics.CustomDimension(2), c.network);
  EXPECT_EQ(sdk::EventAnalytics::Of(w).userProperties().value("AppsFlyer_media_source", ""), c.media);
  EXPECT_EQ(w.prefs().GetString("Source", "<none>"), c.source);
  ThinkingDataManager* tdm = ThinkingDataManager::Instance();
  EXPECT_EQ(tdm->channel(), c.media);
  tdm->UploadEvent("probe", "k", true);
  auto probe = Events("probe");
  ASSERT_EQ(probe.size(), 1u);
  EXPECT_EQ(probe[0]["properties"]["channel"], c.media);
  EXPECT_EQ(probe[0]["properties"]["source"], c.source);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShellAttribution,
    ::testing::Values(
        AttributionCase{R"({"af_status":"Organic"})", nullptr, "Organic", "", "Organic", "Organic"},
        AttributionCase{R"({"af_status":"Organic"})", "Facebook", "Organic", "", "Organic", "Facebook"},
        AttributionCase{R"({"af_status":"Non-organic","media_source":"unknown_int"})", "Organic", "Non-organic", "",
                        "Non-organic", "Non-organic"},
        AttributionCase{R"({"af_status":"Organic","media_source":"googleadwords_int"})", "Tiktok", "Organic",
                        "Google", "Google", "Google"},
        AttributionCase{R"({"af_status":"Non-organic","media_source":"Facebook Ads"})", nullptr, "Non-organic",
                        "Facebook", "Facebook", "Facebook"},
        AttributionCase{R"({"af_status":"non-organic","media_source":"Mintegral_int"})", nullptr, "Organic",
                        "Mintegral", "mintegral", "Mintegral"},
        AttributionCase{R"({"af_status":"Non-organic","media_source":"tiktokglobal_int"})", nullptr, "Non-organic",
                        "Tiktok", "Tiktok", "Tiktok"},
        AttributionCase{R"({"af_status":"Non-organic","media_source":"ironsource_int"})", nullptr, "Non-organic",
                        "Ironsource", "Ironsource", "Ironsource"},
        AttributionCase{R"({"af_status":"Non-organic","media_source":"engineadnet_int"})", nullptr, "Non-organic",
                        "Engineadnet", "Engineadnet", "Engineadnet"},
        // The first network in the table's order wins.
        AttributionCase{R"({"af_status":"Non-organic","campaign":"google","media_source":"facebook"})", nullptr,
                        "Non-organic", "Facebook", "Facebook", "Facebook"}),
    AttributionName);

TEST_F(ShellTest, WithTheDefaultTimingsTheMediaSourceReachesTheAnalyticsOnTheFirstLaunch) {
  World& w = LaunchToGame();
  w.RunSeconds(3.0);
  EXPECT_EQ(sdk::EventAnalytics::Of(w).userProperties().value("AppsFlyer_media_source", ""), "Organic");
}

// ---------------------------------------------------------------- super properties

TEST_F(ShellTest, EveryEventCarriesTheStateOfItsMoment) {
  beforeBoot = [](World& w) {
    sdk::SdkSettings::Of(w).attribution.delaySeconds.reset();  // no attribution in this launch
    w.prefs().SetInt("LevelTextString", 9);
  };
  World& w = LaunchToGame();
  auto online = Events("current_online");
  ASSERT_EQ(online.size(), 1u);
  const auto& p = online[0]["properties"];
  EXPECT_EQ(p["channel"], "NULL.....");
  EXPECT_EQ(p["level_id"], 9);
  EXPECT_EQ(p["tmp_coin"], 0);
  EXPECT_EQ(p["ab_test"], "B组测试");
  EXPECT_EQ(p["source"], "");

  MCoin::GetCoin(50);
  ThinkingDataManager::Instance()->UploadEvent("probe", "k", "v");
  auto probe = Events("probe");
  ASSERT_EQ(probe.size(), 1u);
  EXPECT_EQ(probe[0]["properties"]["tmp_coin"], 50);
  EXPECT_EQ(probe[0]["properties"]["k"], "v");
  EXPECT_EQ(w.prefs().GetInt("Coin"), 50);
}

TEST_F(ShellTest, GroupZeroIsReportedAsGroupA) {
  beforeBoot = [](World& w) { DeliverGroup(w, "0"); };
  LaunchToGame();
  EXPECT_EQ(Events("current_online").at(0)["properties"]["ab_test"], "A组测试");
}

TEST_F(ShellTest, TheSuperPropertiesMakeNoLevelManagerInTheLoadingScene) {
  World& w = Launch();
  ThinkingDataManager::Instance()->SetSetSuperPropertiesValue();
  EXPECT_FALSE(LevelManager::isInstanceAlive());
  EXPECT_EQ(w.FindObjectOfType<LevelManager>(), nullptr);
}

TEST_F(ShellTest, AnAppendedSkinAddsExactlyThatOne) {
  World& w = LaunchToGame();
  ThinkingDataManager* tdm = ThinkingDataManager::Instance();
  // A new game already owns the default model's first skin.
  nlohmann::ordered_json expected = sdk::EventAnalytics::Of(w).userProperties().value("skin_list", nlohmann::ordered_json::array());
  tdm->SetUserAppend(ThinkingDataManager::SetUserValue2("skin_list", "3"));
  tdm->SetUserAppend(ThinkingDataManager::SetUserValue2("skin_list", "5"));
  expected.push_back("3");
  expected.push_back("5");
  EXPECT_EQ(sdk::EventAnalytics::Of(w).userProperties()["skin_list"], expected);
}

TEST_F(ShellTest, TheTimerOfAnEventGoesWithItsNextSending) {
  World& w = LaunchToGame();
  ThinkingDataManager* tdm = ThinkingDataManager::Instance();
  tdm->StartCountEventTime("finish_run");
  w.RunSeconds(2.0);
  tdm->UploadEvent("finish_run", ThinkingDataManager::Properties{});
  tdm->UploadEvent("finish_run", ThinkingDataManager::Properties{});
  auto runs = Events("finish_run");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0]["properties"]["#duration"].get<double>(), 2.0, 0.05);
  EXPECT_FALSE(runs[1]["properties"].contains("#duration"));
}
