// Transforms: world and local poses, Euler read-back, parenting.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace eng;

namespace {
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},  {{10, 20, 30}, {10, 20, 30}}, {{-5, 0, 0}, {355, 0, 0}},
      {{0, 370, 0}, {0, 10, 0}},   {{45, 180, 0}, {45, 180, 0}}, {{0, 0, -30}, {0, 0, 330}},
  };
  for (const Case& c : cases) {
    Node n("n");
    n.SetLocalEulerAngles(c.in);
    ExpectVec(n.localEulerAngles(), c.out, 1e-3f);
  }
}

TEST(Transform, ChildFollowsParentAndSetParentKeepsWorldPose) {
  World w(World::Options::InMemory());
  Node* parent = w.CreateNode("parent");
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  Node* child = w.CreateNode("child");
  child->SetPosition({10, 0, 2});
  child->SetParent(parent, true);
  ExpectVec(child->position(), {10, 0, 2});
  ExpectVec(child->localPosition(), {-1, 0, 0});
  ExpectVec(child->lossyScale(), {1, 1, 1});

  Node* other = w.CreateNode("other");
  other->SetLocalPosition({1, 0, 0});
  other->SetParent(parent, false);
  ExpectVec(other->localPosition(), {1, 0, 0});
  ExpectVec(other->position(), {10, 0, -2});
  ExpectVec(parent->forward(), {1, 0, 0});
  ExpectVec(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, LookAtPointsForward) {
  Node n("n");
  n.SetPosition({0, 0, 0});
  n.LookAt({0, 0, -5});
  ExpectVec(n.forward(), {0, 0, -1});
  ExpectVec(n.eulerAngles(), {0, 180, 0}, 1e-3f);
  n.LookAt({3, 0, 0});
  ExpectVec(n.forward(), {1, 0, 0});
  ExpectVec(n.up(), {0, 1, 0});
}

TEST(Transform, RotateAboutOwnAndWorldAxes) {
  Node n("n");
  n.SetEulerAngles({0, 90, 0});
  n.Rotate(Vec3(0, 0, 1), 90.0f, Space::World);
  ExpectVec(n.forward(), {0, 1, 0} );
  Node m("m");
  m.Rotate({0, 45, 0});
  m.Rotate({0, 45, 0});
  ExpectVec(m.eulerAngles(), {0, 90, 0}, 1e-3f);
}
