// What the engine remembers between frames to go fast must follow every
// change: which canvases are roots, the raycast's bounds of a canvas's
// elements, which components get which per-frame call, which trigger pairs
// overlap while most colliders stand still, and which objects are active in
// the hierarchy; the lists a copy wakes from are kept too and must survive a
// copy made while another one wakes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/motion/Spline.h"

namespace uitest {
namespace {

using Names = std::vector<std::string>;

// ---------------------------------------------------------------- root canvases

TEST_F(UiScene, ACanvasIsARootOnlyWhileNoCanvasIsAboveIt) {
  Node* inner = world.CreateNode("Inner");
  Canvas* c = inner->AddComponent<Canvas>();
  Panel("Button", inner, {0, 0}, {100, 100});
  world.Step();
  ASSERT_TRUE(c->isRootCanvas());

  auto listed = [&] {
    std::vector<Canvas*> roots = events().canvases();
    return std::count(roots.begin(), roots.end(), c) == 1;
  };
  EXPECT_TRUE(listed());

  // Moved under the overlay canvas: part of its tree, no root of its own.
  inner->SetParent(canvas->node(), false);
  EXPECT_FALSE(c->isRootCanvas());
  EXPECT_FALSE(listed());

  // A holder between them, then the outer canvas removed: a root again.
  Node* holder = canvas->node()->CreateChild("Holder");
  inner->SetParent(holder, false);
  EXPECT_FALSE(c->isRootCanvas());
  canvas->node()->RemoveComponent(canvas, true);
  EXPECT_TRUE(c->isRootCanvas());
  EXPECT_TRUE(listed());

  // A canvas added on the holder makes it a nested one once more.
  holder->AddComponent<Canvas>();
  EXPECT_FALSE(c->isRootCanvas());
  EXPECT_FALSE(listed());
}

// ---------------------------------------------------------------- raycast bounds

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// A label over a unit: the unit walks and turns, the camera follows, a part of
// the label tilts. Whatever is kept between frames, every cast must find
// exactly the elements whose own rectangle holds the point.
TEST_F(UiScene, RaycastFindsWhatEachRectHoldsWhileCameraLabelAndPartsMove) {
  canvas->SetEnabled(false);
  Node* camNode = world.CreateNode("Main Camera");
  camNode->SetTag("MainCamera");
  Camera* cam = camNode->AddComponent<Camera>();
  Node* unit = world.CreateNode("Unit");
  Node* label = unit->CreateChild("Label");
  label->SetLocalPosition({0, 1, 0});
  label->SetLocalScale(Vec3(0.01f));
  label->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  label->GetComponent<RectTransform>()->SetSizeDelta({300, 200});
  Canvas* labelCanvas = label->GetComponent<Canvas>();
  Node* bar = Panel("Bar", label, {0, -60}, {240, 30});
  Node* icon = Panel("Icon", label, {-100, 40}, {60, 60});
  Node* badge = Panel("Badge", icon, {30, 30}, {40, 20});
  Node* flag = Panel("Flag", label, {90, 50}, {80, 50});
  std::vector<Node*> parts{bar, icon, badge, flag};
  world.Step();

  auto expected = [&](Vec2 p) {
    std::vector<std::string> out;
    for (Node* n : parts)
      if (n->GetComponent<RectTransform>()->ContainsScreenPoint(p, cam)) out.push_back(n->name());
    return Sorted(out);
  };
  auto cast = [&](Vec2 p) { return Sorted(HitNames(p)); };
  int hits = 0;
  for (int frame = 0; frame < 40; ++frame) {
    const float f = static_cast<float>(frame);
    unit->SetPosition({0.3f * std::sin(0.4f * f), 0, 5.0f + 0.05f * f});
    unit->SetRotation(EulerToQuat({0, 8.0f * f, 0}));
    camNode->SetPosition({0.1f * f - 1.0f, 0.5f, 0.02f * f});
    if (frame % 10 == 5) flag->SetLocalRotation(EulerToQuat({0, 25.0f + f, 0}));
    if (frame == 20) icon->SetLocalScale({1.5f, 0.5f, 1.0f});
    if (frame == 30) label->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    world.Step();
    ASSERT_TRUE(labelCanvas->isRootCanvas());
    for (float x = 0; x <= 540; x += 12)
      for (float y = 0; y <= 960; y += 12) {
        const Vec2 p{x, y};
        const auto want = expected(p);
        hits += static_cast<int>(want.size());
        ASSERT_EQ(cast(p), want) << "frame " << frame << " at " << x << "," << y;
      }
  }
  EXPECT_GT(hits, 1000) << "the label stayed in view";
}

// A busy screen where a few parts change now and then (a pulsing icon, a
// panel moved, one shown, one hidden, one moved under another parent): the
// bounds kept for the parts that did not change must still match them.
TEST_F(UiScene, RaycastFindsWhatEachRectHoldsWhileSomePartsOfAScreenChange) {
  std::vector<Node*> parts;
  std::vector<Node*> rows;
  for (int r = 0; r < 6; ++r) {
    Node* row = Panel(("Row" + std::to_string(r)).c_str(), nullptr, {0, -400.0f + 160.0f * r}, {500, 140});
    rows.push_back(row);
    parts.push_back(row);
    // A backing that stretches over the whole row.
    Node* back = Panel(("Back" + std::to_string(r)).c_str(), row, {0, 0}, {0, 0});
    back->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    parts.push_back(back);
    for (int i = 0; i < 4; ++i) {
      Node* cell = Panel(("Cell" + std::to_string(r) + std::to_string(i)).c_str(), row, {-180.0f + 120.0f * i, 0},
                         {100, 100});
      parts.push_back(cell);
      parts.push_back(Panel(("Dot" + std::to_string(r) + std::to_string(i)).c_str(), cell, {30, 30}, {30, 30}));
    }
  }
  world.Step();
  auto expected = [&](Vec2 p) {
    std::vector<std::string> out;
    for (Node* n : parts)
      if (n->activeInHierarchy() && n->GetComponent<RectTransform>()->ContainsScreenPoint(p, nullptr))
        out.push_back(n->name());
    return Sorted(out);
  };
  auto cast = [&](Vec2 p) { return Sorted(HitNames(p)); };
  Node* pulse = rows[2]->child(2);
  Node* wander = rows[4]->child(4)->child(0);
  for (int frame = 0; frame < 30; ++frame) {
    const float f = static_cast<float>(frame);
    pulse->SetLocalScale(Vec3(1.0f + 0.3f * std::sin(f)));
    if (frame % 7 == 3) rows[1]->SetLocalPosition(rows[1]->localPosition() + Vec3(15, 5, 0));
    if (frame == 8) rows[3]->child(3)->SetActive(false);
    if (frame == 14) rows[3]->child(3)->SetActive(true);
    if (frame == 18) wander->SetParent(rows[0]->child(0), false);
    if (frame == 24) rows[5]->GetComponent<RectTransform>()->SetSizeDelta({540, 150});
    world.Step();
    for (float x = 0; x <= 540; x += 15)
      for (float y = 0; y <= 960; y += 15) {
        const Vec2 p{x, y};
        ASSERT_EQ(cast(p), expected(p)) << "frame " << frame << " at " << x << "," << y;
      }
  }
}

// The groups above a canvas and inside it are found once; their switches
// still count on the frame they flip, and a group added later counts too.
TEST_F(UiScene, GroupsAboveAndInsideACanvasCountAsTheyAreNow) {
  canvas->SetEnabled(false);
  Node* holder = world.CreateNode("Holder");
  holder->AddComponent<RectTransform>();
  auto* above = holder->AddComponent<CanvasGroup>();
  Node* screen = holder->CreateChild("Screen");
  screen->AddComponent<Canvas>();
  Node* button = Panel("Button", screen, {0, 0}, {100, 100});
  Node* badge = Panel("Badge", button, {0, 0}, {40, 40});
  world.Step();
  using Names = std::vector<std::string>;
  EXPECT_EQ(HitNames(kCentre), (Names{"Badge", "Button"}));
  above->blocksRaycasts = false;
  EXPECT_TRUE(HitNames(kCentre).empty());
  auto* inner = badge->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  world.Step();
  EXPECT_EQ(HitNames(kCentre), (Names{"Badge"}));
  inner->SetEnabled(false);
  EXPECT_TRUE(HitNames(kCentre).empty());
  inner->SetEnabled(true);
  above->SetEnabled(false);
  EXPECT_EQ(HitNames(kCentre), (Names{"Badge", "Button"}));
  // A second group added above, on an object that already had a rect.
  above->SetEnabled(true);
  above->blocksRaycasts = true;
  holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  world.Step();
  EXPECT_EQ(HitNames(kCentre), (Names{"Badge"}));
}

// Labels that turn to the camera, walk with their units or move themselves
// need no layout pass of their tree, but a badge moved from one label to a
// larger one still takes its corner anchor there.
TEST_F(UiScene, ABadgeMovedToAnotherTurningLabelTakesItsAnchor) {
  auto makeLabel = [&](const char* name, Vec2 size) {
    Node* unit = world.CreateNode(name);
    Node* label = unit->CreateChild("Label");
    label->SetLocalScale(Vec3(0.01f));
    label->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    label->GetComponent<RectTransform>()->SetSizeDelta(size);
    return label;
  };
  Node* small = makeLabel("Small", {200, 100});
  Node* large = makeLabel("Large", {300, 120});
  Node* badge = Panel("Badge", small, {-10, -10}, {20, 20});
  badge->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
  world.Step();
  EXPECT_EQ(Vec2(badge->localPosition()), Vec2(90, 40));
  for (int frame = 0; frame < 6; ++frame) {
    for (Node* l : {small, large}) {
      l->parent()->SetPosition({0.5f * frame, 0, 3});
      l->SetLocalRotation(EulerToQuat({0, 10.0f * frame, 0}));
    }
    large->SetLocalPosition({0, 0.1f * frame, 0});  // the label itself moved too
    if (frame == 3) badge->SetParent(large, false);
    world.Step();
  }
  EXPECT_EQ(Vec2(badge->localPosition()), Vec2(140, 50));
  EXPECT_EQ(large->GetComponent<RectTransform>()->anchoredPosition(), Vec2(0, 0.5f));
  EXPECT_EQ(badge->GetComponent<RectTransform>()->anchoredPosition(), Vec2(-10, -10));
}

// On a busy screen where an icon pulses every frame, what the layout pass is
// for still happens on the frame it is needed: a badge moved to a wider row,
// a badge copied into another row and a row moved through its transform take
// their anchors, while the rows nobody touched stay as they were.
TEST_F(UiScene, LayoutOfABusyScreenFollowsMovesCopiesAndNewParents) {
  std::vector<Node*> rows;
  for (int r = 0; r < 5; ++r) {
    Node* row = Panel(("Row" + std::to_string(r)).c_str(), nullptr, {0, -400.0f + 180.0f * r},
                      {200.0f + 60.0f * r, 100});
    for (int i = 0; i < 3; ++i) Panel(("Icon" + std::to_string(i)).c_str(), row, {-60.0f + 60.0f * i, 0}, {40, 40});
    rows.push_back(row);
  }
  auto badgeOn = [&](Node* row) {
    Node* b = Panel("Badge", row, {-10, -10}, {20, 20});
    b->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    return b;
  };
  Node* badge = badgeOn(rows[0]);
  Node* copy = nullptr;
  world.Step();
  EXPECT_EQ(Vec2(badge->localPosition()), Vec2(90, 40));
  for (int frame = 0; frame < 8; ++frame) {
    rows[2]->child(1)->SetLocalScale(Vec3(1.0f + 0.1f * frame));
    if (frame == 2) badge->SetParent(rows[4], false);
    if (frame == 4) copy = world.Instantiate(badge, rows[3]);
    if (frame == 6) rows[1]->SetLocalPosition({15, -200, 0});
    world.Step();
  }
  EXPECT_EQ(Vec2(badge->localPosition()), Vec2(210, 40)) << "row 4 is 440 wide";
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Vec2(copy->localPosition()), Vec2(180, 40)) << "row 3 is 380 wide";
  EXPECT_EQ(rows[1]->GetComponent<RectTransform>()->anchoredPosition(), Vec2(15, -200));
  EXPECT_EQ(Vec2(rows[0]->child(2)->localPosition()), Vec2(60, 0));
}

// ---------------------------------------------------------------- per-frame calls

std::vector<std::string>* g_calls = nullptr;

struct UpdateOnly : Component {
  std::string tag;
  Handle<Component> enableInUpdate;   // enabled by this one's Update
  Handle<Component> disableInUpdate;  // disabled by this one's Update
  void Update() override {
    g_calls->push_back("U " + tag);
    if (Component* c = enableInUpdate.get()) c->SetEnabled(true);
    if (Component* c = disableInUpdate.get()) c->SetEnabled(false);
  }
};
struct LateOnly : Component {
  void LateUpdate() override { g_calls->push_back("L"); }
};
struct FixedOnly : Component {
  void FixedUpdate() override { g_calls->push_back("F"); }
};
// Declares nothing itself: its base's Update is its own.
struct DerivedUpdate : UpdateOnly {};

struct FrameCalls : ::testing::Test {
  World world{World::Options::InMemory()};
  std::vector<std::string> calls;
  FrameCalls() { g_calls = &calls; }
  ~FrameCalls() override { g_calls = nullptr; }
};

TEST_F(FrameCalls, EachCallReachesTheTypesThatHaveItInEnableOrder) {
  Node* n = world.CreateNode("n");
  auto* a = n->AddComponent<UpdateOnly>();
  a->tag = "a";
  n->AddComponent<LateOnly>();
  n->AddComponent<FixedOnly>();
  auto* b = n->AddComponent<DerivedUpdate>();
  b->tag = "b";
  auto* c = n->AddComponent<UpdateOnly>();
  c->tag = "c";
  world.time().fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame
  world.Step();  // Start, then Update and LateUpdate
  calls.clear();
  world.Step();
  EXPECT_EQ(calls, (Names{"F", "U a", "U b", "U c", "L"}));

  // c re-enabled by a's Update (it started before) runs in that same frame,
  // after the others; b disabled by a's Update misses it.
  c->SetEnabled(false);
  a->enableInUpdate = c;
  a->disableInUpdate = b;
  calls.clear();
  world.time().fixedDeltaTime = 1.0f;  // no fixed step this frame
  world.Step();
  EXPECT_EQ(calls, (Names{"U a", "U c", "L"}));
}

// ---------------------------------------------------------------- trigger pairs

struct Counter : Component {
  std::vector<std::string> log;
  int stays = 0;
  void OnTriggerEnter(Collider& o) override { log.push_back("enter " + o.node()->name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& o) override { log.push_back("exit " + o.node()->name()); }
};

TEST(StillTriggers, AMoverAmongManyStillOnesMeetsEachOnceAndStillPairsStay) {
  World world{World::Options::InMemory()};
  auto box = [&](const std::string& name, Vec3 at) {
    Node* n = world.CreateNode(name);
    n->SetPosition(at);
    n->AddComponent<BoxCollider>()->SetTrigger(true);
    return n->AddComponent<Counter>();
  };
  // A row of plates 3 apart, two crates overlapping each other off the row.
  std::vector<Counter*> plates;
  for (int i = 0; i < 12; ++i) plates.push_back(box("plate" + std::to_string(i), Vec3(0, 0, 3.0f * i)));
  Counter* crateA = box("crateA", Vec3(10, 0, 0));
  Counter* crateB = box("crateB", Vec3(10.5f, 0, 0));
  Node* mover = world.CreateNode("mover");
  mover->AddComponent<BoxCollider>()->SetTrigger(true);
  Counter* hero = mover->AddComponent<Counter>();
  mover->SetPosition(Vec3(0, 0, -5));
  world.Step();
  const int staysBefore = crateA->stays;
  for (int frame = 0; frame < 400; ++frame) {
    mover->SetPosition(Vec3(0, 0, -5.0f + 0.1f * frame));
    world.Step();
  }
  // 400 frames of 1/60 s: 333 fixed steps of 0.02 s, the crates staying in each.
  EXPECT_GE(crateA->stays - staysBefore, 330);
  EXPECT_EQ(crateA->stays, crateB->stays);
  EXPECT_EQ(crateA->log, (Names{"enter crateB"}));
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    const std::string p = "plate" + std::to_string(i);
    expected.push_back("enter " + p);
    expected.push_back("exit " + p);
    EXPECT_EQ(plates[static_cast<size_t>(i)]->log, (Names{"enter mover", "exit mover"})) << p;
  }
  EXPECT_EQ(hero->log, expected);

  // A plate moved onto a crate pairs with it; the others keep what they had.
  plates[3]->node()->SetPosition(Vec3(10, 0, 0));
  world.RunFrames(3);
  EXPECT_EQ(crateA->log, (Names{"enter crateB", "enter plate3"}));
  EXPECT_EQ(plates[5]->log.size(), 2u);
}

// Staying pairs are passed over when neither side listens to a stay; a side
// that listens, itself or through the type it derives from, still hears each one.
struct DerivedCounter : Counter {};

TEST(StillTriggers, AStayReachesTheOneSideThatListens) {
  World world{World::Options::InMemory()};
  Node* still = world.CreateNode("still");
  still->AddComponent<BoxCollider>()->SetTrigger(true);
  still->AddComponent<UpdateOnly>();  // declares no stay of its own
  Node* crate = world.CreateNode("crate");
  crate->SetPosition(Vec3(0.3f, 0, 0));
  crate->AddComponent<BoxCollider>()->SetTrigger(true);
  Counter* plain = crate->AddComponent<Counter>();
  Node* barrel = world.CreateNode("barrel");
  barrel->SetPosition(Vec3(-0.3f, 0, 0));
  barrel->AddComponent<BoxCollider>()->SetTrigger(true);
  DerivedCounter* derived = barrel->AddComponent<DerivedCounter>();
  std::vector<std::string> calls;
  g_calls = &calls;
  world.RunFrames(30);
  g_calls = nullptr;
  // 30 frames of 1/60 s: 25 fixed steps of 0.02 s, the first one entering.
  EXPECT_GE(plain->stays, 2 * 23) << "with the still box and with the barrel";
  EXPECT_EQ(plain->stays, derived->stays);
  EXPECT_EQ(plain->log, (Names{"enter still", "enter barrel"}));
}

// ---------------------------------------------------------------- active in the hierarchy

TEST(ActiveInHierarchy, EachActiveFlagAndParentChangeIsSeenAtOnce) {
  World world{World::Options::InMemory()};
  Node* a = world.CreateNode("A");
  Node* b = a->CreateChild("B");
  Node* c = b->CreateChild("C");
  Node* shelf = world.CreateNode("Shelf");
  shelf->SetActive(false);
  ASSERT_TRUE(c->activeInHierarchy());

  // Each step changes one thing and reads every object again.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool a, b, c;
  };
  const Step steps[] = {
      {"root hidden", [&] { a->SetActive(false); }, false, false, false},
      {"root shown", [&] { a->SetActive(true); }, true, true, true},
      {"middle hidden", [&] { b->SetActive(false); }, true, false, false},
      {"leaf moved up past the hidden middle", [&] { c->SetParent(a, false); }, true, false, true},
      {"leaf moved onto the hidden shelf", [&] { c->SetParent(shelf, false); }, true, false, false},
      {"leaf made a root", [&] { c->SetParent(nullptr, false); }, true, false, true},
      {"leaf hidden itself", [&] { c->SetActive(false); }, true, false, false},
      {"middle moved onto the shelf, then shelf shown", [&] {
         b->SetActive(true);
         b->SetParent(shelf, false);
         shelf->SetActive(true);
       }, true, true, false},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(a->activeInHierarchy(), s.a) << s.what;
    EXPECT_EQ(b->activeInHierarchy(), s.b) << s.what;
    EXPECT_EQ(c->activeInHierarchy(), s.c) << s.what;
  }

  // A copy made under a hidden parent reads hidden, and shown with it.
  shelf->SetActive(false);
  Node* copy = world.Instantiate(b, a);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  a->SetActive(false);
  EXPECT_FALSE(copy->activeInHierarchy());
  Node* hidden = world.Instantiate(b, a);
  EXPECT_FALSE(hidden->activeInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(hidden->activeInHierarchy());
}

struct Sleeper : Component {
  int awoken = 0;
  int enabled = 0;
  void Awake() override { ++awoken; }
  void OnEnable() override { ++enabled; }
};
// On waking, hides one object of its copy and moves another onto a hidden shelf.
struct Hider : Component {
  Handle<Node> hide;
  Handle<Node> move;
  Handle<Node> shelf;
  void Awake() override {
    if (Node* n = hide.get()) n->SetActive(false);
    if (Node* n = move.get()) n->SetParent(shelf.get(), false);
  }
};

TEST(ActiveInHierarchy, WhatAWakingCopyHidesStaysAsleep) {
  World world{World::Options::InMemory()};
  Node* shelf = world.CreateNode("Shelf");
  shelf->SetActive(false);
  Resources::Register("Test/Hider", [shelf](Node& root) {
    Hider* h = root.AddComponent<Hider>();
    h->hide = root.CreateChild("hidden");
    h->move = root.CreateChild("moved");
    h->shelf = shelf;
    root.CreateChild("kept");
    for (auto& k : root.children()) k->AddComponent<Sleeper>();
  });
  Node* copy = world.Instantiate("Test/Hider");
  ASSERT_NE(copy, nullptr);
  auto sleeper = [](Node* n) { return n ? n->GetComponent<Sleeper>() : nullptr; };
  Sleeper* hidden = sleeper(copy->Find("hidden"));
  Sleeper* moved = sleeper(shelf->Find("moved"));
  Sleeper* kept = sleeper(copy->Find("kept"));
  ASSERT_TRUE(hidden && moved && kept);
  EXPECT_EQ(hidden->awoken + hidden->enabled, 0);
  EXPECT_EQ(moved->awoken + moved->enabled, 0);
  EXPECT_EQ(kept->awoken + kept->enabled, 2);

  shelf->SetActive(true);
  EXPECT_EQ(moved->enabled, 1);
  hidden->node()->SetActive(true);
  EXPECT_EQ(hidden->enabled, 1);
  Resources::Clear();
}

// ---------------------------------------------------------------- wake lists

std::vector<std::string>* g_wakes = nullptr;
struct Named : Component {
  std::string name;
  void Awake() override { g_wakes->push_back(name); }
};
// Copies a template from its Awake, which wakes before this one returns.
struct CopiesOnWake : Component {
  std::string path;
  void Awake() override {
    g_wakes->push_back("copier begin");
    world().Instantiate(path);
    g_wakes->push_back("copier end");
  }
};

TEST(WakeLists, ACopyMadeWhileAnotherWakesLeavesTheRestOfTheOuterList) {
  World world{World::Options::InMemory()};
  Names wakes;
  g_wakes = &wakes;
  Resources::Register("Test/Inner", [](Node& root) {
    for (const char* n : {"inner 1", "inner 2", "inner 3"}) root.CreateChild(n)->AddComponent<Named>()->name = n;
  });
  Resources::Register("Test/Outer", [](Node& root) {
    root.AddComponent<Named>()->name = "outer 1";
    root.AddComponent<CopiesOnWake>()->path = "Test/Inner";
    for (const char* n : {"outer 2", "outer 3"}) root.CreateChild(n)->AddComponent<Named>()->name = n;
  });
  const Names once{"outer 1", "copier begin", "inner 1", "inner 2", "inner 3", "copier end", "outer 2", "outer 3"};
  world.Instantiate("Test/Outer");
  EXPECT_EQ(wakes, once);
  // Again with the kept lists: the same, nothing left over from the first copy.
  wakes.clear();
  world.Instantiate("Test/Outer");
  EXPECT_EQ(wakes, once);
  g_wakes = nullptr;
  Resources::Clear();
}

// ---------------------------------------------------------------- copy marks

struct Slot : Component {
  int id = 0;
};
struct Pointer : Component {
  Handle<Slot> slot;
  Handle<Node> object;
};

TEST(CopyMarks, HandlesIntoTheCopiedTreeFindTheSamePlaceAndOthersKeepTheirTarget) {
  World world{World::Options::InMemory()};
  Node* outside = world.CreateNode("outside");
  Slot* outsideSlot = outside->AddComponent<Slot>();
  Node* src = world.CreateNode("src");
  Node* deep = src->CreateChild("a")->CreateChild("b");
  // Three slots on one object: the second is the one pointed at.
  for (int i = 1; i <= 3; ++i) deep->AddComponent<Slot>()->id = i;
  Slot* second = deep->GetComponents<Slot>()[1];
  Pointer* toSecond = src->AddComponent<Pointer>();
  toSecond->slot = second;
  toSecond->object = deep;
  Pointer* toOutside = deep->AddComponent<Pointer>();
  toOutside->slot = outsideSlot;
  toOutside->object = outside;

  auto check = [&](Node* copy, const char* what) {
    ASSERT_NE(copy, nullptr) << what;
    Node* copyDeep = copy->Find("a/b");
    ASSERT_NE(copyDeep, nullptr) << what;
    Pointer* p = copy->GetComponent<Pointer>();
    EXPECT_EQ(p->object.get(), copyDeep) << what;
    EXPECT_EQ(p->slot.get(), copyDeep->GetComponents<Slot>()[1]) << what;
    Pointer* q = copyDeep->GetComponent<Pointer>();
    EXPECT_EQ(q->slot.get(), outsideSlot) << what;
    EXPECT_EQ(q->object.get(), outside) << what;
  };
  Node* first = world.Instantiate(src);
  check(first, "first copy");
  // The original's marks from the first copy no longer count, and a copy of
  // the copy points into itself, not into the copy it came from.
  check(world.Instantiate(src), "second copy");
  Node* ofCopy = world.Instantiate(first);
  check(ofCopy, "copy of the copy");
  // A handle from outside into a tree copied earlier is left alone when the
  // outside object is copied.
  Pointer* fromOutside = outside->AddComponent<Pointer>();
  fromOutside->slot = second;
  fromOutside->object = deep;
  Node* outsideCopy = world.Instantiate(outside);
  Pointer* c = outsideCopy->GetComponent<Pointer>();
  EXPECT_EQ(c->slot.get(), second);
  EXPECT_EQ(c->object.get(), deep);
  EXPECT_NE(outsideCopy->GetComponent<Slot>(), outsideSlot);
}

// ---------------------------------------------------------------- world poses

TEST(WorldPoses, AMoveUnderANewParentIsSeenWhetherOrNotThePoseWasReadBefore) {
  World world{World::Options::InMemory()};
  Node* left = world.CreateNode("left");
  left->SetPosition(Vec3(-10, 0, 0));
  Node* right = world.CreateNode("right");
  right->SetPosition(Vec3(10, 0, 0));
  right->SetLocalScale(Vec3(2.0f));
  for (bool readFirst : {true, false}) {
    Node* n = left->CreateChild("n");
    n->SetLocalPosition(Vec3(1, 0, 0));
    if (readFirst) {
      EXPECT_EQ(n->position(), Vec3(-9, 0, 0));
    }
    const uint64_t before = n->worldChangeStamp();
    n->SetParent(right, false);
    EXPECT_GT(n->worldChangeStamp(), before) << "read first: " << readFirst;
    EXPECT_EQ(n->position(), Vec3(12, 0, 0)) << "read first: " << readFirst;
    EXPECT_EQ(n->lossyScale(), Vec3(2.0f)) << "read first: " << readFirst;
    // Kept in the world: back at the same place, scale undone.
    n->SetParent(left, true);
    EXPECT_EQ(n->position(), Vec3(12, 0, 0)) << "read first: " << readFirst;
    EXPECT_EQ(n->lossyScale(), Vec3(2.0f)) << "read first: " << readFirst;
    EXPECT_EQ(n->localPosition(), Vec3(22, 0, 0)) << "read first: " << readFirst;
  }
}

TEST(SplinePoints, LengthAndPointsFollowEveryChangeOfTheirPointsAndOfWhatTheyHangFrom) {
  World world{World::Options::InMemory()};
  Node* ground = world.CreateNode("ground");
  Node* roadNode = ground->CreateChild("road");
  auto* road = roadNode->AddComponent<Spline>();
  std::vector<Node*> points;
  for (float x : {0.0f, 2.0f, 4.0f}) {
    points.push_back(roadNode->CreateChild("p"));
    points.back()->SetLocalPosition(Vec3(x, 0, 0));
  }
  auto expect = [&](float length, Vec3 first, const char* what) {
    EXPECT_NEAR(road->length(), length, 1e-4f) << what;
    EXPECT_NEAR(glm::distance(road->PointAt(0.0f), first), 0.0f, 1e-4f) << what;
  };
  expect(4.0f, Vec3(0, 0, 0), "as made");
  ground->SetPosition(Vec3(0, 0, 5));
  expect(4.0f, Vec3(0, 0, 5), "the ground moved");
  ground->SetPosition(Vec3(0, 0, 6));
  ground->SetPosition(Vec3(0, 0, 7));
  expect(4.0f, Vec3(0, 0, 7), "moved twice before a read");
  points[2]->SetLocalPosition(Vec3(6, 0, 0));
  expect(6.0f, Vec3(0, 0, 7), "the end moved");
  points.push_back(roadNode->CreateChild("p"));
  points.back()->SetLocalPosition(Vec3(8, 0, 0));
  expect(8.0f, Vec3(0, 0, 7), "a point added");
  points[3]->SetSiblingIndex(0);
  EXPECT_NEAR(glm::distance(road->PointAt(0.0f), Vec3(8, 0, 7)), 0.0f, 1e-4f) << "the last point put first";
  points[3]->SetSiblingIndex(3);
  ground->SetLocalScale(Vec3(2.0f));
  expect(16.0f, Vec3(0, 0, 7), "the ground grew");
  // A copy elsewhere runs through its own points.
  Node* far = world.CreateNode("far");
  far->SetPosition(Vec3(100, 0, 0));
  Node* copy = world.Instantiate(roadNode, far);
  auto* copied = copy->GetComponent<Spline>();
  EXPECT_NEAR(copied->length(), 8.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(copied->PointAt(0.0f), Vec3(100, 0, 0)), 0.0f, 1e-4f);
  expect(16.0f, Vec3(0, 0, 7), "the original after the copy");
}

struct Marker : Component {
  int value = 0;
};

TEST(SpareMemory, WhatIsKeptForTheNextObjectsGoesBackAndHandlesToTheGoneStillReadNone) {
  World world{World::Options::InMemory()};
  Node::ReleaseSpareMemory();  // whatever earlier tests left
  std::vector<Handle<Node>> gone;
  std::vector<Handle<Marker>> goneParts;
  for (int i = 0; i < 50; ++i) {
    Node* n = world.CreateNode("n");
    n->CreateChild("child")->AddComponent<Marker>();
    gone.emplace_back(n);
    goneParts.emplace_back(n->child(0)->GetComponent<Marker>());
  }
  for (auto& h : gone) world.Destroy(h.get());
  world.Step();
  const size_t released = Node::ReleaseSpareMemory();
#if DINO_LIFE_NO_POOL
  EXPECT_EQ(released, 0u) << "sanitizer builds keep nothing";
#else
  // 100 objects, 50 components and their lives at the least.
  EXPECT_GE(released, 100 * sizeof(Node) + 50 * sizeof(Marker));
#endif
  EXPECT_EQ(Node::ReleaseSpareMemory(), 0u);
  for (size_t i = 0; i < gone.size(); ++i) {
    EXPECT_FALSE(gone[i]) << i;
    EXPECT_FALSE(goneParts[i]) << i;
  }
  // New objects are made as before, and their handles find them.
  Node* again = world.CreateNode("again");
  auto* mark = again->AddComponent<Marker>();
  mark->value = 7;
  Handle<Marker> h(mark);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->value, 7);
  world.Destroy(again);
  world.Step();
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace uitest
