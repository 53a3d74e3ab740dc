// Start-up speed: a fresh install from launch to the game scene's first frame,
// headless. The loading bar's 1.5 s are game time on the simulated clock, so
// the figure is the wall time of the boot itself and of the frames stepped.
#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"

namespace {

void BM_BootToGameScene(benchmark::State& state) {
  eng::Log::SetThreshold(eng::LogLevel::Warning);
  for (auto _ : state) {
    eng::World world(eng::World::Options::InMemory());
    content::Boot(world);
    while (world.activeScene() != content::kGameSceneIndex) world.Step();
    world.Step();  // the game scene's first frame
    benchmark::DoNotOptimize(world.time().frameCount);
  }
}
BENCHMARK(BM_BootToGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
