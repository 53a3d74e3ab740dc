#include <algorithm>

#include "UiTestScene.h"

namespace uitest {
namespace {

using Names = std::vector<std::string>;

TEST_F(UiScene, RaycastReturnsEveryHitTopmostFirst) {
  Node* back = Panel("Back", nullptr, {0, 0}, {400, 400});
  Panel("Child", back, {0, 0}, {100, 100});
  Panel("Front", nullptr, {60, 0}, {100, 100});
  EXPECT_EQ(HitNames(kCentre), (Names{"Child", "Back"}));
  EXPECT_EQ(HitNames(kCentre + Vec2(40, 0)), (Names{"Front", "Child", "Back"}));
  EXPECT_EQ(HitNames(kCentre + Vec2(190, 0)), (Names{"Back"}));
  EXPECT_TRUE(HitNames(kCentre + Vec2(210, 0)).empty());
  // Moving a sibling to the end draws it on top.
  back->SetAsLastSibling();
  EXPECT_EQ(HitNames(kCentre + Vec2(40, 0)), (Names{"Child", "Back", "Front"}));
}

TEST_F(UiScene, CanvasesOrderBySortingOrderAndOverlaysTopCameraCanvases) {
  Panel("Low", nullptr, {0, 0}, {100, 100});
  Node* hi = world.CreateNode("High canvas");
  Canvas* c2 = hi->AddComponent<Canvas>();
  c2->sortingOrder = 5;
  Panel("High", hi, {0, 0}, {100, 100});
  EXPECT_EQ(HitNames(kCentre), (Names{"High", "Low"}));
  c2->sortingOrder = -1;
  EXPECT_EQ(HitNames(kCentre), (Names{"Low", "High"}));

  // A camera canvas lies under every overlay, whatever its sorting order.
  Node* camNode = world.CreateNode("Cam");
  Camera* cam = camNode->AddComponent<Camera>();
  Node* cc = world.CreateNode("Camera canvas");
  Canvas* c3 = cc->AddComponent<Canvas>();
  c3->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  c3->worldCamera = cam;
  c3->sortingOrder = 100;
  Panel("OnCamera", cc, {0, 0}, {100, 100});
  world.Step();
  EXPECT_EQ(HitNames(kCentre), (Names{"Low", "High", "OnCamera"}));
}

TEST_F(UiScene, WhatDoesNotCatchThePointer) {
  struct Case {
    const char* what;
    std::function<void(Node*)> change;
  };
  const Case cases[] = {
      {"inactive object", [](Node* n) { n->SetActive(false); }},
      {"inactive parent", [](Node* n) { n->parent()->SetActive(false); }},
      {"disabled image", [](Node* n) { n->GetComponent<Image>()->SetEnabled(false); }},
      {"no raycast target", [](Node* n) { n->GetComponent<Image>()->raycastTarget = false; }},
      {"group blocks no raycasts", [](Node* n) { n->parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"zero scale", [](Node* n) { n->SetLocalScale(Vec3(0, 1, 1)); }},
  };
  for (const Case& c : cases) {
    Node* holder = Panel("Holder", nullptr, {0, 0}, {100, 100}, false);
    Node* target = Panel("Target", holder, {0, 0}, {100, 100});
    ASSERT_EQ(HitNames(kCentre), (Names{"Target"})) << c.what;
    c.change(target);
    EXPECT_TRUE(HitNames(kCentre).empty()) << c.what;
    world.DestroyImmediate(holder);
  }
}

TEST_F(UiScene, CanvasGroupsMultiplyAlphaAndRestrict) {
  Node* outer = Panel("Outer", nullptr, {0, 0}, {300, 300});
  Node* inner = Panel("Inner", outer, {0, 0}, {100, 100});
  auto* g1 = outer->AddComponent<CanvasGroup>();
  auto* g2 = inner->AddComponent<CanvasGroup>();
  g1->alpha = 0.5f;
  g2->alpha = 0.5f;
  inner->GetComponent<Image>()->SetAlpha(0.8f);
  EXPECT_FLOAT_EQ(inner->GetComponent<Image>()->EffectiveAlpha(), 0.2f);

  // A transparent group still catches the pointer until it stops blocking.
  g1->alpha = 0.0f;
  EXPECT_EQ(HitNames(kCentre), (Names{"Inner", "Outer"}));
  g1->blocksRaycasts = false;
  EXPECT_TRUE(HitNames(kCentre).empty());
  // An inner group that ignores its parents blocks on its own.
  g2->ignoreParentGroups = true;
  EXPECT_EQ(HitNames(kCentre), (Names{"Inner"}));
  EXPECT_FLOAT_EQ(inner->GetComponent<Image>()->EffectiveAlpha(), 0.4f);

  g1->interactable = false;
  g2->ignoreParentGroups = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*inner));
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(*canvas->node()));
}

TEST_F(UiScene, MaskClipsHitsBelowIt) {
  Node* window = Panel("Window", nullptr, {0, 0}, {200, 200});
  window->AddComponent<Mask>();
  Panel("Inside", window, {0, 0}, {600, 100});
  EXPECT_EQ(HitNames(kCentre + Vec2(50, 0)), (Names{"Inside", "Window"}));
  EXPECT_TRUE(HitNames(kCentre + Vec2(150, 0)).empty());
}

// A ring with a hole: only its band takes the pointer.
struct Ring : MeshGraphic {
  float inner = 50.0f;
  bool IsRaycastLocationValid(Vec2 screen, const Camera* cam) override {
    Vec2 local;
    if (!rectTransform()->ScreenPointToLocalPoint(screen, cam, &local)) return false;
    return glm::length(local) >= inner;
  }
};

TEST_F(UiScene, HitFilterOfAGraphicAndOfItsAncestors) {
  Node* ring = Panel("Ring", nullptr, {0, 0}, {200, 200}, false);
  ring->AddComponent<Ring>();
  Panel("OnRing", ring, {0, 0}, {200, 200});
  EXPECT_TRUE(HitNames(kCentre).empty()) << "inside the hole";
  EXPECT_EQ(HitNames(kCentre + Vec2(80, 0)), (Names{"OnRing", "Ring"}));
}

TEST_F(UiScene, MeshGraphicRebuildsBeforeDrawing) {
  struct Tri : MeshGraphic {
    int builds = 0;
    void OnPopulateMesh(MeshBuilder& mb) override {
      ++builds;
      mb.AddVert({0, 0, 0}, MeshBuilder::ToColor32(color()), {0, 0});
      mb.AddVert({1, 0, 0}, MeshBuilder::ToColor32(color()), {1, 0});
      mb.AddVert({0, 1, 0}, MeshBuilder::ToColor32(color()), {0, 1});
      mb.AddTriangle(0, 1, 2);
    }
  };
  Node* n = Panel("Tri", nullptr, {0, 0}, {10, 10}, false);
  auto* t = n->AddComponent<Tri>();
  world.Step();
  EXPECT_EQ(t->builds, 1);
  world.Step();
  EXPECT_EQ(t->builds, 1) << "nothing changed";
  t->SetColor({0.5f, 1.0f, 0.0f, 1.0f});
  world.Step();
  ASSERT_EQ(t->builds, 2);
  // 0.5 x 255 = 127.5 rounds to the even 128.
  EXPECT_EQ(t->mesh().vertices()[0].color, (Color32{128, 255, 0, 255}));
  EXPECT_EQ(t->mesh().indices().size(), 3u);
}

TEST_F(UiScene, IsPointerOverGameObjectAtTheSampledPointer) {
  Panel("Button", nullptr, {0, 0}, {100, 100});
  Move(kCentre);
  EXPECT_TRUE(events().IsPointerOverGameObject());
  Move({10, 10});
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(UiScene, WorldSpaceCanvasIsHitThroughTheMainCamera) {
  Node* camNode = world.CreateNode("Main Camera");
  camNode->SetTag("MainCamera");
  camNode->AddComponent<Camera>();
  Node* label = world.CreateNode("Label canvas");
  label->SetPosition({0, 0, 10});
  label->SetLocalScale(Vec3(0.01f));
  auto* c = label->AddComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::WorldSpace;
  label->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
  label->AddComponent<Image>();
  world.Step();
  auto hits = events().RaycastAll(kCentre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 10.0f - 0.3f, 1e-3f) << "from the near plane";
  EXPECT_TRUE(events().RaycastAll({10, 10}).empty());
  // Behind the camera nothing is hit.
  label->SetPosition({0, 0, -10});
  EXPECT_TRUE(events().RaycastAll(kCentre).empty());
}

}  // namespace
}  // namespace uitest
