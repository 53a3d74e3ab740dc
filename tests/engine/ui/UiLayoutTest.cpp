#include "UiTestScene.h"

namespace uitest {
namespace {

TEST_F(UiScene, AnchorsPivotAndSizeGiveTheRectangle) {
  world.Step();  // the canvas fits the 540 x 960 screen
  Node* bar = canvas->node()->CreateChild("Bar");
  auto* rt = bar->AddComponent<RectTransform>();
  // Stretched along the top, 100 high, 20 in from each side.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1.0f});
  rt->SetSizeDelta({-40, 100});
  rt->SetAnchoredPosition({0, -10});
  EXPECT_FLOAT_EQ(rt->width(), 500.0f);
  EXPECT_FLOAT_EQ(rt->height(), 100.0f);
  const Rect s = rt->screenRect();
  EXPECT_FLOAT_EQ(s.x, 20.0f);
  EXPECT_FLOAT_EQ(s.y, 850.0f);
  EXPECT_FLOAT_EQ(s.width, 500.0f);
  EXPECT_FLOAT_EQ(s.height, 100.0f);

  // A larger screen keeps the anchored position and stretches the bar.
  world.SetScreenSize(1080, 1920);
  world.Step();
  EXPECT_FLOAT_EQ(rt->width(), 1040.0f);
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, -10));
  EXPECT_FLOAT_EQ(rt->screenRect().y, 1810.0f);
}

TEST_F(UiScene, MovingTheObjectMovesTheAnchoredPosition) {
  Node* n = Panel("Coin", nullptr, {10, 20}, {50, 50});
  auto* rt = n->GetComponent<RectTransform>();
  n->SetLocalPosition({30, 40, 5});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(30, 40));
  EXPECT_EQ(n->localPosition().z, 5.0f) << "depth untouched";
  rt->SetAnchoredPosition({-7, 8});
  EXPECT_EQ(n->localPosition(), Vec3(-7, 8, 5));
}

TEST_F(UiScene, ACopyUnderAnotherParentKeepsItsAnchoredPosition) {
  world.Step();
  Node* small = Panel("Small", nullptr, {0, 0}, {100, 100}, false);
  Node* big = Panel("Big", nullptr, {0, 0}, {400, 400}, false);
  Node* item = Panel("Item", small, {0, 0}, {10, 10});
  auto* rt = item->GetComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});  // top-right corner
  rt->SetAnchoredPosition({-5, -5});
  EXPECT_EQ(item->localPosition(), Vec3(45, 45, 0));
  Node* copy = world.Instantiate(item, big);
  EXPECT_EQ(copy->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-5, -5));
  EXPECT_EQ(copy->localPosition(), Vec3(195, 195, 0));
}

TEST_F(UiScene, ScreenPointToLocalPoint) {
  Node* n = Panel("Panel", nullptr, {100, 0}, {200, 200});
  n->SetLocalEulerAngles({0, 0, 90});
  world.Step();
  Vec2 local;
  ASSERT_TRUE(n->GetComponent<RectTransform>()->ScreenPointToLocalPoint(kCentre + Vec2(100, 50), nullptr, &local));
  EXPECT_NEAR(local.x, 50.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(UiScene, ScalerMatchModes) {
  auto* s = canvas->node()->AddComponent<CanvasScaler>();
  s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {1080, 1920};
  struct Case {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    int w, h;
    float scale;
  };
  using M = CanvasScaler::ScreenMatchMode;
  const Case cases[] = {
      {M::MatchWidthOrHeight, 0.0f, 540, 960, 0.5f},
      {M::MatchWidthOrHeight, 1.0f, 540, 1920, 1.0f},
      {M::MatchWidthOrHeight, 0.5f, 540, 1920, std::sqrt(0.5f)},
      // A narrow 9:20 screen: expand fits the width, so all of the reference shows.
      {M::Expand, 0.0f, 900, 2000, 900.0f / 1080.0f},
      {M::Expand, 0.0f, 1080, 1440, 0.75f},
      {M::Shrink, 0.0f, 1080, 1440, 1.0f},
  };
  for (const Case& c : cases) {
    s->screenMatchMode = c.mode;
    s->matchWidthOrHeight = c.match;
    world.SetScreenSize(c.w, c.h);
    world.Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->node()->GetComponent<RectTransform>()->width() * c.scale, static_cast<float>(c.w), 1e-2f);
  }
}

TEST_F(UiScene, ZeroScreenSizeDividesByNothing) {
  auto* s = canvas->node()->AddComponent<CanvasScaler>();
  s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s->referenceResolution = {1080, 1920};
  Node* full = canvas->node()->CreateChild("Full");
  auto* rt = full->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  full->AddComponent<Image>();
  Node* camNode = world.CreateNode("Cam");
  camNode->SetTag("MainCamera");
  Camera* cam = camNode->AddComponent<Camera>();
  world.Step();
  const float before = canvas->scaleFactor();

  world.SetScreenSize(0, 0);  // a minimised window
  world.Step();
  EXPECT_EQ(canvas->scaleFactor(), before) << "the last scale is kept";
  EXPECT_EQ(rt->width(), 0.0f);
  EXPECT_TRUE(std::isfinite(full->position().x));
  EXPECT_EQ(cam->aspect(), 1.0f);
  const Vec3 w = cam->ScreenToWorldPoint({100, 100, 10});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  const Vec3 sp = cam->WorldToScreenPoint({1, 1, 10});
  EXPECT_TRUE(std::isfinite(sp.x) && std::isfinite(sp.y));
  EXPECT_TRUE(events().RaycastAll({0, 0}).size() <= 1u);

  world.SetScreenSize(540, 960);
  world.Step();
  EXPECT_FLOAT_EQ(rt->width(), 1080.0f);
  EXPECT_EQ(events().RaycastAll(kCentre).size(), 1u);
}

TEST_F(UiScene, CameraCanvasFillsTheView) {
  Node* camNode = world.CreateNode("UI Camera");
  camNode->SetPosition({0, 0, -10});
  Camera* cam = camNode->AddComponent<Camera>();
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 10.0f;
  Node* corner = canvas->node()->CreateChild("Corner");
  auto* rt = corner->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  world.Step();
  const Vec3 s = cam->WorldToScreenPoint(corner->position());
  EXPECT_NEAR(s.x, 540.0f, 1e-2f);
  EXPECT_NEAR(s.y, 960.0f, 1e-2f);
  EXPECT_NEAR(s.z, 10.0f, 1e-4f);
  // The canvas's own screen rectangle is the screen.
  const Rect r = canvas->node()->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.width, 540.0f, 1e-2f);
  EXPECT_NEAR(r.height, 960.0f, 1e-2f);
}

TEST_F(UiScene, NativeSizeFromTheSprite) {
  Sprite::Register({"coin", 128, 64, 200});
  Node* n = Panel("Coin", nullptr, {0, 0}, {1, 1});
  auto* img = n->GetComponent<Image>();
  img->SetSprite("coin");
  img->SetNativeSize();
  EXPECT_EQ(n->GetComponent<RectTransform>()->sizeDelta(), Vec2(64, 32));
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  Sprite::Clear();
  EXPECT_EQ(img->spriteInfo(), nullptr);
}

TEST_F(UiScene, ImmediateLabelsLastOneFrame) {
  struct Overlay : Component {
    int frames = 0;
    void Update() override {
      if (frames++ == 0) ImmediateGui::current().DrawLabel({0, 0, 100, 50}, "FPS: 60.0", {1, 0, 0, 1}, 50);
    }
  };
  world.CreateNode("FPS")->AddComponent<Overlay>();
  world.Step();
  ASSERT_EQ(world.GetService<ImmediateGui>().labels().size(), 1u);
  EXPECT_EQ(world.GetService<ImmediateGui>().labels()[0].fontSize, 50);
  world.Step();
  EXPECT_TRUE(world.GetService<ImmediateGui>().labels().empty());
}

}  // namespace
}  // namespace uitest
