// Arena speed: placing the player in the ranking table, and one showing's drift.
#include <benchmark/benchmark.h>

#include <string>

#include "arena/ScoreManager.h"
#include "engine/Engine.h"

namespace {

// A table of 20 opponents and the player, as after the name form.
ScoreManager* MakeTable(eng::World& world, int playerScore) {
  auto* s = world.CreateNode("ScoreManager")->AddComponent<ScoreManager>();
  for (int i = 0; i < 20; ++i) s->rankingList.emplace_back(1000 + 431 * i % 9000, "Opp" + std::to_string(i), i % 12);
  s->playerData = ScoreManager::PlayerScore(playerScore, "Rex", 3);
  s->rankingList.push_back(s->playerData);
  return s;
}

}  // namespace

// The player's place in a 21-row table, below the tenth row (the estimate) and inside the top ten (the count and sort).
static void BM_CalculateRanking(benchmark::State& state) {
  eng::World world(eng::World::Options::InMemory());
  ScoreManager* s = MakeTable(world, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(s->CalculateRanking());
}
BENCHMARK(BM_CalculateRanking)->Arg(25)->Arg(9000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// One showing's drift of the 20 opponents, with the sort.
static void BM_RandomChangeRankingList(benchmark::State& state) {
  eng::World world(eng::World::Options::InMemory());
  ScoreManager* s = MakeTable(world, 25);
  for (auto _ : state) s->RandomChangeRankingList();
}
BENCHMARK(BM_RandomChangeRankingList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
