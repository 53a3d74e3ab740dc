// Engine core speed: a busy frame, template instantiation, a prefs flush.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace eng;

namespace {
struct Spinner : Component {
  float angle = 0.0f;  // degrees
  void Update() override { angle += 90.0f * world().time().deltaTime; }
};
}  // namespace

// One frame of a scene with 10,000 active objects, each with an updating component.
static void BM_FrameWith10kUpdaters(benchmark::State& state) {
  World world(World::Options::InMemory());
  for (int i = 0; i < 10000; ++i) world.CreateNode("n")->AddComponent<Spinner>();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWith10kUpdaters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Instantiating a 20-object template with a component on each.
static void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
  World world(World::Options::InMemory());
  Resources::Register("Bench/Twenty", [](Node& root) {
    root.AddComponent<Spinner>();
    Node* parent = &root;
    for (int i = 1; i < 20; ++i) {
      Node* c = parent->CreateChild("part");
      c->AddComponent<Spinner>();
      if (i % 5 == 0) parent = c;
    }
  });
  Node* original = Resources::Load("Bench/Twenty");
  for (auto _ : state) {
    state.PauseTiming();
    world.Step();  // removes the copies made by the previous round
    state.ResumeTiming();
    Node* n = world.Instantiate(original);
    benchmark::DoNotOptimize(n);
    state.PauseTiming();
    world.Destroy(n);
    state.ResumeTiming();
  }
  Resources::Clear();
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A flush of 200 changed keys to the SQLite store.
static void BM_Flush200Keys(benchmark::State& state) {
  World world;  // a real prefs file in a temporary folder
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (int i = 0; i < 200; ++i) world.prefs().SetInt("key" + std::to_string(i), round * 1000 + i);
    state.ResumeTiming();
    world.prefs().Flush();
  }
}
BENCHMARK(BM_Flush200Keys)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
