// A small UI scene for the UI tests: a world with a 540 x 960 screen and an
// overlay canvas, helpers to add panels and to press the pointer.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "testkit/Touch.h"

namespace uitest {

using namespace eng;

struct UiScene : ::testing::Test {
  World world{World::Options::InMemory()};
  Canvas* canvas = nullptr;

  UiScene() {
    world.SetScreenSize(540, 960);
    Node* c = world.CreateNode("Canvas");
    canvas = c->AddComponent<Canvas>();
  }

  // A centred element of the size at the anchored position, with an image.
  Node* Panel(const char* name, Node* parent, Vec2 pos, Vec2 size, bool image = true) {
    Node* n = (parent ? parent : canvas->node())->CreateChild(name);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    if (image) n->AddComponent<Image>();
    return n;
  }

  EventSystem& events() { return world.GetService<EventSystem>(); }

  // Names of the hit objects at a screen point, topmost first.
  std::vector<std::string> HitNames(Vec2 p) {
    std::vector<std::string> out;
    for (auto& r : events().RaycastAll(p)) out.push_back(r.node->name());
    return out;
  }

  // The finger: one event, then one frame.
  testkit::Touch finger{world};
  void Down(Vec2 p) {
    finger.Press(p);
    finger.Run();
  }
  void Move(Vec2 p) {
    finger.MoveTo(p);
    finger.Run();
  }
  void Up(Vec2 p) {
    finger.Release(p);
    finger.Run();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

// The screen centre of a 540 x 960 screen.
inline const Vec2 kCentre{270.0f, 480.0f};

}  // namespace uitest
