// One frame of the idle home screen headless: what every whole-campaign test
// pays per simulated frame.
#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"

namespace {

void BM_IdleGameSceneFrame(benchmark::State& state) {
  eng::Log::SetThreshold(eng::LogLevel::Warning);
  eng::World world(eng::World::Options::InMemory());
  content::Boot(world);
  while (world.activeScene() != content::kGameSceneIndex) world.Step();
  world.RunSeconds(2.0);  // let the home screen settle
  for (auto _ : state) world.Step();
  benchmark::DoNotOptimize(world.time().frameCount);
}
BENCHMARK(BM_IdleGameSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
