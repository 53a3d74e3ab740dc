// Ray and sphere queries: shapes, masks, triggers, distances, moved objects.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-4f;

class Raycasts : public ::testing::Test {
 protected:
  template <class C>
  C* Put(const std::string& name, const Vec3& pos, int layer = 0, bool trigger = false) {
    Node* n = world.CreateNode(name);
    n->SetPosition(pos);
    n->SetLayer(layer);
    C* c = n->AddComponent<C>();
    c->SetTrigger(trigger);
    return c;
  }
  World world{World::Options::InMemory()};
};

struct ShapeCase {
  const char* name;
  int shape;           // 0 box, 1 sphere, 2 capsule
  Vec3 scale;          // of the object
  Vec3 euler;          // degrees
  int capsuleAxis;
  float expectDistance;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }


class RayShapes : public Raycasts, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RayShapes, NearestEntryAlongPlusZ) {
  const ShapeCase& c = GetParam();
  Node* n = world.CreateNode("target");
  n->SetPosition(Vec3(0, 0, 10));
  n->SetLocalScale(c.scale);
  n->SetEulerAngles(c.euler);
  if (c.shape == 0) n->AddComponent<BoxCollider>()->SetSize(Vec3(2.0f));
  if (c.shape == 1) n->AddComponent<SphereCollider>()->SetRadius(1.0f);
  if (c.shape == 2) {
    auto* cap = n->AddComponent<CapsuleCollider>();
    cap->SetRadius(1.0f);
    cap->SetHeight(4.0f);
    cap->SetDirection(c.capsuleAxis);
  }
  auto hit = Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.expectDistance, kEps);
  EXPECT_NEAR(hit->point.z, c.expectDistance, kEps);
  EXPECT_NEAR(hit->normal.z, -1.0f, kEps);
  EXPECT_EQ(hit->node(), n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RayShapes,
    ::testing::Values(ShapeCase{"Box", 0, Vec3(1), Vec3(0), 1, 9.0f},
                      ShapeCase{"BoxScaledAlongZ", 0, Vec3(1, 1, 3), Vec3(0), 1, 7.0f},
                      // x scale 3 turned 90 degrees about y lies along z.
                      ShapeCase{"BoxScaledAndTurned", 0, Vec3(3, 1, 1), Vec3(0, 90, 0), 1, 7.0f},
                      ShapeCase{"Sphere", 1, Vec3(1), Vec3(0), 1, 9.0f},
                      ShapeCase{"SphereScaledByLargestAxis", 1, Vec3(1, 2, 1), Vec3(0), 1, 8.0f},
                      ShapeCase{"CapsuleAcross", 2, Vec3(1), Vec3(0), 1, 9.0f},
                      ShapeCase{"CapsuleEndOn", 2, Vec3(1), Vec3(0), 2, 8.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, LayerMaskPicksTheLayer) {
  Put<BoxCollider>("near9", Vec3(0, 0, 5), 9);
  Put<BoxCollider>("far10", Vec3(0, 0, 10), 10);
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->node()->name(), "near9");
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, 512)->node()->name(), "near9");
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, 1024)->node()->name(), "far10");
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, 1u << 3));
}

TEST_F(Raycasts, TriggersAreHitUnlessExcluded) {
  Put<BoxCollider>("trigger", Vec3(0, 0, 5), 9, true);
  Put<BoxCollider>("solid", Vec3(0, 0, 10), 9);
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, 512)->node()->name(), "trigger");
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, 512, false)->node()->name(), "solid");
}

TEST_F(Raycasts, MaxDistanceAndDirectionLength) {
  Put<BoxCollider>("box", Vec3(0, 0, 5));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 4.4f));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 4.6f));
  // A bullet's step: the direction is the step itself, not a unit vector.
  auto hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 30), 4.6f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, kEps);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100.0f));
}

TEST_F(Raycasts, RayFromInsideMissesThatCollider) {
  Put<BoxCollider>("around", Vec3(0, 0, 0));
  Put<SphereCollider>("ahead", Vec3(0, 0, 5));
  EXPECT_EQ(Physics::Raycast(Vec3(0), Vec3(0, 0, 1))->node()->name(), "ahead");
}

TEST_F(Raycasts, RaycastAllNearestFirst) {
  Put<SphereCollider>("c", Vec3(0, 0, 9));
  Put<SphereCollider>("a", Vec3(0, 0, 3));
  Put<BoxCollider>("b", Vec3(0, 0, 6), 0, true);
  auto hits = Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].node()->name(), "a");
  EXPECT_EQ(hits[1].node()->name(), "b");
  EXPECT_EQ(hits[2].node()->name(), "c");
  EXPECT_EQ(Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f, ~0u, false).size(), 2u);
}

TEST_F(Raycasts, QueriesSeeObjectsWhereTheyAreNow) {
  auto* box = Put<BoxCollider>("box", Vec3(0, 0, 5));
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  box->node()->SetPosition(Vec3(10, 0, 5));  // no frame in between
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  box->SetSize(Vec3(30, 1, 1));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
  box->node()->SetLocalScale(Vec3(0.0f));  // a spent gate
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1)));
}

TEST_F(Raycasts, CameraRayThroughAScreenPoint) {
  Put<BoxCollider>("cell", Vec3(2, 0, 2), 10)->SetSize(Vec3(1, 0.2f, 1));
  const Ray ray{Vec3(2, 10, -8), Vec3(0, -10, 10)};
  auto hit = Physics::Raycast(ray, 100.0f, 1024);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node()->name(), "cell");
  EXPECT_NEAR(hit->point.y, 0.1f, kEps);
  EXPECT_NEAR(hit->normal.y, 1.0f, kEps);
}

TEST_F(Raycasts, OverlapSphereFindsCollidersTouchingIt) {
  Put<SphereCollider>("near", Vec3(2.0f, 0, 0));          // surface 1.5 from the centre
  Put<BoxCollider>("edge", Vec3(0, 0, 2.9f));              // face at 2.4
  Put<CapsuleCollider>("far", Vec3(0, 4.0f, 0));           // bottom at 3
  Put<SphereCollider>("trigger", Vec3(-1, 0, 0), 0, true);
  Put<SphereCollider>("masked", Vec3(0, 0, 0), 9);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->node()->name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0), 2.5f, 1u)),
            (std::vector<std::string>{"near", "edge", "trigger"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0), 2.5f, 1u, false)), (std::vector<std::string>{"near", "edge"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0), 0.1f, 1u << 9)), (std::vector<std::string>{"masked"}));
}

}  // namespace
