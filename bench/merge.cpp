// Merge board speed: one frame of dragging a unit over a full board (the
// pointer un-projected at the unit's depth, then the cell ray and the
// highlight), and saving and reading back a roster of 15 units.
#include <benchmark/benchmark.h>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "merge/DinosaurCtr.h"
#include "testkit/BoardView.h"
#include "testkit/RosterSeed.h"
#include "testkit/Touch.h"

namespace {

// A booted game with a full board (15 units of both kinds) seen from the board camera.
struct FullBoard {
  eng::World world{eng::World::Options::InMemory()};
  DinosaurCtr* hub = nullptr;

  FullBoard() {
    eng::Log::SetThreshold(eng::LogLevel::Warning);
    testkit::SeedRoster(world.prefs(), "0,1,3,", "3.3.2.", "0,1,2,", "3.2.2.");
    content::Boot(world);
    while (world.activeScene() != content::kGameSceneIndex) world.Step();
    world.Step();
    testkit::PoseCameraOverBoard();
    hub = DinosaurCtr::instance();
    hub->CreateDinosaur();
    hub->startSelect = true;
    world.RunSeconds(0.7);
  }
  eng::Vec2 CellPoint(int i) { return testkit::CellPoint(i); }
};

void BM_DragFrameOverFullBoard(benchmark::State& state) {
  FullBoard b;
  testkit::Touch finger(b.world);
  finger.Press(b.CellPoint(0));
  finger.Step();
  if (!b.hub->selectDinosaur) {
    state.SkipWithError("nothing picked up");
    return;
  }
  const eng::Vec2 a = b.CellPoint(7), c = b.CellPoint(12);
  int k = 0;
  for (auto _ : state) {
    // The move is fed and sampled; only the board's own frame runs, not the whole world's.
    finger.MoveTo((k++ & 1) ? a : c);
    finger.FeedNext();
    b.world.input().Sample();
    b.hub->Update();
    benchmark::DoNotOptimize(b.hub->selectDinosaur.get());
  }
}
BENCHMARK(BM_DragFrameOverFullBoard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveAndReadRoster15(benchmark::State& state) {
  FullBoard b;
  for (auto _ : state) {
    b.hub->RefreshDinosaursDict();
    b.hub->SaveData();
    b.hub->ClearDinosaurDict();
    b.hub->GetData();
    benchmark::DoNotOptimize(b.hub->dinosaursDict.size());
    b.hub->allRunGetDinosaur.clear();  // every save adds 15 texts to the run's list; keep it from growing
  }
}
BENCHMARK(BM_SaveAndReadRoster15)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
