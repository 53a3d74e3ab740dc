// The physics cache remakes only what changed: every change to a collider
// must still be seen by the next fixed step's triggers and by rays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

struct Counter : Component {
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

// A trigger gate at the origin and a solid box overlapping it, plus a crowd
// of static colliders so the tree has more than one leaf.
struct Scene {
  World world{World::Options::InMemory()};
  Node* gate = nullptr;
  Node* box = nullptr;
  Counter* heard = nullptr;
  Scene() {
    for (int i = 0; i < 30; ++i) world.CreateNode("crowd")->SetPosition(Vec3(10.0f + 3.0f * i, 0, 0));
    for (auto& r : world.roots()) r->AddComponent<SphereCollider>()->SetRadius(0.4f);
    gate = world.CreateNode("gate");
    gate->AddComponent<BoxCollider>()->SetTrigger(true);
    heard = gate->AddComponent<Counter>();
    box = world.CreateNode("box");
    box->SetPosition(Vec3(0, 0, 0.5f));
    box->SetLayer(3);
    box->AddComponent<BoxCollider>();
  }
  PhysicsWorld& physics() { return world.GetService<PhysicsWorld>(); }
  // What a ray down the z axis from behind the origin meets first.
  std::string RayHit(uint32_t mask = Physics::kAllLayers) {
    auto hit = physics().Raycast(Vec3(0, 0, -5), Vec3(0, 0, 1), 20.0f, mask, false);
    return hit ? hit->node()->name() : "nothing";
  }
};

struct Case {
  std::string name;
  std::function<void(Scene&)> apply;
  int exits;          // exits the gate hears on the next fixed step
  std::string ray;    // what the ray meets afterwards (solid colliders only)
};

class ColliderChange : public ::testing::TestWithParam<Case> {};

TEST_P(ColliderChange, SeenByTheNextStep) {
  Scene s;
  s.world.RunSeconds(0.05);  // a frame of 1/60 s need not hold a fixed step
  ASSERT_EQ(s.heard->enters, 1);
  ASSERT_EQ(s.RayHit(), "box");
  GetParam().apply(s);
  s.world.RunSeconds(0.05);
  EXPECT_EQ(s.heard->exits, GetParam().exits);
  EXPECT_EQ(s.RayHit(), GetParam().ray);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderChange,
    ::testing::Values(
        Case{"Moved", [](Scene& s) { s.box->SetPosition(Vec3(0, 5, 0.5f)); }, 1, "nothing"},
        Case{"ParentMoved",
             [](Scene& s) {
               Node* holder = s.world.CreateNode("holder");
               s.world.Step();
               s.box->SetParent(holder);
               s.world.Step();
               holder->SetPosition(Vec3(0, -5, 0));
             },
             1, "nothing"},
        Case{"ScaledToNothing", [](Scene& s) { s.box->SetLocalScale(Vec3(0.0f)); }, 1, "nothing"},
        Case{"Disabled", [](Scene& s) { s.box->GetComponent<BoxCollider>()->SetEnabled(false); }, 1, "nothing"},
        Case{"Deactivated", [](Scene& s) { s.box->SetActive(false); }, 1, "nothing"},
        Case{"Destroyed", [](Scene& s) { s.world.Destroy(s.box); }, 1, "nothing"},
        Case{"ReLayeredToAnIgnoredLayer",
             [](Scene& s) {
               s.physics().IgnoreLayerCollision(0, 7);
               s.box->SetLayer(7);
             },
             1, "box"},
        Case{"LayersIgnoredWithoutAMove", [](Scene& s) { s.physics().IgnoreLayerCollision(0, 3); }, 1, "box"},
        Case{"ShapeMovedOutOfTheGate", [](Scene& s) { s.box->GetComponent<BoxCollider>()->SetCenter(Vec3(0, 0, 2)); }, 1,
             "box"},
        Case{"TurnedIntoATrigger", [](Scene& s) { s.box->GetComponent<BoxCollider>()->SetTrigger(true); }, 0,
             "nothing"},
        Case{"SetToWhereItIs", [](Scene& s) { s.box->SetPosition(s.box->position()); }, 0, "box"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PhysicsCache, AMoveBackIntoTheGateEntersAgainAndTheRayFollows) {
  Scene s;
  s.world.RunSeconds(0.05);  // a frame of 1/60 s need not hold a fixed step
  s.box->SetPosition(Vec3(0, 5, 0.5f));
  s.world.RunSeconds(0.05);
  s.box->SetPosition(Vec3(0, 0, 0.5f));
  s.world.RunSeconds(0.05);
  EXPECT_EQ(s.heard->enters, 2);
  EXPECT_EQ(s.heard->exits, 1);
  EXPECT_EQ(s.RayHit(), "box");
  // A layer mask that leaves the box's layer out sees past it.
  EXPECT_EQ(s.RayHit(~(1u << 3)), "nothing");
}

TEST(PhysicsCache, ManyMovesKeepTheTreeRight) {
  // Movers travel far from where the tree was built: refits and rebuilds
  // must keep every ray and overlap exact.
  World world(World::Options::InMemory());
  std::vector<Node*> movers;
  for (int i = 0; i < 40; ++i) {
    Node* n = world.CreateNode("m" + std::to_string(i));
    n->SetPosition(Vec3(static_cast<float>(i) * 2.0f, 0, 0));
    n->AddComponent<SphereCollider>()->SetRadius(0.5f);
    movers.push_back(n);
  }
  PhysicsWorld& physics = world.GetService<PhysicsWorld>();
  for (int frame = 0; frame < 200; ++frame) {
    for (int i = 0; i < 40; i += 3) movers[static_cast<size_t>(i)]->SetPosition(
        Vec3(static_cast<float>(i) * 2.0f, static_cast<float>(frame) * 0.5f, 0));
    world.Step();
    for (int i = 0; i < 40; ++i) {
      const Vec3 at = movers[static_cast<size_t>(i)]->position();
      auto hit = physics.Raycast(at + Vec3(0, 0, -3), Vec3(0, 0, 1), 10.0f);
      ASSERT_TRUE(hit) << "frame " << frame << " mover " << i;
      EXPECT_EQ(hit->node(), movers[static_cast<size_t>(i)]);
      EXPECT_EQ(physics.OverlapSphere(at, 0.1f).size(), 1u);
    }
  }
}

}  // namespace
