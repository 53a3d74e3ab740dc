// Physics speed: a runner road of 200 colliders, one fixed step with trigger
// detection, and 1,000 raycasts against it.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

// A road 300 units long: obstacles, gates and turn triggers in three lanes,
// and `movers` triggers that travel with the hero.
struct Road {
  World world{World::Options::InMemory()};
  std::vector<Node*> movers;

  explicit Road(int colliders, int moverCount) {
    Rng rng(11);
    for (int i = 0; i < colliders - moverCount; ++i) {
      Node* n = world.CreateNode("thing");
      n->SetPosition(Vec3(rng.Range(-3.0f, 3.0f), 0.5f, rng.Range(0.0f, 300.0f)));
      n->SetLayer(9);
      switch (i % 4) {
        case 0: n->AddComponent<BoxCollider>()->SetSize(Vec3(1.5f, 1.0f, 1.0f)); break;
        case 1: n->AddComponent<SphereCollider>(); break;
        case 2: n->AddComponent<CapsuleCollider>(); break;
        case 3: {
          auto* gate = n->AddComponent<BoxCollider>();
          gate->SetSize(Vec3(3.0f, 2.0f, 0.5f));
          gate->SetTrigger(true);
          break;
        }
      }
    }
    for (int i = 0; i < moverCount; ++i) {
      Node* n = world.CreateNode("mover");
      n->SetLayer(8);
      n->AddComponent<CapsuleCollider>()->SetTrigger(true);
      movers.push_back(n);
    }
  }
};

}  // namespace

// 200 colliders, 10 of them moving triggers: one fixed step (shape refresh, pairs, enter/stay/exit).
static void BM_FixedStep200Colliders(benchmark::State& state) {
  Road road(200, 10);
  PhysicsWorld& physics = road.world.GetService<PhysicsWorld>();
  float z = 0.0f;
  for (auto _ : state) {
    z = z > 290.0f ? 0.0f : z + 0.06f;  // 3 units/s
    for (size_t i = 0; i < road.movers.size(); ++i)
      road.movers[i]->SetPosition(Vec3(static_cast<float>(i) * 0.6f - 3.0f, 0.5f, z + static_cast<float>(i) * 25.0f));
    physics.Simulate(0.02f);
  }
  state.counters["pairs"] = physics.triggerPairCount();
}
BENCHMARK(BM_FixedStep200Colliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// 1,000 raycasts of 10 units down the road on the obstacle layer, 200 colliders.
static void BM_1000Raycasts200Colliders(benchmark::State& state) {
  Road road(200, 0);
  PhysicsWorld& physics = road.world.GetService<PhysicsWorld>();
  Rng rng(5);
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i)
    rays.push_back(Ray{Vec3(rng.Range(-3.0f, 3.0f), rng.Range(0.0f, 1.0f), rng.Range(0.0f, 300.0f)),
                       Vec3(rng.Range(-0.2f, 0.2f), 0.0f, 1.0f)});
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : rays) hits += physics.Raycast(r, 10.0f, 512).has_value();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_1000Raycasts200Colliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The same with camera-style rays: 100 units, from above, down onto the road.
static void BM_1000LongRaycasts200Colliders(benchmark::State& state) {
  Road road(200, 0);
  PhysicsWorld& physics = road.world.GetService<PhysicsWorld>();
  Rng rng(6);
  std::vector<Ray> rays;
  for (int i = 0; i < 1000; ++i) {
    const float z = rng.Range(0.0f, 300.0f);
    rays.push_back(Ray{Vec3(0, 10, z - 8), Vec3(rng.Range(-3.0f, 3.0f), -10.0f, 8.0f)});
  }
  for (auto _ : state) {
    int hits = 0;
    for (const Ray& r : rays) hits += physics.Raycast(r, 100.0f).has_value();
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_1000LongRaycasts200Colliders)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// 200 colliders (a quarter of them triggers), `movers` of them moving: one fixed step.
static void BM_FixedStep200Moving(benchmark::State& state) {
  const int moverCount = static_cast<int>(state.range(0));
  Road road(200, moverCount);
  PhysicsWorld& physics = road.world.GetService<PhysicsWorld>();
  float z = 0.0f;
  physics.Simulate(0.02f);
  for (auto _ : state) {
    z = z > 290.0f ? 0.0f : z + 0.06f;  // 3 units/s
    for (size_t i = 0; i < road.movers.size(); ++i)
      road.movers[i]->SetPosition(Vec3(static_cast<float>(i % 10) * 0.6f - 3.0f, 0.5f,
                                       z + static_cast<float>(i) * 14.0f));
    physics.Simulate(0.02f);
  }
  state.counters["pairs"] = physics.triggerPairCount();
}
BENCHMARK(BM_FixedStep200Moving)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
