// Rigid bodies: forces, gravity, constraints, and coins that land and stay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

class Bodies : public ::testing::Test {
 protected:
  // The board: a box floor whose top is at y = 0.
  Node* Floor(float thickness, int layer = 0) {
    Node* n = world.CreateNode("floor");
    n->SetPosition(Vec3(0, -thickness * 0.5f, 0));
    n->SetLayer(layer);
    n->AddComponent<BoxCollider>()->SetSize(Vec3(10, thickness, 10));
    return n;
  }
  // One fixed step of the physics alone.
  void Step() { world.GetService<PhysicsWorld>().Simulate(0.02f); }

  World world{World::Options::InMemory()};
};

struct LandingCase {
  const char* name;
  bool sphere;        // else a flat box
  float floorThickness;
  float dropHeight;   // world units above the floor
  float restY;        // centre height at rest
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }


class CoinLanding : public Bodies, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(CoinLanding, ComesToRestOnTheFloorAndStays) {
  const LandingCase& c = GetParam();
  Floor(c.floorThickness);
  Node* coin = world.CreateNode("Money");
  coin->SetPosition(Vec3(1, c.dropHeight, -2));
  if (c.sphere)
    coin->AddComponent<SphereCollider>()->SetRadius(0.25f);
  else
    coin->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f, 0.1f, 0.5f));
  auto* rb = coin->AddComponent<Rigidbody>();
  world.RunSeconds(3.0);
  const Vec3 rest = coin->position();
  EXPECT_NEAR(rest.y, c.restY, 1e-3f);
  EXPECT_NEAR(rest.x, 1.0f, 1e-4f);
  EXPECT_NEAR(rest.z, -2.0f, 1e-4f);
  // No creeping or jitter afterwards.
  for (int i = 0; i < 120; ++i) {
    world.Step();
    ASSERT_NEAR(coin->position().y, rest.y, 1e-4f) << "frame " << i;
    ASSERT_NEAR(coin->position().x, rest.x, 1e-6f);
  }
  EXPECT_LT(glm::length(rb->velocity()), 0.25f);  // at most one step of gravity
}

INSTANTIATE_TEST_SUITE_P(Cases, CoinLanding,
                         ::testing::Values(LandingCase{"SphereOnThickFloor", true, 1.0f, 2.0f, 0.25f},
                                           LandingCase{"BoxOnThickFloor", false, 1.0f, 2.0f, 0.05f},
                                           LandingCase{"SphereFromHighOnThinBoard", true, 0.1f, 12.0f, 0.25f},
                                           LandingCase{"BoxFromHighOnThinBoard", false, 0.1f, 12.0f, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ThrownCoinsLandOnTheBoardAndStayThere) {
  // As the battle drops coins: one continuous force when taken from the pool.
  Floor(0.2f);
  Random::InitState(7);
  std::vector<Node*> coins;
  for (int i = 0; i < 20; ++i) {
    Node* coin = world.CreateNode("Money");
    coin->SetPosition(Vec3(0, 1.0f, 0));
    coin->AddComponent<SphereCollider>()->SetRadius(0.15f);
    coin->AddComponent<Rigidbody>()->AddForce(
        Vec3(Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 50.0f), Random::Range(-10.0f, 10.0f)));
    coins.push_back(coin);
  }
  world.RunSeconds(4.0);
  std::vector<Vec3> rest;
  for (Node* c : coins) rest.push_back(c->position());
  world.RunSeconds(2.0);
  for (size_t i = 0; i < coins.size(); ++i) {
    const Vec3 p = coins[i]->position();
    EXPECT_LT(std::abs(p.x), 5.0f);
    EXPECT_LT(std::abs(p.z), 5.0f);
    EXPECT_GT(p.y, 0.1f) << "coin " << i << " sank";
    EXPECT_NEAR(glm::length(p - rest[i]), 0.0f, 1e-3f) << "coin " << i << " moved after landing";
  }
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectVelocity;  // after one step, for 10 units pushed on mass 2
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }


class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
  Node* n = world.CreateNode("body");
  auto* rb = n->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->mass = 2.0f;
  rb->AddForce(Vec3(10, 0, 0), GetParam().mode);
  Step();
  EXPECT_FLOAT_EQ(rb->velocity().x, GetParam().expectVelocity);
  EXPECT_FLOAT_EQ(n->position().x, GetParam().expectVelocity * 0.02f);
  Step();  // forces last one step; velocity stays
  EXPECT_FLOAT_EQ(rb->velocity().x, GetParam().expectVelocity);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, GravityDragKinematicAndConstraints) {
  auto make = [&](const char* name) {
    Node* n = world.CreateNode(name);
    n->AddComponent<SphereCollider>();
    return n->AddComponent<Rigidbody>();
  };
  Rigidbody* falling = make("falling");
  Rigidbody* dragged = make("dragged");
  dragged->useGravity = false;
  dragged->drag = 5.0f;
  dragged->SetVelocity(Vec3(1, 0, 0));
  Rigidbody* kinematic = make("kinematic");
  kinematic->isKinematic = true;
  kinematic->AddForce(Vec3(0, 100, 0), ForceMode::VelocityChange);
  Rigidbody* frozen = make("frozen");
  frozen->constraints = Rigidbody::kFreezePositionY;
  frozen->SetVelocity(Vec3(0, 0, 2));
  // Far apart, so they do not touch.
  dragged->node()->SetPosition(Vec3(10, 0, 0));
  kinematic->node()->SetPosition(Vec3(20, 0, 0));
  frozen->node()->SetPosition(Vec3(30, 0, 0));

  for (int i = 0; i < 50; ++i) Step();  // one second
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(dragged->velocity().x, std::pow(0.9f, 50.0f), 1e-4f);
  EXPECT_EQ(kinematic->node()->position(), Vec3(20, 0, 0));
  EXPECT_NEAR(frozen->node()->position().y, 0.0f, 1e-6f);
  EXPECT_NEAR(frozen->node()->position().z, 2.0f, 1e-4f);
}

TEST_F(Bodies, IgnoredLayersFallThrough) {
  Floor(1.0f, 10);
  Node* coin = world.CreateNode("coin");
  coin->SetLayer(11);
  coin->SetPosition(Vec3(0, 1, 0));
  coin->AddComponent<SphereCollider>()->SetRadius(0.25f);
  coin->AddComponent<Rigidbody>();
  Physics::IgnoreLayerCollision(10, 11);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  world.RunSeconds(1.0);
  EXPECT_LT(coin->position().y, -1.0f);
}

TEST_F(Bodies, TriggersDoNotHoldBodies) {
  Node* zone = world.CreateNode("zone");
  zone->AddComponent<BoxCollider>()->SetTrigger(true);
  Node* coin = world.CreateNode("coin");
  coin->SetPosition(Vec3(0, 2, 0));
  coin->AddComponent<SphereCollider>()->SetRadius(0.25f);
  coin->AddComponent<Rigidbody>();
  world.RunSeconds(1.0);
  EXPECT_LT(coin->position().y, -1.0f);
}

TEST_F(Bodies, BodyRestsOnAnotherBody) {
  Floor(1.0f);
  auto drop = [&](float y) {
    Node* n = world.CreateNode("crate");
    n->SetPosition(Vec3(0, y, 0));
    n->AddComponent<BoxCollider>();
    return n->AddComponent<Rigidbody>();
  };
  Rigidbody* lower = drop(0.6f);
  Rigidbody* upper = drop(2.0f);
  world.RunSeconds(3.0);
  EXPECT_NEAR(lower->node()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(upper->node()->position().y, 1.5f, 0.03f);
}

}  // namespace
