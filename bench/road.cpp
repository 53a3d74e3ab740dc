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
#include "runner/RunnerPlayerMove.h"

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

float HeroZ() { return PlayerControl::RunnerPlayerMove::instance()->node()->position().z; }

// A drag of dx pixels a frame for `frames` frames, resting 20 frames before letting go.
void Drag(eng::World& w, float dx, int frames) {
  glm::vec2 p{270.0f, 420.0f};
  w.input().FeedPointerDown(p);
  w.Step();
  for (int i = 0; i < frames; ++i) {
    p.x += dx;
    w.input().FeedPointerMove(p);
    w.Step();
  }
  w.RunFrames(20);
  w.input().FeedPointerUp(p);
  w.Step();
}

void BM_LevelOneStartTapToOpenBoard(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = HomeScreen();
    DinosaurCtr* dc = DinosaurCtr::instance();
    state.ResumeTiming();
    const int start = static_cast<int>(world->time().frameCount);
    world->input().FeedPointerDown({270.0f, 420.0f});
    world->Step();
    world->input().FeedPointerUp({270.0f, 420.0f});
    world->Step();
    while (HeroZ() < 24.0f) world->Step();
    Drag(*world, 6.0f, 20);
    while (HeroZ() < 45.0f) world->Step();
    Drag(*world, -6.0f, 40);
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
