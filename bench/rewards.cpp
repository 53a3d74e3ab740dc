// Collection book speed, in the running game scene (headless): opening the
// book, which builds its card grid and refreshes both progress displays, and
// one scroll step of the card grid.
#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/core/Prefs.h"
#include "rewards/MonsterMap.h"

namespace {

struct Game {
  eng::World world{eng::World::Options::InMemory()};
  Game() {
    eng::Log::SetThreshold(eng::LogLevel::Warning);
    content::Boot(world);
    while (world.activeScene() != content::kGameSceneIndex) world.Step();
    world.Step();
    // Every kind collected: every card shows its full face.
    for (int i = 0; i < 20; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "False", 1);
    for (int i = 0; i < 15; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "True", 1);
  }
};

void BM_OpenBookWithAllCards(benchmark::State& state) {
  Game g;
  MonsterMap* book = MonsterMap::Instance();
  for (auto _ : state) {
    book->Open(0.0f);
    state.PauseTiming();
    book->Close(0.0f);
    g.world.Step();  // the old cards go at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBookWithAllCards)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScrollGridStep(benchmark::State& state) {
  Game g;
  MonsterMap* book = MonsterMap::Instance();
  book->Open(0.0f);
  g.world.Step();
  Vorn::ScrollController* grid = book->scrollController.get();
  float v = 1.0f;
  for (auto _ : state) {
    v = v <= 0.0f ? 1.0f : v - 0.05f;
    grid->ReorderItemsByPos(v);
  }
}
BENCHMARK(BM_ScrollGridStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
