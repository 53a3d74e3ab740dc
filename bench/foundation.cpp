// Foundation speed: the single-instance accessor and pooled spawn / return.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/Singleton.h"

using namespace eng;

namespace {
struct Registry : Singleton<Registry> {};
}  // namespace

// Singleton::instance() with the instance registered.
static void BM_SingletonInstance(benchmark::State& state) {
  World world(World::Options::InMemory());
  world.CreateNode("registry")->AddComponent<Registry>();
  for (auto _ : state) benchmark::DoNotOptimize(Registry::instance());
}
BENCHMARK(BM_SingletonInstance)->Repetitions(5)->ReportAggregatesOnly();

// A warm pool of coins, spawned and returned in batches so the timer pauses
// once per batch rather than once per object.
namespace {
constexpr int kBatch = 256;
struct WarmPool {
  World world{World::Options::InMemory()};
  ObjectPoolManager* pools = nullptr;
  const Vec3 at{1.0f, 0.0f, 2.0f};
  const Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Node*> out;
  WarmPool() {
    Resources::Register("Bench/Coin", [](Node& root) { root.SetName("Coin"); });
    pools = world.CreateNode("pools")->AddComponent<ObjectPoolManager>();
    for (int i = 0; i < kBatch; ++i) out.push_back(pools->Spawn("Bench/Coin", at, rot, 0.0f));
    ReturnAll();
  }
  ~WarmPool() { Resources::Clear(); }
  void SpawnBatch() {
    for (int i = 0; i < kBatch; ++i) out.push_back(pools->Spawn("Coin", at, rot, 0.0f));
  }
  void ReturnAll() {
    for (Node* n : out) pools->DeSpawn(n);
    out.clear();
  }
};
}  // namespace

// Spawn of a pooled object from a warm pool, by resource name.
static void BM_PoolSpawn(benchmark::State& state) {
  WarmPool p;
  for (auto _ : state) {
    p.SpawnBatch();
    state.PauseTiming();
    p.ReturnAll();
    state.ResumeTiming();
  }
  state.counters["ns_per_spawn"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoolSpawn)->Repetitions(5)->ReportAggregatesOnly();

// Return of a pooled object to a warm pool, oldest first.
static void BM_PoolReturn(benchmark::State& state) {
  WarmPool p;
  for (auto _ : state) {
    state.PauseTiming();
    p.SpawnBatch();
    state.ResumeTiming();
    p.ReturnAll();
  }
  state.counters["ns_per_return"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PoolReturn)->Repetitions(5)->ReportAggregatesOnly();

// One spawn and its return, as a bullet or a coin goes.
static void BM_PoolSpawnAndReturn(benchmark::State& state) {
  WarmPool p;
  for (auto _ : state) p.pools->DeSpawn(p.pools->Spawn("Coin", p.at, p.rot, 0.0f));
}
BENCHMARK(BM_PoolSpawnAndReturn)->Repetitions(5)->ReportAggregatesOnly();
