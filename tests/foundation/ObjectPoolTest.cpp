// Object pools: labels, the 2000-object limit, returns, hooks, dead entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/IPoolObjectBase.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/PoolLabel.h"

using namespace eng;

namespace {

std::vector<std::string>* g_hooks = nullptr;

// Records each hook with the object's activity at that moment.
struct HookProbe : Component, IPoolObjectBase {
  void Note(const char* what) {
    if (g_hooks) g_hooks->push_back(std::string(what) + (node()->activeSelf() ? "+active" : "+inactive"));
  }
  void OnInstant() override { Note("OnInstant"); }
  void OnSpawnBefore() override { Note("OnSpawnBefore"); }
  void OnSpawnEnd() override { Note("OnSpawnEnd"); }
  void OnDeSpawn() override { Note("OnDeSpawn"); }
};

// On its return, spawns another copy from its own pool or returns a sibling,
// as an effect that leaves a trail or takes its companions with it does.
struct ChainProbe : Component, IPoolObjectBase {
  std::function<void(Node*)> onDeSpawn;
  void OnDeSpawn() override {
    if (onDeSpawn) onDeSpawn(node());
  }
};

// Points at a child of its own template and at another template, as a level
// points at its floor and at the key model it places.
struct TrackProbe : Component {
  Handle<Node> own;
  Handle<Node> other;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::Clear();
    Resources::Register("Money", [](Node& root) { root.SetName("Money"); });
    Resources::Register("Spark", [](Node& root) {
      root.SetName("Spark");
      root.AddComponent<HookProbe>();
    });
    Resources::Register("Chain", [](Node& root) {
      root.SetName("Chain");
      root.AddComponent<ChainProbe>();
    });
    Resources::Register("Track", [](Node& root) {
      auto* t = root.AddComponent<TrackProbe>();
      t->own = root.CreateChild("Floor");
      t->other = Resources::Load("Spark");
    });
    Resources::Register("Badge", [](Node& root) {
      root.SetName("Badge");
      root.AddComponent<RectTransform>();
    });
    pools = world.CreateNode("pools")->AddComponent<ObjectPoolManager>();
    g_hooks = &hooks;
  }
  void TearDown() override {
    g_hooks = nullptr;
    Resources::Clear();
  }
  ObjectPool* Pool(size_t i) { return pools->objectPoolDic.at(i).second.get(); }

  World world{World::Options::InMemory()};
  ObjectPoolManager* pools = nullptr;
  std::vector<std::string> hooks;
  const Vec3 here{1.0f, 2.0f, 3.0f};
  const Quat none{1.0f, 0.0f, 0.0f, 0.0f};
};

TEST_F(ObjectPoolTest, OnePoolPerTemplateAndPerResourceName) {
  Node* spark = Resources::Load("Spark");
  ASSERT_NE(pools->Spawn(spark, here, none, 0.0f), nullptr);
  ASSERT_NE(pools->Spawn(spark, here, none, 0.0f), nullptr);
  ASSERT_NE(pools->Spawn("Money", here, none, 0.0f), nullptr);
  ASSERT_NE(pools->Spawn("Money", here, none, 0.0f), nullptr);

  ASSERT_EQ(pools->objectPoolDic.size(), 2u);
  EXPECT_EQ(pools->objectPoolDic[0].first, (Label{"Spark", "FromScript", 0}));
  EXPECT_EQ(pools->objectPoolDic[1].first, (Label{"Money", "Money", 1}));
  EXPECT_EQ(Pool(1)->node()->parent(), pools->node());
  EXPECT_EQ(Pool(1)->spawnPoolList.size(), 2u);
}

TEST_F(ObjectPoolTest, ResourcePoolsAreNamedByTheFileNameWithoutFolderOrExtension) {
  Resources::Register("Effects/Hit.fx", [](Node& root) { root.SetName("Hit"); });
  ASSERT_NE(pools->Spawn("Effects/Hit.fx", here, none, 0.0f), nullptr);
  EXPECT_EQ(pools->objectPoolDic[0].first, (Label{"Hit", "Effects/Hit.fx", 0}));
  ASSERT_NE(pools->Spawn("Hit", here, none, 0.0f), nullptr) << "found again by its bare name";
  EXPECT_EQ(pools->objectPoolDic.size(), 1u);
}

TEST_F(ObjectPoolTest, SpawnAtTheLimitIsRefusedEvenWithAnIdleObjectWaiting) {
  std::vector<Node*> out;
  for (int i = 0; i < 2000; ++i) out.push_back(pools->Spawn("Money", here, none, 0.0f));
  ASSERT_NE(out.back(), nullptr);
  pools->DeSpawn(out.back());  // 1999 handed out, 1 idle
  ASSERT_EQ(Pool(0)->poolQueue.size(), 1u);

  const int errors = Log::Count(LogLevel::Error);
  EXPECT_EQ(pools->Spawn("Money", here, none, 0.0f), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "one log line per refused spawn";
  EXPECT_EQ(Pool(0)->poolQueue.size() + Pool(0)->spawnPoolList.size(), 2000u) << "nothing else changes";

  pools->DeSpawn(out[0]);
  EXPECT_EQ(pools->Spawn("Money", here, none, 0.0f), nullptr) << "idle objects count towards the limit";
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWithTheirParentFreeTheirPlacesAtTheLimit) {
  Node* level = world.CreateNode("level");
  for (int i = 0; i < 2000; ++i) ASSERT_NE(pools->Spawn("Money", here, none, 0.0f), nullptr);
  Node* last = Pool(0)->spawnPoolList.back().get();
  last->SetParent(level);
  world.Destroy(level);
  world.Step();

  Node* again = pools->Spawn("Money", here, none, 0.0f);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Pool(0)->spawnPoolList.size(), 2000u);
}

TEST_F(ObjectPoolTest, ReturnedObjectIsResetAndReused) {
  Node* parent = world.CreateNode("parent");
  parent->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  Node* coin = pools->Spawn(Resources::Load("Money"), here, none, parent, 0.0f);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->parent(), parent);
  EXPECT_EQ(coin->localPosition(), here) << "a parented object is placed in its parent's space";
  EXPECT_TRUE(coin->activeSelf());
  coin->SetLocalScale(Vec3(3.0f));

  pools->DeSpawn(coin);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(coin->parent(), Pool(0)->node());
  EXPECT_EQ(coin->position(), Vec3(0.0f));
  EXPECT_EQ(coin->localScale(), Vec3(1.0f));

  Node* loose = pools->Spawn(Resources::Load("Money"), here, none, 0.0f);
  EXPECT_EQ(loose, coin) << "the idle object is reused";
  EXPECT_EQ(loose->position(), here) << "a loose object is placed in the world";
  EXPECT_EQ(loose->parent(), Pool(0)->node());
}

TEST_F(ObjectPoolTest, SecondReturnIsIgnored) {
  Node* coin = pools->Spawn("Money", here, none, 0.0f);
  pools->DeSpawn(coin);
  pools->DeSpawn(coin);
  EXPECT_EQ(Pool(0)->poolQueue.size(), 1u);
  EXPECT_TRUE(Pool(0)->spawnPoolList.empty());
}

TEST_F(ObjectPoolTest, ReturnsOfObjectsNotFromAPoolAreIgnored) {
  Node* stranger = world.CreateNode("stranger");
  pools->DeSpawn(stranger);
  pools->DeSpawn(nullptr);
  Node* tagged = world.CreateNode("tagged");
  tagged->AddComponent<PoolLabel>()->label = Label{"Money", "Money", 7};
  pools->DeSpawn(tagged);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(tagged->activeSelf());
  EXPECT_TRUE(pools->objectPoolDic.empty());
}

TEST_F(ObjectPoolTest, DeSpawnAllReturnsEverythingAndDropsTheDead) {
  pools->DeSpawnAll("Nobody");  // no such pool: nothing
  Resources::Register("Coins/Gold", [](Node& root) { root.SetName("Money"); });
  Node* level = world.CreateNode("level");
  Node* a = pools->Spawn("Money", here, none, 0.0f);
  Node* b = pools->Spawn(Resources::Load("Coins/Gold"), here, none, level, 0.0f);
  Node* c = pools->Spawn("Money", here, none, 0.0f);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(pools->objectPoolDic.size(), 2u) << "a template pool and a resource pool of the same name";
  Handle<Node> hb(b);
  world.Destroy(level);
  world.Step();

  pools->DeSpawnAll("Money");  // the first pool of that name: the resource pool
  EXPECT_TRUE(Pool(0)->spawnPoolList.empty());
  EXPECT_EQ(Pool(0)->poolQueue.size(), 2u);
  EXPECT_FALSE(a->activeSelf());

  pools->DeSpawnAll("Money");
  EXPECT_EQ(Pool(1)->spawnPoolList.size(), 1u) << "DeSpawnAll reaches only the first pool of a name";
  Pool(1)->DeSpawnObjectAll();
  EXPECT_TRUE(Pool(1)->spawnPoolList.empty()) << "the dead entry is dropped";
  EXPECT_TRUE(Pool(1)->poolQueue.empty()) << "and never reused";
  EXPECT_FALSE(hb);
}

TEST_F(ObjectPoolTest, HooksRunInOrderWithTheObjectInactiveThenActive) {
  Node* spark = pools->Spawn(Resources::Load("Spark"), here, none, 0.0f);
  ASSERT_NE(spark, nullptr);
  pools->DeSpawn(spark);
  EXPECT_EQ(hooks, (std::vector<std::string>{"OnInstant+active", "OnSpawnBefore+inactive", "OnSpawnEnd+active",
                                             "OnDeSpawn+active"}));
}

TEST_F(ObjectPoolTest, HookThatSpawnsFromOrReturnsToTheSamePoolLeavesTheListSound) {
  struct Case {
    const char* name;
    bool spawnInHook;
  };
  for (const Case c : {Case{"spawns a copy", true}, Case{"returns a sibling", false}}) {
    SCOPED_TRACE(c.name);
    std::vector<Node*> out;
    for (int i = 0; i < 4; ++i) out.push_back(pools->Spawn("Chain", here, none, 0.0f));
    ObjectPool* pool = pools->objectPoolDic.back().second.get();
    Node* extra = nullptr;
    bool fired = false;
    out[0]->GetComponent<ChainProbe>()->onDeSpawn = [&](Node*) {
      if (std::exchange(fired, true)) return;
      if (c.spawnInHook)
        for (int i = 0; i < 8; ++i) extra = pools->Spawn("Chain", here, none, 0.0f);  // grows the list
      else
        pools->DeSpawn(out[1]);
    };
    const size_t before = pool->spawnPoolList.size();
    pools->DeSpawn(out[0]);
    auto handedOut = [&](Node* n) {
      return std::ranges::any_of(pool->spawnPoolList, [n](const Handle<Node>& h) { return h.get() == n; });
    };
    EXPECT_FALSE(handedOut(out[0])) << "the returned object itself leaves the list";
    EXPECT_TRUE(handedOut(out[2]) && handedOut(out[3])) << "its neighbours stay";
    EXPECT_FALSE(out[0]->activeSelf());
    EXPECT_EQ(pool->spawnPoolList.size(), c.spawnInHook ? before + 7 : before - 2);
    if (extra) {
      EXPECT_TRUE(handedOut(extra));
    }
    pool->DeSpawnObjectAll();
  }
}

TEST_F(ObjectPoolTest, LooseInterfaceElementIsPlacedInItsPoolsSpace) {
  pools->node()->SetPosition(Vec3(100.0f, 0.0f, 0.0f));
  Node* badge = pools->Spawn("Badge", here, none, 0.0f);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->localPosition(), here) << "an interface element takes the location as its local position";
}

TEST_F(ObjectPoolTest, MissingTemplateOrResourceGivesNoneWithALogLine) {
  const int errors = Log::Count(LogLevel::Error);
  EXPECT_EQ(pools->Spawn("NoSuchThing", here, none, 0.0f), nullptr);
  EXPECT_GT(Log::Count(LogLevel::Error), errors);
  EXPECT_EQ(pools->Spawn("NoSuchThing", here, none, 0.0f), nullptr) << "the empty pool keeps failing safely";
  EXPECT_EQ(pools->Spawn(static_cast<Node*>(nullptr), here, none, 0.0f), nullptr);
  EXPECT_EQ(pools->objectPoolDic.size(), 1u);
}

TEST_F(ObjectPoolTest, FirstManagerStaysAndSurvivesSceneLoads) {
  world.RegisterScene(0, "next", [](World& w) { w.CreateNode("placed")->AddComponent<ObjectPoolManager>(); });
  Handle<ObjectPoolManager> first(pools);
  world.LoadSceneNow(0);
  world.Step();
  EXPECT_TRUE(first);
  EXPECT_EQ(ObjectPoolManager::Instance(), pools);
  EXPECT_EQ(world.FindNode("placed"), nullptr) << "the later manager destroyed its own object";
}

TEST_F(ObjectPoolTest, UnloadDropsOnlyTemplatesNothingPointsAtAndRebuildsThemOnLoad) {
  ASSERT_NE(pools->Spawn("Money", here, none, 0.0f), nullptr);
  Node* track = world.Instantiate("Track");
  ASSERT_NE(track, nullptr);

  // The pool's template and the one the live copy points at stay; the track's own
  // handle to its floor does not keep it.
  Resources::UnloadUnused();
  EXPECT_TRUE(Resources::IsBuilt("Money"));
  EXPECT_TRUE(Resources::IsBuilt("Spark"));
  EXPECT_FALSE(Resources::IsBuilt("Track"));
  Node* money = pools->Spawn("Money", here, none, 0.0f);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->name(), "Money") << "the pool still copies its template";

  // Once the copy is gone, a rebuilt track holds the spark only while it is built itself.
  world.Destroy(track);
  world.Step();
  Node* rebuilt = Resources::Load("Track");
  ASSERT_NE(rebuilt, nullptr);
  auto* probe = rebuilt->GetComponent<TrackProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->own.get(), rebuilt->Find("Floor"));
  EXPECT_EQ(probe->other.get(), Resources::Load("Spark"));
  EXPECT_EQ(Resources::UnloadUnused(), 2);
  EXPECT_FALSE(Resources::IsBuilt("Spark"));
  EXPECT_TRUE(Resources::IsBuilt("Money"));
  EXPECT_NE(world.Instantiate("Track"), nullptr);
}

}  // namespace
