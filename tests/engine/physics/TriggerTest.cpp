// Trigger enter, stay and exit: who hears them, when, and how often.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

// Counts the trigger callbacks its object hears, with the other object's name.
struct Recorder : Component {
  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> log;
  // Deactivates this object when it hears an enter (a handler that removes things).
  Handle<Node> deactivateOnEnter;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    log.push_back("enter " + other.node()->name());
    if (Node* n = deactivateOnEnter.get()) n->SetActive(false);
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override {
    ++exits;
    log.push_back("exit " + other.node()->name());
  }
};

class Triggers : public ::testing::Test {
 protected:
  // A 1-unit box at z on the layer, with a recorder next to it.
  Node* Box(const std::string& name, float z, bool trigger, int layer = 0) {
    Node* n = world.CreateNode(name);
    n->SetPosition(Vec3(0, 0, z));
    n->SetLayer(layer);
    n->AddComponent<BoxCollider>()->SetTrigger(trigger);
    n->AddComponent<Recorder>();
    return n;
  }
  static Recorder& Rec(Node* n) { return *n->GetComponent<Recorder>(); }
  // Runs fixed steps through frames until `seconds` of game time passed.
  void Run(double seconds) { world.RunSeconds(seconds); }

  World world{World::Options::InMemory()};
};

TEST_F(Triggers, MovingTriggerEntersAndExitsOnceEach) {
  // The runner's case: a trigger moved by code (no rigid body) passes a static trigger.
  Node* gate = Box("gate", 5.0f, true);
  Node* hero = Box("hero", 0.0f, true, 8);
  for (int frame = 0; frame < 120; ++frame) {
    hero->SetPosition(Vec3(0, 0, frame * 0.1f));  // passes z 4..6 between frames 40 and 60
    world.Step();
  }
  for (Node* n : {gate, hero}) {
    EXPECT_EQ(Rec(n).enters, 1) << n->name();
    EXPECT_EQ(Rec(n).exits, 1) << n->name();
    EXPECT_GT(Rec(n).stays, 5) << n->name();
  }
  EXPECT_EQ(Rec(gate).log, (std::vector<std::string>{"enter hero", "exit hero"}));
  EXPECT_EQ(Rec(hero).log, (std::vector<std::string>{"enter gate", "exit gate"}));
}

struct PairCase {
  const char* name;
  bool aTrigger, bTrigger;
  bool ignoreLayers;
  bool zeroScale;     // b's object scaled to nothing
  bool disabled;      // b's collider disabled
  bool expectEnter;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }


class TriggerPairs : public Triggers, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, ReportOnlyLivePairsWithATrigger) {
  const PairCase& c = GetParam();
  Node* a = Box("a", 0.0f, c.aTrigger, 8);
  Node* b = Box("b", 0.5f, c.bTrigger, 9);
  if (c.ignoreLayers) Physics::IgnoreLayerCollision(8, 9);
  if (c.zeroScale) b->SetLocalScale(Vec3(0.0f));
  if (c.disabled) b->GetComponent<BoxCollider>()->SetEnabled(false);
  Run(0.1);
  EXPECT_EQ(Rec(a).enters, c.expectEnter ? 1 : 0);
  EXPECT_EQ(Rec(b).enters, c.expectEnter ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPairs,
    ::testing::Values(PairCase{"TriggerAndSolid", true, false, false, false, false, true},
                      PairCase{"TwoTriggers", true, true, false, false, false, true},
                      PairCase{"TwoSolids", false, false, false, false, false, false},
                      PairCase{"IgnoredLayers", true, true, true, false, false, false},
                      PairCase{"ZeroScaled", true, true, false, true, false, false},
                      PairCase{"Disabled", true, true, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, CollidersOfOneObjectDoNotPair) {
  Node* n = Box("both", 0.0f, true);
  n->AddComponent<SphereCollider>();
  Run(0.1);
  EXPECT_EQ(Rec(n).enters, 0);
}

TEST_F(Triggers, DestroyedObjectRaisesExitOnce) {
  Node* stay = Box("stay", 0.0f, true);
  Node* doomed = Box("doomed", 0.5f, false);
  Run(0.1);
  ASSERT_EQ(Rec(stay).enters, 1);
  world.Destroy(doomed);
  world.Step();
  EXPECT_EQ(Rec(stay).exits, 1);
  Run(0.2);
  EXPECT_EQ(Rec(stay).exits, 1);
  EXPECT_EQ(Rec(stay).log.back(), "exit doomed");
}

TEST_F(Triggers, DisablingEndsTheOverlapAtOnceAndEnablingStartsANewOne) {
  Node* a = Box("a", 0.0f, true);
  Node* b = Box("b", 0.5f, false);
  Run(0.1);
  auto* coll = b->GetComponent<BoxCollider>();
  coll->SetEnabled(false);
  // Exit comes inside the call, to both objects (b's other components are still enabled).
  EXPECT_EQ(Rec(a).exits, 1);
  EXPECT_EQ(Rec(b).exits, 1);
  coll->SetEnabled(true);
  Run(0.1);
  EXPECT_EQ(Rec(a).enters, 2);
  EXPECT_EQ(Rec(a).exits, 1);
}

TEST_F(Triggers, DeactivatedObjectHearsNothingButTheOtherHearsExit) {
  Node* a = Box("a", 0.0f, true);
  Node* b = Box("b", 0.5f, false);
  Run(0.1);
  b->SetActive(false);
  EXPECT_EQ(Rec(a).exits, 1);
  EXPECT_EQ(Rec(b).exits, 0);
}

TEST_F(Triggers, EnterHandlerThatRemovesTheOtherSideEndsThePairCleanly) {
  Node* a = Box("a", 0.0f, true);  // older: hears first
  Node* b = Box("b", 0.5f, false);
  Rec(a).deactivateOnEnter = b;
  Run(0.2);
  EXPECT_EQ(Rec(a).log, (std::vector<std::string>{"enter b", "exit b"}));
  EXPECT_TRUE(Rec(b).log.empty());
  EXPECT_EQ(world.GetService<PhysicsWorld>().triggerPairCount(), 0);
}

TEST_F(Triggers, ChildColliderOfABodyMovesWithItAndTriggers) {
  Node* zone = Box("zone", 0.0f, true);
  Node* coin = world.CreateNode("coin");
  coin->SetPosition(Vec3(0, 3, 0));
  coin->AddComponent<Rigidbody>();
  coin->CreateChild("shape")->AddComponent<SphereCollider>()->SetRadius(0.2f);
  Run(1.0);
  EXPECT_EQ(Rec(zone).enters, 1);
  EXPECT_EQ(Rec(zone).log.front(), "enter shape");
}

TEST_F(Triggers, InstantiatedCopiesAreCollidersOfTheirOwn) {
  // Pooled gates and bullets are copies of an original.
  Node* zone = Box("zone", 0.0f, true);
  Node* original = Box("original", 20.0f, false);
  Node* copy = world.Instantiate(original, Vec3(0, 0, 0.5f), Quat(1, 0, 0, 0));
  Run(0.1);
  EXPECT_EQ(world.GetService<PhysicsWorld>().colliderCount(), 3);
  EXPECT_EQ(Rec(zone).log, (std::vector<std::string>{"enter " + copy->name()}));
  EXPECT_EQ(Rec(original).enters, 0);
}

TEST_F(Triggers, NoCallbacksAtTimeScaleZero) {
  Node* a = Box("a", 0.0f, true);
  Box("b", 0.5f, false);
  world.time().timeScale = 0.0f;
  Run(0.5);
  EXPECT_EQ(Rec(a).enters, 0);
  world.time().timeScale = 1.0f;
  Run(0.1);
  EXPECT_EQ(Rec(a).enters, 1);
}

}  // namespace
