// From the road to the board, headless on the real game scene: the whole of
// level 1 from the start tap (steering past its obstacles as a player would)
// to the open merge phase, after the followers have landed on the board.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "merge/DinosaurCtr.h"
#include "testkit/RoadPilot.h"
#include "testkit/Touch.h"

namespace {

std::unique_ptr<eng::World> HomeScreen() {
  eng::Log::SetThreshold(eng::LogLevel::Error);
  auto world = std::make_unique<eng::World>(eng::World::Options::InMemory());
  world->prefs().SetInt("Level ", 0);
  world->prefs().SetInt("FirstTip", 1);
  content::Boot(*world);
  while (world->activeScene() != content::kGameSceneIndex) world->Step();
  world->RunSeconds(0.6);
  return world;
}

void BM_LevelOneStartTapToOpenBoard(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = HomeScreen();
    DinosaurCtr* dc = DinosaurCtr::instance();
    state.ResumeTiming();
    const int start = static_cast<int>(world->time().frameCount);
    testkit::Touch finger(*world);
    finger.Tap({270.0f, 420.0f}, 0);
    finger.Run();
    if (!testkit::SteerPastLevelOne(*world)) {
      state.SkipWithError("the hero stopped short on the road");
      return;
    }
    while (!dc->startSelect && static_cast<int>(world->time().frameCount) - start < 60 * 120) world->Step();
    frames = static_cast<int>(world->time().frameCount) - start;
    state.PauseTiming();
    if (!dc->startSelect) state.SkipWithError("the merge phase did not open");
    world.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelOneStartTapToOpenBoard)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace
