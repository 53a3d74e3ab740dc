// Lifecycle order of components: wake, enable, start, update, destroy.
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace eng;

namespace {
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

struct Probe : Component {
  std::string id = "p";
  void Awake() override { Note(id + ".Awake"); }
  void OnEnable() override { Note(id + ".OnEnable"); }
  void Start() override { Note(id + ".Start"); }
  void Update() override { Note(id + ".Update"); }
  void OnDisable() override { Note(id + ".OnDisable"); }
  void OnDestroy() override { Note(id + ".OnDestroy"); }
};

// Spawns a template while it wakes.
struct Spawner : Component {
  void Awake() override {
    Note("spawner.Awake.begin");
    world().Instantiate("Test/Child");
    Note("spawner.Awake.end");
  }
};

struct Configured : Component {
  int value = 0;
  int seenAtStart = -1;
  void Start() override { seenAtStart = value; }
};

struct OrderA : Component {
  void Awake() override { Note("A"); }
};
struct OrderB : Component {
  void Awake() override { Note("B"); }
};
struct OrderC : Component {
  void Awake() override { Note("C"); }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    Resources::Clear();
  }
  void TearDown() override {
    g_log = nullptr;
    Resources::Clear();
  }
  std::vector<std::string> log;
  World world{World::Options::InMemory()};
};
}  // namespace

TEST_F(Lifecycle, AddComponentOnActiveObjectWakesAtOnceAndStartsNextStep) {
  Node* n = world.CreateNode("n");
  n->AddComponent<Probe>();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesAtFirstActivation) {
  Node* n = world.CreateNode("n");
  n->SetActive(false);
  n->AddComponent<Probe>();
  world.Step();
  EXPECT_TRUE(log.empty());
  n->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_EQ(log.back(), "p.OnEnable");
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.Awake"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p.OnDisable"), 1);
}

TEST_F(Lifecycle, ParentActivationReachesChildrenButNotInactiveOnes) {
  Node* parent = world.CreateNode("parent");
  parent->SetActive(false);
  Node* on = parent->CreateChild("on");
  Node* off = parent->CreateChild("off");
  off->SetActive(false);
  on->AddComponent<Probe>()->id = "on";
  off->AddComponent<Probe>()->id = "off";
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"on.Awake", "on.OnEnable"}));
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_FALSE(off->activeInHierarchy());
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(Lifecycle, ObjectsSpawnedInsideAWakeWakeInsideIt) {
  Resources::Register("Test/Child", [](Node& root) { root.AddComponent<Probe>()->id = "child"; });
  world.CreateNode("s")->AddComponent<Spawner>();
  EXPECT_EQ(log, (std::vector<std::string>{"spawner.Awake.begin", "child.Awake", "child.OnEnable",
                                           "spawner.Awake.end"}));
}

TEST_F(Lifecycle, StartSeesSetupDoneByTheCreatorInTheSameFrame) {
  Resources::Register("Test/Configured", [](Node& root) { root.AddComponent<Configured>(); });
  Node* n = world.Instantiate("Test/Configured");
  n->GetComponent<Configured>()->value = 7;
  world.Step();
  EXPECT_EQ(n->GetComponent<Configured>()->seenAtStart, 7);
}

TEST_F(Lifecycle, DestroyRunsAtEndOfFrameAndHandlesReadNone) {
  Node* n = world.CreateNode("n");
  Probe* p = n->AddComponent<Probe>();
  Handle<Node> hn(n);
  Handle<Probe> hp(p);
  world.Step();
  world.Destroy(n);
  EXPECT_TRUE(hn) << "still there until the frame ends";
  log.clear();
  world.Step();
  EXPECT_FALSE(hn);
  EXPECT_FALSE(hp);
  EXPECT_EQ(hp.get(), nullptr);
  // It still updated in its last frame, then went away.
  EXPECT_EQ(log, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyAfterSecondsFollowsGameTime) {
  Node* n = world.CreateNode("n");
  Handle<Node> h(n);
  world.Destroy(n, 1.0);
  world.RunSeconds(0.9);
  EXPECT_TRUE(h);
  world.RunSeconds(0.2);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, KeepAliveSurvivesASceneLoad) {
  world.RegisterScene(0, "a", [](World& w) { w.CreateNode("fromA"); });
  world.RegisterScene(1, "b", [](World& w) { w.CreateNode("fromB"); });
  world.LoadSceneNow(0);
  Node* kept = world.CreateNode("kept");
  kept->AddComponent<Probe>()->id = "kept";
  world.KeepAlive(kept);
  Handle<Node> fromA(world.FindNode("fromA"));
  world.LoadScene(1);
  EXPECT_TRUE(fromA) << "the load waits for the end of the frame";
  world.Step();
  EXPECT_FALSE(fromA);
  EXPECT_NE(world.FindNode("kept"), nullptr);
  EXPECT_NE(world.FindNode("fromB"), nullptr);
  EXPECT_EQ(world.activeScene(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "kept.OnDestroy"), 0);
}

TEST_F(Lifecycle, ObjectsOfASceneWakeInPerTypeOrder) {
  world.SetWakeOrder<OrderA>(-10);
  world.SetWakeOrder<OrderC>(10);
  world.RegisterScene(0, "s", [](World& w) {
    w.CreateNode("c")->AddComponent<OrderC>();
    w.CreateNode("b")->AddComponent<OrderB>();
    w.CreateNode("a")->AddComponent<OrderA>();
  });
  world.LoadSceneNow(0);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Lifecycle, DisabledComponentDoesNotUpdateOrStartUntilEnabled) {
  Node* n = world.CreateNode("n");
  Probe* p = n->AddComponent<Probe>();
  p->SetEnabled(false);
  log.clear();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{}));
  p->SetEnabled(true);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update"}));
}

namespace {
struct Linked : Component {
  Handle<Node> target;
  Handle<Probe> probe;
  Handle<Node> outside;
};
}  // namespace

TEST_F(Lifecycle, CopyOfALiveObjectRepointsHandlesInsideTheTree) {
  Node* outsideNode = world.CreateNode("outside");
  Node* src = world.CreateNode("src");
  Node* kid = src->CreateChild("kid");
  Probe* probe = kid->AddComponent<Probe>();
  probe->id = "orig";
  Linked* l = src->AddComponent<Linked>();
  l->target = kid;
  l->probe = probe;
  l->outside = outsideNode;

  Node* copy = world.Instantiate(src);
  Linked* cl = copy->GetComponent<Linked>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->target.get(), copy->Find("kid"));
  EXPECT_EQ(cl->probe.get(), copy->Find("kid")->GetComponent<Probe>());
  EXPECT_EQ(cl->probe->id, "orig") << "fields are copied";
  EXPECT_EQ(cl->outside.get(), outsideNode) << "handles out of the tree keep their target";
}

TEST_F(Lifecycle, HierarchyLookupsByIndexNameAndPath) {
  Node* root = world.CreateNode("root");
  Node* floor = root->CreateChild("floor");
  floor->CreateChild("cells");
  Node* enemy = floor->CreateChild("Enemy");
  enemy->SetActive(false);
  enemy->AddComponent<Probe>();
  EXPECT_EQ(root->Find("floor/Enemy"), enemy);
  EXPECT_EQ(floor->child(1), enemy);
  EXPECT_EQ(floor->child(5), nullptr);
  EXPECT_EQ(root->Find("floor/missing"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
  EXPECT_EQ(enemy->GetComponentInParent<Probe>(), enemy->GetComponent<Probe>());
}
