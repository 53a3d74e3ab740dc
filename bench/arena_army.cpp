// Arena speed: generating the opponent's army for a full roster (15 own
// units of both kinds on the arena's cells, top trophy band, where the army
// is largest), each army cleared again outside the timing.
#include <benchmark/benchmark.h>

#include "arena/Arena.h"
#include "arena/ScoreManager.h"
#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "testkit/RosterSeed.h"

namespace {

struct FullArena {
  eng::World world{eng::World::Options::InMemory()};
  DinosaurCtr* hub = nullptr;

  FullArena() {
    eng::Log::SetThreshold(eng::LogLevel::Warning);
    world.prefs().SetInt("LevelTextString", 7);
    world.prefs().SetInt("AbValuePreKey", 1);
    world.prefs().SetInt("FirstArena", 1);
    testkit::SeedRoster(world.prefs(), "0,1,3,", "3.3.2.", "0,1,2,", "3.2.2.");
    content::Boot(world);
    while (world.activeScene() != content::kGameSceneIndex) world.Step();
    world.Step();
    Arena::Instance()->CutTo();
    world.RunSeconds(1.0);
    hub = DinosaurCtr::instance();
    hub->RefreshDinosaursDict();
    if (ScoreManager* s = ScoreManager::Instance()) s->playerData.Score = 1500;
  }
  void Clear() {
    for (auto& h : hub->allEnemies)
      if (h) world.Destroy(h->node());
    hub->allEnemies.clear();
    for (auto& h : GridManager::instance()->pvpEnemyGrids) h->Init();
    world.Step();
  }
};

void BM_ArmyForFullRoster(benchmark::State& state) {
  FullArena a;
  if (a.hub->allSelfDinosaur.size() != 15u) {
    state.SkipWithError("the roster is not on the arena's cells");
    return;
  }
  size_t units = 0;
  for (auto _ : state) {
    a.hub->CreatePVPEnemyDinosaur();
    units += a.hub->allEnemies.size();
    state.PauseTiming();
    a.Clear();
    state.ResumeTiming();
  }
  state.counters["enemies"] = benchmark::Counter(static_cast<double>(units), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArmyForFullRoster)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// For comparison: copying one unit template onto an enemy cell, the bulk of an army's cost.
void BM_InstantiateOneUnit(benchmark::State& state) {
  FullArena a;
  Dinosaur* tpl = a.hub->TemplateOf(1, false);
  eng::Node* cell = GridManager::instance()->pvpEnemyGrids[0]->node();
  for (auto _ : state) {
    eng::Node* n = a.world.Instantiate(tpl->node(), cell);
    benchmark::DoNotOptimize(n);
    state.PauseTiming();
    a.world.Destroy(n);
    a.world.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateOneUnit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
