// Battle speed, headless: one frame of a 15 against 15 battle (targeting,
// attacks, fireballs, physics, tweens) and a whole campaign battle of level
// 30's line-up against an army of the same levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/LevelInfo.h"
#include "merge/StartFight.h"
#include "foundation/ObjectPoolManager.h"

namespace {

using Clock = std::chrono::steady_clock;

void ToGame(eng::World& world, int levelIndex) {
  eng::Log::SetThreshold(eng::LogLevel::Error);
  eng::Prefs::SetInt("Level ", levelIndex);
  content::Boot(world);
  while (world.activeScene() != content::kGameSceneIndex) world.Step();
  world.RunFrames(3);  // the level places its line-up
  world.manualClock()->Advance(10.0);
  eng::Random::InitState(7);
}

void PlaceOwn(const std::vector<std::string>& paths) {
  auto& cells = GridManager::instance()->allGrids;
  for (size_t i = 0; i < paths.size() && i < cells.size(); ++i) {
    const bool fly = paths[i].rfind("FlyDinosaur", 0) == 0;
    DinosaurCtr::instance()->CreateDinosaur(std::stoi(paths[i].substr(fly ? 11 : 8)), cells[i].get(), fly, false);
  }
}

void SetEnemies(eng::World& world, const std::vector<std::string>& paths) {
  eng::Node* holder = GridManager::instance()->floor->child(1);
  while (holder->childCount() > 0) world.DestroyImmediate(holder->child(holder->childCount() - 1));
  const auto slots = LevelInfo::DefaultPositions();
  for (size_t i = 0; i < paths.size(); ++i) {
    eng::Node* n = world.Instantiate(paths[i], holder);
    n->SetLocalPosition(slots[i]);
    n->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    n->GetComponent<Dinosaur>()->ChangeSelfToEnemy();
  }
}

void Fight(eng::World& world) {
  GameSettings::SetGameProcess(GameSettings::Merge);
  DinosaurCtr::instance()->startSelect = true;
  world.Step();
  StartFight::instance()->OnClick();
}

std::vector<std::string> Army(int ground, int dragons, int level) {
  std::vector<std::string> out;
  for (int i = 0; i < ground; ++i) out.push_back("Dinosaur" + std::to_string(level));
  for (int i = 0; i < dragons; ++i) out.push_back("FlyDinosaur" + std::to_string(level));
  return out;
}

void BM_BattleFrame15v15(benchmark::State& state) {
  eng::World world(eng::World::Options::InMemory());
  ToGame(world, 0);
  PlaceOwn(Army(10, 5, 6));
  SetEnemies(world, Army(10, 5, 6));
  if (!state.range(0)) {
    // Without coin pickups: what their rigid bodies cost.
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    pools->DeSpawn(pools->Spawn("Money", eng::Vec3(0.0f), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f));
    for (auto& [label, pool] : pools->objectPoolDic)
      if (label.Name == "Money") pool->maxQuantity = 0;
  }
  Fight(world);
  world.RunSeconds(2.0);  // the armies meet
  DinosaurCtr* hub = DinosaurCtr::instance();
  if (!hub->startFighting || hub->enemyCount() + hub->selfCount() < 20) {
    state.SkipWithError("the 15 against 15 battle did not start");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    world.Step();
    frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2];
  int coins = 0;
  for (eng::Rigidbody* b : world.FindObjectsOfType<eng::Rigidbody>()) coins += b->isKinematic;
  state.counters["coins_at_rest"] = coins;
  state.counters["living"] = hub->enemyCount() + hub->selfCount();
  if (hub->battleOver || hub->enemyCount() == 0 || hub->selfCount() == 0)
    state.SkipWithError("the battle ended before its frames were timed");
}
// 10 s of battle: both armies are still fighting at its end. Arg: coins drop (1) or not (0).
BENCHMARK(BM_BattleFrame15v15)->Arg(1)->Arg(0)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_CampaignBattleLevel30(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    eng::World world(eng::World::Options::InMemory());
    ToGame(world, 29);
    std::vector<std::string> own;
    for (auto& c : GridManager::instance()->floor->child(1)->children())
      own.push_back("Dinosaur" + std::to_string(c->GetComponent<Dinosaur>()->level));
    PlaceOwn(own);
    Fight(world);
    const double start = world.time().time;
    state.ResumeTiming();
    while (!DinosaurCtr::instance()->battleOver && world.time().time - start < 300.0) world.Step();
    world.RunSeconds(2.5);  // the close and the result
    state.PauseTiming();
    if (!DinosaurCtr::instance()->battleOver) {
      state.SkipWithError("the battle was not decided within 300 s");
      return;
    }
    state.counters["game_s"] = world.time().time - start;
    state.counters["units"] = static_cast<double>(own.size() * 2);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CampaignBattleLevel30)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same scene without a battle, still and with one object moving each
// frame (any transform change makes physics refresh every collider's pose):
// what the battle frame costs beyond the rest of the game.
void BM_GameFrameWithoutBattle(benchmark::State& state) {
  eng::World world(eng::World::Options::InMemory());
  ToGame(world, 0);
  eng::Node* mover = world.CreateNode("Mover");
  float x = 0.0f;
  for (auto _ : state) {
    if (state.range(0)) mover->SetPosition({x += 0.01f, 0.0f, 0.0f});
    world.Step();
  }
}
BENCHMARK(BM_GameFrameWithoutBattle)->Arg(0)->Arg(1)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
