// Single-instance bases: find or make on first use, duplicates, destroyed
// instances, last-to-wake registration, survival across scene loads.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/DontDestroyBehaviour.h"
#include "foundation/MonoSingleton.h"
#include "foundation/Singleton.h"

using namespace eng;

namespace Herd {
// A manager with waking work of its own.
struct Keeper : Singleton<Keeper> {
  int ownWakes = 0;
  void Awake() override {
    Singleton<Keeper>::Awake();
    ++ownWakes;
  }
};
}  // namespace Herd

namespace {
using Herd::Keeper;

struct NeverAsked : Singleton<NeverAsked> {};
struct Roamer : Singleton<Roamer> {};
struct Sidekick : Component {};

struct Board : MonoSingleton<Board> {
  int id = 0;
};

class SingletonTest : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
};

TEST_F(SingletonTest, SecondOfATypeDestroysItsOwnObjectAndTheFirstStays) {
  Node* a = world.CreateNode("a");
  Keeper* first = a->AddComponent<Keeper>();
  Node* b = world.CreateNode("b");
  b->AddComponent<Sidekick>();
  Keeper* second = b->AddComponent<Keeper>();
  Handle<Node> hb(b);
  Handle<Sidekick> side(b->GetComponent<Sidekick>());

  EXPECT_EQ(Keeper::instance(), first);
  EXPECT_EQ(second->ownWakes, 1) << "the duplicate's own waking work still runs that frame";
  world.Step();
  EXPECT_FALSE(hb) << "the duplicate's whole object goes at the end of the frame";
  EXPECT_FALSE(side);
  EXPECT_EQ(Keeper::instance(), first);
}

TEST_F(SingletonTest, AccessMakesAnObjectNamedAfterTheDottedType) {
  const size_t roots = world.roots().size();
  Keeper* made = Keeper::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node()->name(), "Herd.Keeper");
  EXPECT_EQ(made->ownWakes, 1) << "the fresh component wakes as it is added";
  EXPECT_EQ(world.roots().size(), roots + 1);
  EXPECT_EQ(Keeper::instance(), made) << "later accesses reuse it";
  EXPECT_EQ(Keeper::Zinstance(), made);
}

TEST_F(SingletonTest, PlacedOnAnInactiveObjectIsNotFoundAndLosesToTheMadeOne) {
  Node* placed = world.CreateNode("placed");
  placed->SetActive(false);
  placed->AddComponent<Keeper>();
  Handle<Node> hp(placed);

  Keeper* made = Keeper::instance();
  EXPECT_NE(made->node(), placed);
  placed->SetActive(true);  // wakes now and finds another registered
  world.Step();
  EXPECT_FALSE(hp);
  EXPECT_EQ(Keeper::instance(), made);
}

TEST_F(SingletonTest, AccessAfterTheInstanceWasDestroyedGivesANewOne) {
  Node* placed = world.CreateNode("placed");
  Roamer* first = placed->AddComponent<Roamer>();
  Node* other = world.CreateNode("other");
  EXPECT_EQ(Roamer::instance(), first);

  world.Destroy(placed);
  world.Step();
  EXPECT_FALSE(Roamer::isInstanceAlive()) << "a destroyed instance reads as absent";
  Roamer* next = other->AddComponent<Roamer>();
  EXPECT_EQ(Roamer::instance(), next);

  world.Destroy(other);
  world.Step();
  Roamer* fresh = Roamer::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->node()->name(), DottedTypeName(typeid(Roamer)));
}

TEST_F(SingletonTest, IsInstanceAliveNeverSearchesOrCreates) {
  const size_t roots = world.roots().size();
  EXPECT_FALSE(NeverAsked::isInstanceAlive());
  EXPECT_EQ(world.roots().size(), roots);

  // A placed but not yet registered one is not found by it either.
  Node* n = world.CreateNode("n");
  n->SetActive(false);
  n->AddComponent<NeverAsked>();
  EXPECT_FALSE(NeverAsked::isInstanceAlive());
}

TEST_F(SingletonTest, InstanceLivesAndDiesWithItsSceneUnlessKeptAlive) {
  world.RegisterScene(0, "first", [](World& w) { w.CreateNode("keeper")->AddComponent<Keeper>(); });
  world.RegisterScene(1, "second", [](World&) {});
  world.LoadSceneNow(0);
  ASSERT_TRUE(Keeper::isInstanceAlive());
  world.LoadSceneNow(1);
  EXPECT_FALSE(Keeper::isInstanceAlive());

  Keeper::keepAlive = true;
  world.LoadSceneNow(0);
  Keeper* kept = Keeper::instance();
  world.LoadSceneNow(1);
  Keeper::keepAlive = false;
  EXPECT_EQ(Keeper::instance(), kept);
}

TEST_F(SingletonTest, MonoSingletonLastToWakeWinsAndNeitherIsDestroyed) {
  EXPECT_EQ(Board::Instance(), nullptr) << "never found or made on demand";
  Board* a = world.CreateNode("a")->AddComponent<Board>();
  Board* b = world.CreateNode("b")->AddComponent<Board>();
  Handle<Board> ha(a);
  world.Step();
  EXPECT_TRUE(ha);
  EXPECT_EQ(Board::Instance(), b);

  world.Destroy(b->node());
  world.Step();
  EXPECT_EQ(Board::Instance(), nullptr) << "a destroyed instance reads as none, not the earlier one";
}

TEST_F(SingletonTest, DontDestroyBehaviourKeepsItsObjectAcrossSceneLoads) {
  world.RegisterScene(0, "first", [](World& w) {
    w.CreateNode("kept")->AddComponent<DontDestroyBehaviour>();
    w.CreateNode("dropped");
  });
  world.RegisterScene(1, "second", [](World&) {});
  world.LoadSceneNow(0);
  Handle<Node> kept(world.FindNode("kept"));
  Handle<Node> dropped(world.FindNode("dropped"));
  world.LoadSceneNow(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
}

}  // namespace
