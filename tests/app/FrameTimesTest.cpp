// The window benchmark's frame-time summary in fixed steps must give the
// figures the sorted samples give, or the frame goals are judged on wrong
// numbers; a time past its last step must never read as faster than it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/FrameTimes.h"

namespace {

struct Samples {
  std::string name;
  std::vector<double> ms;
};

std::vector<Samples> Cases() {
  std::vector<Samples> c{{"none", {}}, {"one", {4.2}}, {"two", {3.0, 9.0}}, {"zero and below", {0.0, -1.0, 2.5}}};
  Samples ramp{"one to a hundred", {}};
  for (int i = 100; i >= 1; --i) ramp.ms.push_back(i);
  c.push_back(ramp);
  Samples frames{"a run's frames with a few stalls", {}};
  std::mt19937 rng(3);
  std::lognormal_distribution<double> t(1.7, 0.25);
  for (int i = 0; i < 20000; ++i) frames.ms.push_back(i % 997 == 0 ? 40.0 + i % 13 : t(rng));
  c.push_back(frames);
  return c;
}

TEST(FrameTimeSteps, GivesTheSortedSamplesFiguresToTheStep) {
  for (const Samples& s : Cases()) {
    SCOPED_TRACE(s.name);
    app::FrameTimeSteps steps;
    for (double ms : s.ms) steps.Add(ms);
    const app::Spread want = app::SpreadOf(s.ms), got = steps.Summary();
    EXPECT_EQ(got.count, want.count);
    EXPECT_NEAR(got.median, want.median, 0.0051);
    EXPECT_NEAR(got.p90, want.p90, 0.0051);
    EXPECT_NEAR(got.p99, want.p99, 0.0051);
    EXPECT_DOUBLE_EQ(got.max, want.max);
  }
}

TEST(FrameTimeSteps, ATimePastTheLastStepReadsAsTheLargestSeen) {
  app::FrameTimeSteps steps;
  for (int i = 0; i < 90; ++i) steps.Add(5.0);
  for (int i = 0; i < 10; ++i) steps.Add(300.0 + i);
  const app::Spread s = steps.Summary();
  EXPECT_NEAR(s.median, 5.0, 0.0051);
  EXPECT_DOUBLE_EQ(s.p99, 309.0);  // at least the true 308
  EXPECT_DOUBLE_EQ(s.max, 309.0);
}

}  // namespace
