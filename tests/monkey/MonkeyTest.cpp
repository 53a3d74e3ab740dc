// The seeded monkey over the whole game: 24 seeds of 30 minutes of game
// time each, a replay of any one seed (DINO_MONKEY_SEED) and more seeds for
// the long runs. DINO_MONKEY_MINUTES sets another length for all of them;
// DINO_MONKEY_STOP_AT=N stops a replay at frame N and describes the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/monkey/MonkeyRun.h"

namespace {

constexpr double kMinutes = 30.0;

double MinutesFromEnvironment(double fallback) {
  const char* m = std::getenv("DINO_MONKEY_MINUTES");
  return m && *m ? std::atof(m) : fallback;
}

void PlaySeed(uint64_t seed, double minutes) {
  MonkeyRun run(seed, minutes * 60.0);
  const std::string failure = run.Play();
  std::printf("%s\n", run.Summary().c_str());
  if (!failure.empty()) ADD_FAILURE() << failure;
}

class MonkeyTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyTest, ThirtyMinutes) { PlaySeed(GetParam(), MinutesFromEnvironment(kMinutes)); }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range<uint64_t>(1u, 25u),
                         [](const ::testing::TestParamInfo<uint64_t>& i) { return "Seed" + std::to_string(i.param); });

// The long runs: 200 more seeds (registered with the long label only).
class MonkeyLong : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyLong, ThirtyMinutes) { PlaySeed(GetParam(), MinutesFromEnvironment(kMinutes)); }

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyLong, ::testing::Range<uint64_t>(25u, 225u),
                         [](const ::testing::TestParamInfo<uint64_t>& i) { return "Seed" + std::to_string(i.param); });

// One seed again, from DINO_MONKEY_SEED (skipped without it).
TEST(MonkeyReplay, SeedFromEnvironment) {
  const char* s = std::getenv("DINO_MONKEY_SEED");
  if (!s || !*s) GTEST_SKIP() << "set DINO_MONKEY_SEED to replay one seed";
  PlaySeed(std::strtoull(s, nullptr, 10), MinutesFromEnvironment(kMinutes));
}

}  // namespace
