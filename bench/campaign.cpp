// A whole campaign level headless on the real game scene, played by the
// scripted player through the pointer: the run from the start tap, the merge
// act, the battle and the collected result, until the home screen of the next
// try or level. Reported against its game time (counter "x_game_time": game
// seconds per real second; the aim is at least 1000). The player's own time
// (looking at the scene, the road pilot's choices) is not the game's and is
// taken out; counter "player_share" says how much of the real time it was.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "testkit/ScriptedPlayer.h"
#include "testkit/RosterSeed.h"

namespace {

std::unique_ptr<eng::World> HomeScreen(int levelIndex) {
  eng::Log::SetThreshold(eng::LogLevel::Error);
  auto world = std::make_unique<eng::World>(eng::World::Options::InMemory());
  world->prefs().SetInt("Level ", levelIndex);
  world->prefs().SetInt("LevelTextString", levelIndex + 1);
  world->prefs().SetInt("FirstTip", 1);
  if (levelIndex > 0) {
    // A board a player who got this far would own.
    testkit::SeedRoster(world->prefs(), "7,6,", "2.2.", "5,", "2.");
    world->prefs().SetInt("Coin", 2000);
  }
  content::Boot(*world);
  while (world->activeScene() != content::kGameSceneIndex) world->Step();
  world->RunSeconds(0.6);
  return world;
}

void BM_WholeLevel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  double gameSeconds = 0.0;
  double realSeconds = 0.0, playerSeconds = 0.0;
  for (auto _ : state) {
    auto world = HomeScreen(index);
    testkit::ScriptedPlayer player(*world, 1);
    player.videoChance = 0.0;  // a video's stand-in waits in real time; the figure is the game's own work
    player.spinWheel = false;  // the wheel is a home-screen visit of its own, not part of the level
    const double start = world->time().time;
    const auto t0 = std::chrono::steady_clock::now();
    // One pass: out of the home screen, through the road, the board and the battle, and back to it.
    bool left = false;
    while (!player.softLocked()) {
      player.Step();
      const bool home = GameSettings::GameProcess() == GameSettings::StartBefore;
      if (!home) left = true;
      if (left && home) break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double whole = std::chrono::duration<double>(t1 - t0).count();
    const double real = whole - player.ownSeconds();
    state.SetIterationTime(real);
    realSeconds += real;
    playerSeconds += player.ownSeconds();
    gameSeconds += world->time().time - start;
    if (player.softLocked()) state.SkipWithError("soft-locked");
    // A pass that never left the home screen measured nothing of the level.
    if (!left || player.stats().runs == 0) state.SkipWithError("the level was not played: no run started");
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_game_time"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
  state.counters["player_share"] = playerSeconds / (realSeconds + playerSeconds);
}
BENCHMARK(BM_WholeLevel)->Arg(0)->Arg(29)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
