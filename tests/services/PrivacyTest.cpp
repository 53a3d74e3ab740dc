// Identifiers stay out of the logs: a whole session with attribution, a video
// and the social start writes no device id, project id, receiver address or
// conversion text to the engine's log, and no conversion text to the SDK log.
#include <fstream>
#include <sstream>
#include <string>

#include "sdk/EventAnalytics.h"
#include "sdk/SocialSdk.h"
#include "services/AdManager.h"
#include "tests/foundation/ShellTest.h"

using namespace eng;

namespace {
constexpr const char* kProjectId = "5f0c1b2a9d8e7f6a5b4c3d2e1f0a9b8c";
constexpr const char* kReceiver = "https://receiver.example.invalid/sync";
constexpr const char* kClickId = "clk-7f3a91e2";
}  // namespace

TEST_F(ShellTest, NoIdentifierOrConversionTextReachesALog) {
  beforeBoot = [](World& w) {
    auto& s = sdk::SdkSettings::Of(w);
    s.eventAnalytics.projectId = kProjectId;
    s.eventAnalytics.receiverAddress = kReceiver;
    s.attribution.conversionData =
        std::string(R"({"af_status":"Non-organic","media_source":"facebook","click_id":")") + kClickId + "\"}";
  };
  eng::Log::SetThreshold(eng::LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  World& w = LaunchToGame();
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  w.RunUntil([&] { return ads->isRewardedAvailable(); }, 10.0);
  ads->ShowReward([] {}, "Ad_Spin", "spinPanel");
  w.RunSeconds(4.0);
  const std::string engineLog = ::testing::internal::GetCapturedStderr();
  eng::Log::SetThreshold(eng::LogLevel::Info);

  const std::string distinctId = sdk::EventAnalytics::Of(w).DistinctId();
  ASSERT_FALSE(distinctId.empty());
  ASSERT_FALSE(engineLog.empty()) << "the engine log was captured";
  for (const std::string& secret : {distinctId, std::string(kProjectId), std::string(kReceiver), std::string(kClickId)})
    EXPECT_EQ(engineLog.find(secret), std::string::npos) << secret;

  std::string sdkLog;
  for (const auto& l : sdk::SdkLogReader::Of(w).Lines()) sdkLog += l.dump() + "\n";
  EXPECT_EQ(sdkLog.find(kClickId), std::string::npos) << "the conversion text is recorded by its length only";
  EXPECT_EQ(Events("ad_show").size(), 1u) << "the session did run";
  EXPECT_EQ(w.prefs().GetString("Source", ""), "Facebook");
  EXPECT_TRUE(sdk::SocialSdk::Of(w).advertiserTrackingEnabled()) << "advertiser tracking is only recorded";
}
