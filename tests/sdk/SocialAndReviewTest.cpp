// The social SDK and the review prompt: both answer later, from the frame loop.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "sdk/ReviewFlow.h"
#include "sdk/SdkLogReader.h"
#include "sdk/SdkSettings.h"
#include "sdk/SocialSdk.h"

using namespace sdk;

namespace {

// Checks that requests to the social SDK and the review flow return at once and are answered only
// while the world runs. Failures are scripted in SdkSettings before the request is made. The tests
// then advance the world and read the outcome from callbacks, from the shared request objects or
// from the SDK log. The review sequence runs as a routine on the world's scheduler and records its
// steps in a list that the test compares.
TEST(SocialSdk, InitCallsBackLaterAndAppActivationNeedsIt) {
  eng::World world(eng::World::Options::InMemory());
  auto& social = SocialSdk::Of(world);
  bool called = false;
  social.Init([&] {
    called = true;
    social.SetAdvertiserTrackingEnabled(true);
    social.SetAutoLogAppEventsEnabled(true);
    social.ActivateApp();
  });
  // Made before Init has answered, so it is logged as dropped and becomes activations[0]. The call
  // inside the callback becomes activations[1] and is accepted, which means the SDK already counts
  // as initialised when the callback runs.
  social.ActivateApp();
  EXPECT_FALSE(called);
  EXPECT_FALSE(social.IsInitialized());
  world.RunSeconds(0.5);
  EXPECT_TRUE(called);
  EXPECT_TRUE(social.IsInitialized());
  EXPECT_TRUE(social.advertiserTrackingEnabled());
  auto activations = SdkLogReader::Of(world).Calls("social", "activate_app");
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0]["dropped"], "not initialised");
  EXPECT_FALSE(activations[1].contains("dropped"));
}

TEST(SocialSdk, AFailedInitStillCallsBack) {
  eng::World world(eng::World::Options::InMemory());
  SdkSettings::Of(world).social.initFails = true;
  auto& social = SocialSdk::Of(world);
  bool called = false;
  social.Init([&] { called = true; });
  world.RunSeconds(0.5);
  // The callback only says that Init has ended. Success has to be read from IsInitialized.
  EXPECT_TRUE(called);
  EXPECT_FALSE(social.IsInitialized());
}

// The review sequence as a routine runs it: ticket, then the flow. Each wait is
// a named local: GCC 12 destroys a temporary awaited object's captures twice.
eng::Routine Review(ReviewFlow& flow, std::vector<std::string>& steps) {
  auto request = flow.RequestReview();
  auto ticketReady = eng::Wait::Until([request] { return request->isDone; });
  co_await std::move(ticketReady);
  // Leaving here means LaunchReview is never called, so a failed request shows no prompt.
  if (request->error != ReviewError::None) {
    steps.push_back("request_failed");
    co_return;
  }
  steps.push_back("ticket");
  auto launch = flow.LaunchReview(request->ticket);
  auto flowDone = eng::Wait::Until([launch] { return launch->isDone; });
  co_await std::move(flowDone);
  steps.push_back(launch->error == ReviewError::None ? "flow_done" : "flow_failed");
}

struct ReviewCase {
  const char* name;
  bool requestFails;
  std::vector<std::string> steps;
  int prompts;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }


class ReviewSequence : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewSequence, WaitsForEachStep) {
  const ReviewCase& c = GetParam();
  eng::World world(eng::World::Options::InMemory());
  // Set before the routine starts, so the request already sees the scripted outcome.
  SdkSettings::Of(world).review.requestFails = c.requestFails;
  auto& flow = ReviewFlow::Of(world);
  std::vector<std::string> steps;
  // The routine holds flow and steps by reference, so both have to outlive its run. Here they are
  // a world-owned service and a local of the test.
  world.scheduler().StartRoutine(world.life(), Review(flow, steps));
  // The ticket takes 0.5 seconds by default, so after 0.3 the routine is still in its first wait.
  // The 5 seconds that follow leave time for both steps.
  world.RunSeconds(0.3);
  EXPECT_TRUE(steps.empty());
  world.RunSeconds(5.0);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(flow.promptsShown(), c.prompts);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReviewSequence,
                         ::testing::Values(ReviewCase{"TicketThenFlow", false, {"ticket", "flow_done"}, 1},
                                           ReviewCase{"TicketFails", true, {"request_failed"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewFlow, AFlowWithoutAnIssuedTicketFails) {
  eng::World world(eng::World::Options::InMemory());
  // A default-built ticket did not come from RequestReview. The refusal still arrives through the
  // frame loop, so isDone is false right after the call and true within two frames.
  auto launch = ReviewFlow::Of(world).LaunchReview(ReviewTicket{});
  EXPECT_FALSE(launch->isDone);
  world.RunFrames(2);
  EXPECT_TRUE(launch->isDone);
  EXPECT_EQ(launch->error, ReviewError::InvalidTicket);
  EXPECT_EQ(ReviewFlow::Of(world).promptsShown(), 0);
}

}  // namespace
