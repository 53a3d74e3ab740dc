// Runner speed, headless on the real game scene: one frame with 60 bullets in
// flight on level 30 (bullet rays, triggers, the road follower, tweens), and
// the whole road of level 1 from the start tap to the road's end.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "runner/Bullet.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"

namespace {

// A world on the game scene of a level, the run started by a tap.
std::unique_ptr<eng::World> StartedRun(int levelIndex) {
  eng::Log::SetThreshold(eng::LogLevel::Error);
  auto world = std::make_unique<eng::World>(eng::World::Options::InMemory());
  world->prefs().SetInt("Level ", levelIndex);
  content::Boot(*world);
  while (world->activeScene() != content::kGameSceneIndex) world->Step();
  world->Step();
  world->input().FeedPointerDown({270.0f, 420.0f});
  world->Step();
  world->input().FeedPointerUp({270.0f, 420.0f});
  world->Step();
  return world;
}

int BulletsInFlight(eng::World& w) {
  int n = 0;
  for (Bullet* b : w.FindObjectsOfType<Bullet>(true)) n += b->node()->activeInHierarchy() ? 1 : 0;
  return n;
}

void BM_RunnerFrameWith60Bullets(benchmark::State& state) {
  auto world = StartedRun(29);
  Weapon* gun = PlayerControl::RunnerPlayerMove::instance()->weaponController->weapon.get();
  // Four bullets every frame, each living 15 frames: 60 in flight.
  gun->type = Weapon::WeaponType::doubleDualGun;
  gun->attackRate = 0.0f;
  gun->attackDistance = 0.255f;
  world->RunFrames(30);
  int bullets = 0;

  for (auto _ : state) {
    world->Step();
    state.PauseTiming();
    bullets = BulletsInFlight(*world);
    // Keep the hero on the road's first half, among its objects.
    TestCurvy* run = TestCurvy::instance();
    if (run->ctl->position() > 0.6f) run->ctl->SetPosition(0.1f);
    // Gates along the road change the gun: put the heavy fire back.
    gun->type = Weapon::WeaponType::doubleDualGun;
    gun->attackRate = 0.0f;
    gun->attackDistance = 0.255f;
    state.ResumeTiming();
  }
  state.counters["bullets"] = bullets;
}
BENCHMARK(BM_RunnerFrameWith60Bullets)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_WholeRoadOfLevel1(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = StartedRun(0);
    state.ResumeTiming();
    TestCurvy* run = TestCurvy::instance();
    int frames = 0;
    while (run->ctl->isPlaying() && frames < 60 * 120) {
      world->Step();
      ++frames;
    }
    state.counters["frames"] = frames;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeRoadOfLevel1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
