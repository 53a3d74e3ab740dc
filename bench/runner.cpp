// Runner speed, headless on the real game scene: one frame with 60 bullets in
// flight on level 30 (bullet rays, triggers, the road follower, tweens), and
// the whole road of level 1 from the start tap to the road's end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "runner/Bullet.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"
#include "testkit/RoadPilot.h"
#include "testkit/Touch.h"

namespace {

// A world on the game scene of a level, the run started by a tap.
std::unique_ptr<eng::World> StartedRun(int levelIndex) {
  eng::Log::SetThreshold(eng::LogLevel::Error);
  auto world = std::make_unique<eng::World>(eng::World::Options::InMemory());
  world->prefs().SetInt("Level ", levelIndex);
  content::Boot(*world);
  while (world->activeScene() != content::kGameSceneIndex) world->Step();
  // The start panel takes no tap in its first half second.
  world->RunSeconds(0.6);
  testkit::Touch finger(*world);
  finger.Tap({270.0f, 420.0f}, 0);
  finger.Run();
  return world;
}

bool Running() { return GameSettings::GameProcess() == GameSettings::Running && TestCurvy::instance()->ctl->isPlaying(); }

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
  if (!Running()) {
    state.SkipWithError("the start tap did not start the run");
    return;
  }
  long bullets = 0;

  for (auto _ : state) {
    world->Step();
    state.PauseTiming();
    bullets += BulletsInFlight(*world);
    // Keep the hero on the road's first half, among its objects.
    TestCurvy* run = TestCurvy::instance();
    if (run->ctl->position() > 0.6f) run->ctl->SetPosition(0.1f);
    // Gates along the road change the gun: put the heavy fire back.
    gun->type = Weapon::WeaponType::doubleDualGun;
    gun->attackRate = 0.0f;
    gun->attackDistance = 0.255f;
    state.ResumeTiming();
  }
  const double average = static_cast<double>(bullets) / static_cast<double>(state.iterations());
  state.counters["bullets"] = average;
  if (average < 50.0) state.SkipWithError("fewer than 50 bullets were in flight: not the frame it claims to time");
}
BENCHMARK(BM_RunnerFrameWith60Bullets)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The road as a player runs it, steered by the test kit's pilot past the
// obstacles; only the game's frames are timed, not the pilot's choices.
void BM_WholeRoadOfLevel1(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  int frames = 0;
  for (auto _ : state) {
    auto world = StartedRun(0);
    TestCurvy* run = TestCurvy::instance();
    if (!Running()) {
      state.SkipWithError("the start tap did not start the run");
      return;
    }
    testkit::RoadPilot pilot(*world);
    frames = 0;
    double seconds = 0.0;
    while (run->ctl->isPlaying() && GameSettings::GameProcess() == GameSettings::Running && frames < 60 * 120) {
      pilot.Frame();
      const auto t0 = Clock::now();
      world->Step();
      seconds += std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
    }
    state.SetIterationTime(seconds);
    // The road is run when the board comes; an obstacle or the time running out is not the whole road.
    if (GameSettings::GameProcess() != GameSettings::Merge) {
      state.SkipWithError("the run did not reach the road's end");
      return;
    }
    world.reset();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeRoadOfLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
