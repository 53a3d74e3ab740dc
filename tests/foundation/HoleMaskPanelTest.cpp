// Tutorial spotlight: the thickness tween and its completion, the ring and
// disc meshes, and which taps the ring takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/CircleImage.h"
#include "foundation/HoleMaskPanel.h"

using namespace eng;

namespace {

// An overlay canvas on a 540 x 960 screen with the spotlight panel: its
// "HoleMask" child is a ring of 2000 units across (full thickness 1000).
struct Spotlight : ::testing::Test {
  World world{World::Options::InMemory()};
  Node* canvas = nullptr;
  HoleMaskPanel* panel = nullptr;
  CircleImage* ring = nullptr;
  int completed = 0;

  Spotlight() {
    world.SetScreenSize(540, 960);
    canvas = world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* p = canvas->CreateChild("HoleMaskPanel");
    p->AddComponent<RectTransform>();
    p->SetActive(false);
    Node* mask = p->CreateChild("HoleMask");
    mask->AddComponent<RectTransform>()->SetSizeDelta({2000.0f, 2000.0f});
    ring = mask->AddComponent<CircleImage>();
    ring->fill = false;
    panel = p->AddComponent<HoleMaskPanel>();
    p->SetActive(true);
  }

  // A ring element of the size at the canvas centre.
  CircleImage* Ring(float size, float thickness, const std::string& sprite) {
    Node* n = canvas->CreateChild("Ring");
    n->AddComponent<RectTransform>()->SetSizeDelta({size, size});
    auto* c = n->AddComponent<CircleImage>();
    c->fill = false;
    c->thickness = thickness;
    c->SetSprite(sprite);
    return c;
  }
};

TEST_F(Spotlight, OpensToTheTargetAndRunsItsCompletion) {
  EXPECT_EQ(HoleMaskPanel::Instance(), panel);
  EXPECT_EQ(panel->_fullThickness, 1000.0f);
  panel->DoScaleFromTo({120.0f, -40.0f}, 0.0f, 0.9f, 0.8f)->OnComplete([this] { ++completed; });
  EXPECT_EQ(ring->thickness, 0.0f);
  EXPECT_EQ(ring->rectTransform()->anchoredPosition(), Vec2(120.0f, -40.0f));
  world.RunFrames(2, 0.2);
  EXPECT_NEAR(ring->thickness, 450.0f, 1e-3f);
  EXPECT_EQ(completed, 0);
  world.RunFrames(30);
  EXPECT_EQ(ring->thickness, 900.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(panel->_isInScaleTween);

  // Closing without a new action runs the opening's action again at its end.
  panel->DoScaleFromTo({0.0f, 0.0f}, 0.9f, 0.0f, 0.8f);
  world.RunFrames(60);
  EXPECT_EQ(ring->thickness, 0.0f);
  EXPECT_EQ(completed, 2);
}

TEST_F(Spotlight, NoDurationEndsOnTheNextFrameInsteadOfNever) {
  for (float duration : {0.0f, -0.5f}) {
    SCOPED_TRACE(duration);
    completed = 0;
    panel->DoScaleFromTo({0.0f, 0.0f}, 0.0f, 0.5f, duration);
    panel->OnComplete([this] { ++completed; });
    EXPECT_EQ(completed, 0);
    world.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ring->thickness, 500.0f);
    world.Step();
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(Spotlight, StandsStillWhileGameTimeStops) {
  panel->DoScaleFromTo({0.0f, 0.0f}, 0.0f, 0.9f, 0.8f);
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_EQ(ring->thickness, 0.0f);
  EXPECT_TRUE(panel->_isInScaleTween);
}

TEST_F(Spotlight, RingAndDiscMeshes) {
  struct Case {
    const char* what;
    bool fill;
    float fillPercent;
    int segments;
    int vertices, indices;
  } cases[] = {
      {"whole ring, closed", false, 1.0f, 30, 60, 6 * 30},
      {"ring short of whole, open", false, 0.999f, 30, 58, 6 * 28},
      {"half ring", false, 0.5f, 30, 30, 6 * 14},
      {"whole disc, closed", true, 1.0f, 30, 31, 3 * 30},
      {"disc short of whole, open", true, 0.999f, 30, 30, 3 * 28},
      {"no segments, nothing drawn", false, 1.0f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CircleImage* r = Ring(200.0f, 50.0f, "");
    r->fill = c.fill;
    r->fillPercent = c.fillPercent;
    r->segements = c.segments;
    r->UpdateInfo();
    const MeshBuilder& m = r->mesh();
    EXPECT_EQ(m.currentVertCount(), c.vertices);
    EXPECT_EQ(m.currentIndexCount(), c.indices);
    for (int i : m.indices()) {
      EXPECT_GE(i, 0);
      EXPECT_LT(i, m.currentVertCount());
    }
  }

  // The first ring vertices: inner then outer point on the +x axis.
  CircleImage* r = Ring(200.0f, 50.0f, "");
  const MeshBuilder& m = r->mesh();
  EXPECT_EQ(m.vertices()[0].position, Vec3(50.0f, 0.0f, 0.0f));
  EXPECT_EQ(m.vertices()[1].position, Vec3(100.0f, 0.0f, 0.0f));
  EXPECT_NEAR(m.vertices()[59].position.y, 100.0f * std::sin(29.0f * 2.0f * 3.14159265f / 30.0f), 1e-3f);
}

TEST_F(Spotlight, ThicknessIsKeptWithinHalfTheWidth) {
  CircleImage* r = Ring(200.0f, 500.0f, "");
  world.Step();
  EXPECT_EQ(r->thickness, 100.0f) << "a full disc in ring form";
  r->thickness = -3.0f;
  world.Step();
  EXPECT_EQ(r->thickness, 0.0f);
}

TEST_F(Spotlight, WithASpriteTapsInTheHoleGoThrough) {
  Sprite::Register({"Dark", 64.0f, 64.0f});
  const Vec2 centre{270.0f, 480.0f};
  CircleImage* r = Ring(200.0f, 50.0f, "Dark");  // open within 50 units of the centre
  canvas->GetComponent<Canvas>()->Refresh();       // UI units are screen pixels, centred on the screen
  EXPECT_FALSE(r->IsRaycastLocationValid(centre + Vec2(75.0f, 0.0f), nullptr)) << "no mesh built yet: nothing is hit";
  r->mesh();
  struct Case {
    Vec2 offset;
    bool hit;
  } cases[] = {
      {{0.0f, 0.0f}, false},      {{30.0f, 20.0f}, false}, {{75.0f, 0.0f}, true},
      {{0.0f, -80.0f}, true},     {{-60.0f, 50.0f}, true}, {{95.0f, 95.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    EXPECT_EQ(r->IsRaycastLocationValid(centre + c.offset, nullptr), c.hit);
  }
  // Through the event system: a tap in the hole reaches the panel's plain ring under it.
  auto top = [&](Vec2 p) {
    auto hits = EventSystem::current().RaycastAll(p);
    return hits.empty() ? std::string() : hits.front().node->name();
  };
  EXPECT_EQ(top(centre), "HoleMask");
  EXPECT_EQ(top(centre + Vec2(75.0f, 0.0f)), "Ring");

  // Without a sprite the whole rectangle takes taps.
  CircleImage* plain = Ring(200.0f, 50.0f, "");
  plain->mesh();
  EXPECT_TRUE(plain->IsRaycastLocationValid(centre, nullptr));
  EXPECT_TRUE(plain->IsRaycastLocationValid(centre + Vec2(95.0f, 95.0f), nullptr));
  Sprite::Clear();
}

TEST(RingHitTest, CountsCrossingsOfBothRims) {
  const std::vector<Vec2> outer{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  const std::vector<Vec2> inner{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
  EXPECT_TRUE(CircleImage::Contains({7, 0}, outer, inner));
  EXPECT_FALSE(CircleImage::Contains({0, 0}, outer, inner));
  EXPECT_FALSE(CircleImage::Contains({12, 0}, outer, inner));
  EXPECT_FALSE(CircleImage::Contains({0, 0}, {}, {}));
  int count = 0;
  CircleImage::RayCrossing({-20, 0}, outer, count);
  EXPECT_EQ(count, 2);
}

}  // namespace
