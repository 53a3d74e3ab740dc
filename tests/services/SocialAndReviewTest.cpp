// The social network's start and the review prompt in the real game scene,
// with the stand-ins' outcomes scripted through their settings.
#include <string>
#include <vector>

#include "sdk/ReviewFlow.h"
#include "sdk/SocialSdk.h"
#include "services/GooglePlayInAppEvaluate.h"
#include "tests/foundation/ShellTest.h"

using namespace eng;

namespace {

// "social/<call>" lines of the current launch, in order.
std::vector<std::string> SocialCalls(const std::vector<nlohmann::ordered_json>& lines, const std::string& sdkName) {
  std::vector<std::string> out;
  // Lines of other SDKs are skipped, so callers can compare the whole result exactly: an extra,
  // missing or reordered call of the named SDK fails the test.
  for (const auto& l : lines)
    if (l.value("sdk", "") == sdkName) {
      std::string s = l.value("call", "");
      // A line with neither field stays a bare name, while "request_completed" with ok true
      // becomes "request_completed(ok)". An expected bare name therefore also asserts that the
      // call was not dropped.
      if (l.contains("dropped")) s += "(dropped)";
      if (l.contains("ok")) s += l["ok"].get<bool>() ? "(ok)" : "(failed)";
      out.push_back(s);
    }
  return out;
}

}  // namespace

TEST_F(ShellTest, TheSocialSdkStartsWithTheGameSceneAndActivatesTheApp) {
  World& w = LaunchToGame();
  w.RunSeconds(0.5);
  EXPECT_EQ(SocialCalls(LaunchLines(), "social"),
            (std::vector<std::string>{"init", "init_completed", "advertiser_tracking", "auto_log_app_events",
                                      "activate_app"}));
  EXPECT_TRUE(sdk::SocialSdk::Of(w).advertiserTrackingEnabled()) << "recorded by the stand-in only";
}

TEST_F(ShellTest, ASocialSdkThatFailsToStartLeavesOnlyALogLine) {
  beforeBoot = [](World& w) { sdk::SdkSettings::Of(w).social.initFails = true; };
  World& w = LaunchToGame();
  // Counted after the launch, so warnings logged while booting don't matter; the failed start has
  // to add exactly one during the half second that follows.
  const int warnings = eng::Log::Count(eng::LogLevel::Warning);
  w.RunSeconds(0.5);
  // "init_completed" appears here just as in a good start, with no "(failed)" suffix. What shows
  // the failure is the absence of "activate_app".
  EXPECT_EQ(SocialCalls(LaunchLines(), "social"),
            (std::vector<std::string>{"init", "init_completed", "advertiser_tracking", "auto_log_app_events"}));
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), warnings + 1);
  EXPECT_NE(eng::Log::LastProblem().find("social network"), std::string::npos);
}

struct ReviewCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and use only
  // characters GoogleTest accepts there.
  const char* name;
  bool requestFails;
  std::vector<std::string> calls;
  int prompts;
  friend void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewTest : public ShellTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTest, OpenReviewShowsThePromptOnlyWithATicket) {
  const ReviewCase c = GetParam();
  beforeBoot = [c](World& w) { sdk::SdkSettings::Of(w).review.requestFails = c.requestFails; };
  World& w = LaunchToGame();
  // Stops the test here if the scene has no instance, because the next line dereferences it.
  ASSERT_NE(GooglePlayInAppEvaluate::Instance(), nullptr);
  GooglePlayInAppEvaluate::Instance()->OpenReview();
  w.RunSeconds(3.0);
  EXPECT_EQ(SocialCalls(LaunchLines(), "review"), c.calls);
  EXPECT_EQ(sdk::ReviewFlow::Of(w).promptsShown(), c.prompts);
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, ReviewTest,
    ::testing::Values(ReviewCase{"Granted", false, {"request", "request_completed(ok)", "launch", "launch_completed(ok)"}, 1},
                      ReviewCase{"Refused", true, {"request", "request_completed(failed)"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, AReviewWaitingWhenTheSceneGoesEndsQuietly) {
  World& w = LaunchToGame();
  GooglePlayInAppEvaluate::Instance()->OpenReview();
  // Destroyed with no world step after OpenReview, so the request completes only once its asker is
  // gone. The completion is still logged as ok, but no "launch" may follow it.
  w.Destroy(GooglePlayInAppEvaluate::Instance()->node());
  w.RunSeconds(1.0);
  EXPECT_EQ(SocialCalls(LaunchLines(), "review"), (std::vector<std::string>{"request", "request_completed(ok)"}));
}
