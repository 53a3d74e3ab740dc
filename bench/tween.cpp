// Tween library speed: one frame of 3,000 running tweens (goal: median under 0.3 ms).
#include "engine/motion/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

using namespace eng;

// A third each of value tweens, object moves and eased object scales, all
// endless so every frame advances all 3,000; the game's start-up capacity.
static void BM_Advance3000Tweens(benchmark::State& state) {
  World world(World::Options::InMemory());
  tween::SetCapacity(3000, 200);
  std::vector<float> values(1000, 0.0f);
  Node* owner = world.CreateNode("values");
  for (float& v : values)
    tween::To(owner, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 1000; ++i) {
    Node* n = world.CreateNode("mover");
    tween::LocalMove(n, Vec3(1, 2, 3), 3.0f).SetLoops(-1, LoopType::Restart);
    tween::Scale(n, 1.2f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
  }
  world.Step();  // every tween has read its start value
  auto& tweens = TweenManager::Of(world);
  for (auto _ : state) world.Step();
  if (tweens.tweenCount() != 3000) state.SkipWithError("tweens ended");
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Advance3000Tweens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
