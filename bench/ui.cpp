// A UI raycast at a point over a tree of 2,000 elements.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/ui/UI.h"

namespace {

using namespace eng;

// 40 panels of 49 images each under one overlay canvas, as a long list or
// a busy panel stack would be.
void BM_UiRaycast2000(benchmark::State& state) {
  World world(World::Options::InMemory());
  world.SetScreenSize(1080, 1920);
  Node* root = world.CreateNode("Canvas");
  root->AddComponent<Canvas>();
  int made = 1;
  for (int p = 0; p < 40; ++p) {
    Node* panel = root->CreateChild("Panel");
    auto* prt = panel->AddComponent<RectTransform>();
    prt->SetSizeDelta({1000, 1800});
    prt->SetAnchoredPosition({static_cast<float>(p % 5), static_cast<float>(p / 5)});
    panel->AddComponent<Image>();
    if (p % 3 == 0) panel->AddComponent<CanvasGroup>();
    ++made;
    for (int i = 0; i < 49; ++i, ++made) {
      Node* n = panel->CreateChild("Item");
      auto* rt = n->AddComponent<RectTransform>();
      rt->SetSizeDelta({120, 120});
      rt->SetAnchoredPosition({static_cast<float>((i % 7) * 130 - 400), static_cast<float>((i / 7) * 130 - 400)});
      n->AddComponent<Image>();
    }
  }
  world.Step();
  auto& es = world.GetService<EventSystem>();
  std::vector<RaycastResult> hits;
  for (auto _ : state) {
    es.RaycastAll({540.0f, 960.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["elements"] = made;
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast2000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
