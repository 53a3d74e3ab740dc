#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/UI.h"

namespace {

using namespace eng;

struct Cameras : ::testing::Test {
  World world{World::Options::InMemory()};
  Cameras() { world.SetScreenSize(540, 960); }
  Camera* Make(const char* name, const char* tag = "Untagged") {
    Node* n = world.CreateNode(name);
    n->SetTag(tag);
    return n->AddComponent<Camera>();
  }
};

TEST_F(Cameras, WorldToScreenAndBackRoundTrip) {
  struct Case {
    const char* what;
    bool ortho;
    Vec3 pos, euler;
    Vec3 point;
  };
  const Case cases[] = {
      {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}, {1, 2, 10}},
      {"perspective moved and turned", false, {3, 5, -8}, {30, 45, 10}, {4, 1, 2}},
      {"orthographic", true, {0, 10, 0}, {90, 0, 0}, {2, 0, -3}},
  };
  Camera* cam = Make("Cam");
  for (const Case& c : cases) {
    cam->orthographic = c.ortho;
    cam->node()->SetPosition(c.pos);
    cam->node()->SetEulerAngles(c.euler);
    const Vec3 s = cam->WorldToScreenPoint(c.point);
    const Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - c.point), 0.0f, 1e-4f) << c.what;
    // The ray through the screen point passes through the point.
    const Ray r = cam->ScreenPointToRay(Vec2(s));
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    const Vec3 toPoint = c.point - r.origin;
    EXPECT_NEAR(glm::length(glm::cross(toPoint, r.direction)), 0.0f, 1e-3f) << c.what;
  }
}

TEST_F(Cameras, ScreenPointsOfKnownPlaces) {
  Camera* cam = Make("Cam");
  cam->fieldOfView = 90.0f;
  EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 5}), Vec3(270, 480, 5));
  // At 90 degrees the top edge at distance d is d up.
  const Vec3 top = cam->WorldToScreenPoint({0, 5, 5});
  EXPECT_NEAR(top.y, 960.0f, 1e-3f);
  const Vec3 right = cam->WorldToScreenPoint({5 * 540.0f / 960.0f, 0, 5});
  EXPECT_NEAR(right.x, 540.0f, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST_F(Cameras, MainCameraIsTheFirstEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera* ui = Make("UI Camera");
  ui->depth = 5;
  Camera* a = Make("Runner", "MainCamera");
  Camera* b = Make("Arena", "MainCamera");
  EXPECT_EQ(Camera::main(world), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(world), b);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::main(world), b) << "re-enabled cameras go last";
  b->node()->SetActive(false);
  EXPECT_EQ(Camera::main(world), a);
  EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{a, ui}));
}

TEST_F(Cameras, CaptureGivesAPictureOfTheSize) {
  Camera* cam = Make("Cam");
  cam->backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};
  auto pic = Camera::Capture({cam}, 540, 960);
  ASSERT_EQ(pic->width, 540);
  ASSERT_EQ(pic->height, 960);
  ASSERT_EQ(pic->pixels.size(), 540u * 960u * 4u);
  EXPECT_EQ(pic->At(539, 959)[0], 255);
  EXPECT_EQ(pic->At(0, 0)[1], 128);
  EXPECT_EQ(Camera::Capture({cam}, 0, 960)->pixels.size(), 0u) << "a minimised window";

  // The front end's hook fills the pixels and sees the cameras in order.
  std::vector<const Camera*> seen;
  Camera::captureHook = [&](Picture& p, const std::vector<const Camera*>& cams) {
    seen = cams;
    p.At(0, 0)[0] = 7;
    return true;
  };
  Camera* ui = Make("UI");
  auto hooked = Camera::Capture({cam, ui}, 4, 2);
  Camera::captureHook = nullptr;
  EXPECT_EQ(hooked->At(0, 0)[0], 7);
  EXPECT_EQ(seen, (std::vector<const Camera*>{cam, ui}));
}

}  // namespace
