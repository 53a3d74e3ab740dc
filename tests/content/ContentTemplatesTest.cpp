// The content templates built from the data: every path the game asks for
// loads cleanly, and what the templates hold sits where the data files say,
// with the names, layers, colliders and animator the game components rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/DinosaurKinds.h"
#include "content/LevelData.h"
#include "content/SkyboxTemplates.h"
#include "content/TemplateData.h"
#include "engine/Engine.h"
#include "merge/BattleGrid.h"
#include "testkit/TextFile.h"

namespace fs = std::filesystem;
using content::LevelObjectType;

namespace {

// Copies a content vector into the engine's vector type, component by component, so a position
// read from a data file can go straight into Near beside a node's position.
eng::Vec3 E(const content::Vec3& v) { return {v.x, v.y, v.z}; }

::testing::AssertionResult Near(const eng::Vec3& a, const eng::Vec3& b, float tolerance = 1e-3f) {
  // The tolerance bounds the straight distance, not the separate axes: with the default 0.001, an
  // error of 0.0008 on both x and z gives about 0.0011 and fails.
  if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// The types that must carry a solid collider on the obstacle layer. The road test treats a type
// found neither here nor in IsTriggerType as scenery and demands that it has no collider, so a new
// type with a collider belongs in one of the two.
bool IsObstacleType(LevelObjectType t) {
  return t == LevelObjectType::Obstacle || t == LevelObjectType::Cage || t == LevelObjectType::KeyBox ||
         t == LevelObjectType::SlotMachine;
}
// The types the hero passes through: a collider is required, but as a trigger and off the obstacle
// layer.
bool IsTriggerType(LevelObjectType t) {
  return t == LevelObjectType::Gate || t == LevelObjectType::TurnTrigger || t == LevelObjectType::EndTrigger;
}

// Warnings and errors logged so far, added up. Callers take one reading before a step and one
// after and compare them, so older log entries do not count against the step.
int Problems() { return eng::Log::Count(eng::LogLevel::Warning) + eng::Log::Count(eng::LogLevel::Error); }

// Gives each test freshly registered templates and its own world. The world is a member and so is
// built before SetUp registers the templates; nothing can be instantiated from them until the test
// body runs. The two readers below fetch the expected values from the data files, apart from the
// templates under test.
class ContentTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is static and outlives a single test, so it is emptied first; the registration
    // on the next line then starts from nothing.
    eng::Resources::Clear();
    registered = content::RegisterContentTemplates();
  }
  // Runs before the members are destroyed, so the world still exists when the templates are
  // dropped.
  void TearDown() override { eng::Resources::Clear(); }

  // Reads the level file again by zero-based index (0 is BLevel1). It throws because the ASSERT
  // macros cannot be used in a function that returns a value; googletest turns the exception into
  // a failure of the test.
  content::LevelData Level(int index) {
    std::vector<content::ContentProblem> problems;
    auto level = content::LoadLevelByIndex(content::ContentDir(), index, &problems);
    if (!level) throw std::runtime_error("level " + std::to_string(index) + " unreadable");
    return *level;
  }
  // Throws for the same reason as Level. It passes no problem list, as the caller needs only the
  // parsed catalog.
  content::DinosaurCatalog Catalog() {
    auto c = content::LoadDinosaurCatalog(content::ContentDir(), nullptr);
    if (!c) throw std::runtime_error("dinosaurs.json unreadable");
    return *c;
  }

  // The paths that registration returned in SetUp, to be held against the paths the game names.
  std::vector<std::string> registered;
  eng::World world{eng::World::Options::InMemory()};
};

// Hears the animation events (called by name) and the triggers of its object.
struct Probe : eng::Component {
  // In order of arrival and with repeats kept, so a test can demand exactly one call.
  std::vector<std::string> calls;
  // Grows until the test clears it; LevelRun empties it after each step.
  std::vector<std::string> entered;
  // Notes any name at all and answers true, so an event with an unexpected name shows up in the
  // list too.
  bool Call(std::string_view method) override {
    calls.emplace_back(method);
    return true;
  }
  // Keeps the name only; LevelRun looks the node up again below the track.
  void OnTriggerEnter(eng::Collider& other) override { entered.push_back(other.node()->name()); }
};

}  // namespace

// Compares the named paths with the registered ones, then instantiates the whole registry while
// watching the log count. The instances are left in the world on purpose, so that the last part
// can run them together.
TEST_F(ContentTemplates, EveryPathTheGameNamesLoadsWithoutProblems) {
  const std::vector<std::string> named = content::ContentTemplatePaths(content::ContentDir());
  // BLevel1 to BLevel53, ground dinosaurs 0 to 19, flying ones 0 to 14 and one further path: 89 in
  // all. Adding content means changing this sum.
  ASSERT_EQ(named.size(), 53u + 20u + 15u + 1u);
  // Sets ignore order and repeats; a repeated name would have to show in the count above.
  EXPECT_EQ(std::set<std::string>(named.begin(), named.end()), std::set<std::string>(registered.begin(), registered.end()));

  // Goes through the registry rather than the named list, so a template registered beyond that
  // list is tried as well.
  for (const std::string& path : eng::Resources::Paths()) {
    // Read anew for each path, so that one bad template is not blamed on those after it.
    const int before = Problems();
    eng::Node* n = world.Instantiate(path);
    ASSERT_NE(n, nullptr) << path;
    EXPECT_EQ(Problems(), before) << path << ": " << eng::Log::LastProblem();
  }
  // Waking, starting and a second of play of all of them at once stay quiet too.
  const int before = Problems();
  world.RunSeconds(1.0);
  EXPECT_EQ(Problems(), before) << eng::Log::LastProblem();
}

// Builds one level at a time and compares its board with the file, cell by cell in file order.
TEST_F(ContentTemplates, BoardOfEveryLevelIsWhereItsFileSays) {
  for (int index = 0; index < content::kLevelCount; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const content::LevelData level = Level(index);
    // Template names count from one: index 0 loads BLevel1.
    eng::Node* root = world.Instantiate("BLevel/BLevel" + std::to_string(index + 1));
    ASSERT_NE(root, nullptr);
    auto* layout = root->GetComponent<content::LevelLayoutData>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->levelId, level.levelId);

    eng::Node* floor = root->Find("floor");
    ASSERT_NE(floor, nullptr);
    // The children of the floor are found by position below: 0 holds the cells, 1 is the empty
    // Enemy node, 2 holds the picture. Reordering them in the template breaks these checks.
    ASSERT_GE(floor->childCount(), 3);
    eng::Node* cells = floor->child(0);
    // Has to stop the test on a mismatch, because child i is paired with file cell i and a surplus
    // child would read past the end of the file's list.
    ASSERT_EQ(cells->childCount(), static_cast<int>(level.floor.cells.size()));
    for (int i = 0; i < cells->childCount(); ++i) {
      const content::FloorCell& want = level.floor.cells[static_cast<size_t>(i)];
      eng::Node* cell = cells->child(i);
      EXPECT_EQ(cell->name(), want.name);
      EXPECT_TRUE(Near(cell->position(), E(content::FloorToWorld(level.floor, want.localPosition)))) << want.name;
      EXPECT_EQ(cell->layer(), content::kCellLayer);
      // A cell without a tag in the file must carry the engine's "Untagged", not an empty string.
      EXPECT_EQ(cell->tag(), want.tag.empty() ? "Untagged" : want.tag);
      EXPECT_NE(cell->GetComponent<BattleGrid>(), nullptr);
      // The drag ray (layer 10 only) from above finds this very cell.
      auto hit = world.GetService<eng::PhysicsWorld>().Raycast(cell->position() + eng::Vec3(0, 5, 0), {0, -1, 0}, 10.0f,
                                                               1u << content::kCellLayer);
      // The ray starts 5 above the cell and is 10 long, so it ends 5 below it. The next check then
      // proves that no neighbouring cell covers this one's middle.
      ASSERT_TRUE(hit) << want.name;
      EXPECT_EQ(hit->node(), cell);
      auto* plate = cell->child(0)->GetComponent<eng::MeshRenderer>();
      ASSERT_NE(plate, nullptr);
      // Both ends are excluded: a plate at alpha 0 or at alpha 1 fails.
      const float alpha = plate->sharedMaterial()->color().a;
      EXPECT_GT(alpha, 0.0f);
      EXPECT_LT(alpha, 1.0f);
      eng::Node* tip = cell->Find("tip");
      ASSERT_NE(tip, nullptr);
      // The tip must exist in the template but be switched off to begin with.
      EXPECT_FALSE(tip->activeSelf());
    }
    // BattleGrid fades one cell's plate, not the whole board.
    if (cells->childCount() >= 2) {
      EXPECT_NE(cells->child(0)->child(0)->GetComponent<eng::MeshRenderer>()->sharedMaterial(),
                cells->child(1)->child(0)->GetComponent<eng::MeshRenderer>()->sharedMaterial());
    }
    EXPECT_EQ(floor->child(1)->name(), "Enemy");
    EXPECT_EQ(floor->child(1)->childCount(), 0);
    ASSERT_GE(floor->child(2)->childCount(), 1);
    EXPECT_NE(floor->child(2)->child(0)->GetComponent<eng::SpriteRenderer>(), nullptr);
    // The picture lies flat on the board, facing up.
    EXPECT_TRUE(Near(floor->child(2)->child(0)->TransformDirection({0, 0, -1}), {0, 1, 0}));
    // The level goes, and the world steps once, before the next one is built; a board left
    // standing could answer the next level's rays.
    world.Destroy(root);
    world.Step();
  }
}

// Checks the splines first and then pairs the track objects with the file's list by index. What is
// demanded of an object's collider depends on its group: obstacle, trigger or scenery.
TEST_F(ContentTemplates, RoadAndRunnerObjectsOfEveryLevelAreWhereTheirFileSays) {
  for (int index = 0; index < content::kLevelCount; ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const content::LevelData level = Level(index);
    eng::Node* root = world.Instantiate("BLevel/BLevel" + std::to_string(index + 1));
    ASSERT_NE(root, nullptr);

    std::vector<eng::Spline*> lines = content::LevelRoadSplines(*root);
    // The main road comes first in the list and the extra splines follow it, hence the one added.
    // A level with two extras must give three.
    ASSERT_EQ(lines.size(), 1u + level.extraSplines.size());
    eng::Spline* road = lines[0];
    ASSERT_EQ(road->controlPointCount(), static_cast<int>(level.road.size()));
    EXPECT_TRUE(Near(road->controlPoint(road->controlPointCount() - 1)->position(), E(level.road.back())));
    // Measures the road from the file's points, apart from the spline in the scene. The two
    // lengths may differ by half a percent, which is 1 unit on a road of 200.
    const content::RoadPath path(level.road);
    EXPECT_NEAR(road->length(), path.Length(), path.Length() * 0.005f);

    std::vector<content::LevelObjectData*> objects = content::LevelTrackObjects(*root);
    // Objects are matched by index, so the template must keep the file's order and skip none.
    ASSERT_EQ(objects.size(), level.objects.size());
    auto& physics = world.GetService<eng::PhysicsWorld>();
    for (size_t i = 0; i < objects.size(); ++i) {
      const content::LevelObject& want = level.objects[i];
      eng::Node* n = objects[i]->node();
      EXPECT_EQ(n->name(), want.name);
      EXPECT_EQ(objects[i]->object.name, want.name);
      // A cage wakes 0.55 above its rested (0 hit point) height.
      const bool cage = want.type == content::LevelObjectType::Cage || want.type == content::LevelObjectType::KeyBox;
      // A cage the file puts at height 0 is expected at 0.55, a gate at height 0 stays at 0; x and
      // z are the file's in both cases.
      EXPECT_TRUE(Near(n->position(), E(want.position) + eng::Vec3(0.0f, cage ? 0.55f : 0.0f, 0.0f))) << want.name;
      // Yaw as the files mean it: the object's right is the road's right there.
      EXPECT_TRUE(Near(n->right(), E(content::RightOfYaw(want.yaw)))) << want.name;

      auto* collider = n->GetComponent<eng::Collider>();
      if (IsObstacleType(want.type)) {
        ASSERT_NE(collider, nullptr) << want.name;
        EXPECT_EQ(n->layer(), content::kObstacleLayer) << want.name;
        EXPECT_FALSE(collider->isTrigger()) << want.name;
        // A bullet flying down the road at hero height hits it (bullets see layer 9 only).
        const eng::Vec3 forward = n->forward();
        const eng::Vec3 from = n->position() - forward * 3.0f + eng::Vec3(0, 0.5f, 0);
        // All hits along the ray are searched, because another obstacle may stand nearer and would
        // hide this one from a single raycast. The ray starts 3 before the object's centre and
        // runs 6, so it ends 3 beyond it.
        bool hit = false;
        for (const eng::RaycastHit& h : physics.RaycastAll(from, forward, 6.0f, 1u << content::kObstacleLayer))
          hit = hit || h.node() == n;
        EXPECT_TRUE(hit) << want.name;
      } else if (IsTriggerType(want.type)) {
        ASSERT_NE(collider, nullptr) << want.name;
        EXPECT_TRUE(collider->isTrigger()) << want.name;
        // On the obstacle layer a gate or a camera trigger would stop bullets.
        EXPECT_NE(n->layer(), content::kObstacleLayer) << want.name;
      } else {
        EXPECT_EQ(collider, nullptr) << want.name << " is scenery";
      }

      if (want.type == LevelObjectType::Cage || want.type == LevelObjectType::KeyBox) {
        // The captive is put under child 0 later, so that child must exist and be empty in the
        // template.
        EXPECT_EQ(n->child(0)->childCount(), 0) << want.name << ": the captive holder starts empty";
        eng::Node* bars = n->Find(content::kCageBarsName);
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->childCount(), 4);
        auto* hp = n->GetComponentInChildren<eng::Text>();
        ASSERT_NE(hp, nullptr);
        // The label must show the file's hit points as a plain whole number: 30 reads "30".
        EXPECT_EQ(hp->text(), std::to_string(want.hp));
      }
      if (want.type == LevelObjectType::Gate) {
        // The label is the gate's first child, and its parts are looked up by name, so renaming
        // one in the template breaks the lookup.
        eng::Node* label = n->child(0);
        for (const char* part : {"doublegun", "dualshot", "SkillAddNum", "SkillName"})
          EXPECT_NE(label->Find(part), nullptr) << want.name << " lacks " << part;
        EXPECT_EQ(label->Find("SkillName")->GetComponent<eng::Text>()->text(), want.label.name);
      }
    }
    world.Destroy(root);
    world.Step();
  }
}

// A hero-sized trigger on layer 8 run down the middle of the road meets every
// turn trigger and the end trigger, in road order, and the end trigger before
// the road's end.
class LevelRun : public ContentTemplates, public ::testing::WithParamInterface<int> {};

// Works out the expected order by projecting the file's triggers onto the road, then moves the
// hero along the spline and records what its probe really enters. The two lists must be equal, so
// a missed trigger, a swapped pair and a second entry all fail.
TEST_P(LevelRun, HeroMeetsTheTriggersInRoadOrder) {
  const int index = GetParam();
  const content::LevelData level = Level(index);
  eng::Node* root = world.Instantiate("BLevel/BLevel" + std::to_string(index + 1));
  ASSERT_NE(root, nullptr);
  eng::Spline* road = content::LevelRoadSplines(*root).at(0);

  std::vector<std::string> expected;
  const content::RoadPath path(level.road);
  std::vector<std::pair<float, std::string>> byDistance;
  for (const content::LevelObject& o : level.objects)
    if (o.type == LevelObjectType::TurnTrigger || o.type == LevelObjectType::EndTrigger)
      byDistance.push_back({path.Project(o.position).s, o.name});
  // The file may list triggers in any order. Sorting by distance along the road puts one at 12
  // before one at 40, whichever is written first.
  std::sort(byDistance.begin(), byDistance.end());
  for (auto& [s, name] : byDistance) expected.push_back(name);

  eng::Node* hero = world.CreateNode("Hero");
  hero->SetLayer(content::kHeroLayer);
  auto* body = hero->AddComponent<eng::SphereCollider>();
  body->SetRadius(0.3f);
  body->SetTrigger(true);
  auto* probe = hero->AddComponent<Probe>();

  std::vector<std::string> met;
  float endMetAt = -1.0f;
  // With 0.2 a step, about five positions fall within that 1.1 span. A step longer than the span
  // could jump over a trigger and lose its entry.
  const float step = 0.2f;  // below the triggers' 0.5 depth plus the hero's 0.6
  for (float d = 0.0f; d <= road->length(); d += step) {
    hero->SetPosition(road->PointAtDistance(d) + eng::Vec3(0, 0.5f, 0));
    // The entry calls arrive during the step, so the hero is moved first and the probe read
    // afterwards.
    world.Step();
    for (const std::string& name : probe->entered) {
      // The hero may also enter things outside the track; those are not found under the track node
      // and are passed over.
      eng::Node* n = root->Find(std::string(content::kTrackName) + "/" + name);
      if (n == nullptr) continue;
      const auto type = n->GetComponent<content::LevelObjectData>()->object.type;
      // Gates are triggers too and get entered on the way, but the expected list leaves them out.
      if (type == LevelObjectType::TurnTrigger || type == LevelObjectType::EndTrigger) met.push_back(name);
      if (type == LevelObjectType::EndTrigger) endMetAt = d;
    }
    // Without this, names from earlier steps would be counted again at each later one.
    probe->entered.clear();
  }
  EXPECT_EQ(met, expected);
  // The starting value of -1 stands for an end trigger that was not met, which fails here. The
  // next check wants more than 3 units of road left beyond it.
  EXPECT_GT(endMetAt, 0.0f);
  EXPECT_LT(endMetAt, road->length() - 3.0f);
}

// Levels with bends, slot machines and key boxes; the first and the last.
INSTANTIATE_TEST_SUITE_P(Sample, LevelRun, ::testing::Values(0, 1, 11, 26, 39, 52));

TEST_F(ContentTemplates, DinosaurTemplatesCarryTheirKindAndAnimator) {
  const content::DinosaurCatalog catalog = Catalog();
  for (const content::DinosaurKind& kind : catalog.kinds) {
    SCOPED_TRACE(kind.resource);
    // Inspects the loaded template itself; no copy is put into the world.
    eng::Node* proto = eng::Resources::Load(kind.resource);
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(proto->tag(), "Dinosaur");
    auto* data = proto->GetComponent<content::DinosaurKindData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->kind.level, kind.level);
    EXPECT_EQ(data->kind.isFireDragon, kind.isFireDragon);
    EXPECT_NE(proto->GetComponent<eng::Collider>(), nullptr);

    auto* anim = proto->GetComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr);
    // A missing state shows as a negative index.
    for (const char* state : {"Attack01", "Attack02", "CriticalAttack", "Roar", "Die", "Idle", "Walk"})
      EXPECT_GE(anim->controller()->StateIndex(state), 0) << state;
    // "Walk" names both a state and the parameter that leads to it, so the two are checked
    // separately.
    const int walk = anim->controller()->ParameterIndex("Walk");
    ASSERT_GE(walk, 0);
    EXPECT_EQ(anim->controller()->parameters[static_cast<size_t>(walk)].type, eng::AnimatorParameterType::Bool);

    eng::Node* holder = proto->Find(content::kLifeBarHolderName);
    ASSERT_NE(holder, nullptr);
    // Looks for the bar before asking for its image, so a template without one fails the assertion
    // below instead of crashing the test.
    auto* bar = holder->Find(content::kLifeBarName) ? holder->Find(content::kLifeBarName)->GetComponent<eng::Image>() : nullptr;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type, eng::Image::Type::Filled);

    // The death greys the first skinned mesh: it must be the body, in the body colour.
    auto* skin = proto->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
    ASSERT_NE(skin, nullptr);
    const content::Color& c = kind.look.materialColor;
    EXPECT_EQ(skin->sharedMaterial()->color(), eng::Color(c[0], c[1], c[2], c[3]));

    if (kind.isFireDragon) {
      EXPECT_NE(proto->Find(content::kFireBallPointName), nullptr);
      // The fireball is named by its path, so that path must itself be registered.
      EXPECT_TRUE(eng::Resources::Has(data->fireBallTemplate)) << data->fireBallTemplate;
    }
  }
}

// The clips raise the hit events at their blow and hand back to Idle or Walk.
TEST_F(ContentTemplates, AttackClipsRaiseTheirHitEventsAndReturn) {
  struct Case {
    const char* resource;
    const char* state;
    const char* event;
  };
  // Ground dinosaurs raise NormalAttack from both ordinary attacks and flying ones raise
  // FireBallAttack; the critical attack has its own event in either group.
  const Case cases[] = {
      {"Dinosaur0", "Attack01", "NormalAttack"},      {"Dinosaur0", "Attack02", "NormalAttack"},
      {"Dinosaur0", "CriticalAttack", "CriticalAttack"}, {"Dinosaur19", "Attack01", "NormalAttack"},
      {"FlyDinosaur0", "Attack01", "FireBallAttack"}, {"FlyDinosaur0", "Attack02", "FireBallAttack"},
      {"FlyDinosaur14", "CriticalAttack", "SuperBigFireBallAttack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.resource) + " " + c.state);
    eng::Node* unit = world.Instantiate(c.resource);
    ASSERT_NE(unit, nullptr);
    // Added before the first step, so it is in place before any clip plays.
    auto* probe = unit->AddComponent<Probe>();
    auto* anim = unit->GetComponent<eng::Animator>();
    world.Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

    anim->Play(c.state);
    world.RunSeconds(0.1);
    EXPECT_TRUE(probe->calls.empty()) << "the blow lands later in the clip";
    world.RunSeconds(3.0);
    // One event and no more in the 3.1 seconds since Play: a clip that looped or raised its event
    // twice would fail.
    EXPECT_EQ(probe->calls, std::vector<std::string>{c.event});
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Idle"));

    anim->SetBool("Walk", true);
    world.Step();
    world.Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Walk"));
    // Walk is still set when Die starts and is cleared straight after, so a way out of Die that
    // hangs on this parameter would show up.
    anim->Play("Die");
    anim->SetBool("Walk", false);
    world.RunSeconds(3.0);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Die")) << "the dead stay dead";
    world.Destroy(unit);
  }
}

// ---------------------------------------------------------------- skyboxes

TEST(Skyboxes, RealSkiesLoadByNameAndAsAList) {
  const nlohmann::json j = nlohmann::json::parse(testkit::ReadTextFile(fs::path(content::ContentDir()) / "skyboxes.json"));
  std::vector<content::ContentProblem> problems;
  const content::SkyboxSet skies = content::LoadSkyboxes(content::ContentDir(), &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(skies.all.size(), j["skyboxes"].size());
  EXPECT_GE(skies.all.size(), 4u);
  EXPECT_EQ(skies.Start(), skies.all.at(j.value("start", 0)));
  for (const auto& s : j["skyboxes"]) {
    auto m = skies.Find(s["name"]);
    ASSERT_NE(m, nullptr) << s["name"];
    const eng::Color top = m->GetColor(eng::RenderSettings::kTopColor);
    EXPECT_FLOAT_EQ(top.r, s["top"][0].get<float>());
    EXPECT_FLOAT_EQ(top.b, s["top"][2].get<float>());
    EXPECT_TRUE(m->HasProperty(eng::RenderSettings::kHorizonColor));
    EXPECT_TRUE(m->HasProperty(eng::RenderSettings::kBottomColor));
  }
  EXPECT_EQ(skies.Find("NoSuchSky"), nullptr);
}

TEST(Skyboxes, BrokenEntriesAreLeftOutAndReported) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    size_t lost;  // skies left out
    const char* where;
  };
  const Case cases[] = {
      {"entry without a colour", [](nlohmann::json& j) { j["skyboxes"][1].erase("top"); }, 1, "/skyboxes/1/top"},
      {"colour of two numbers", [](nlohmann::json& j) { j["skyboxes"][0]["bottom"] = {0.1, 0.2}; }, 1, "/skyboxes/0/bottom"},
      {"start past the list", [](nlohmann::json& j) { j["start"] = 9; }, 0, "/start"},
  };
  const fs::path dir = fs::temp_directory_path() / ("dino_skies_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    nlohmann::json j = nlohmann::json::parse(testkit::ReadTextFile(fs::path(content::ContentDir()) / "skyboxes.json"));
    const size_t count = j["skyboxes"].size();
    c.edit(j);
    std::ofstream(dir / "skyboxes.json") << j.dump(1);
    std::vector<content::ContentProblem> problems;
    const content::SkyboxSet skies = content::LoadSkyboxes(dir.string(), &problems);
    EXPECT_EQ(skies.all.size(), count - c.lost);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].where, c.where);
    EXPECT_NE(skies.Start(), nullptr);
    // The scene's own read has no list: the log says it.
    const int warnings = eng::Log::Count(eng::LogLevel::Warning);
    EXPECT_EQ(content::LoadSkyboxes(dir.string(), nullptr).all.size(), count - c.lost);
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), warnings + static_cast<int>(problems.size()));
  }
  fs::remove_all(dir);
}

TEST(Skyboxes, AFileThatGivesNoSkyIsAnErrorInTheLog) {
  const fs::path dir = fs::temp_directory_path() / ("dino_nosky_" + std::to_string(::getpid()));
  for (const char* text : std::initializer_list<const char*>{"{ \"skyboxes\": [ {\"name\": ", "[1, 2]", nullptr}) {
    SCOPED_TRACE(text ? text : "no file");
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (text) std::ofstream(dir / "skyboxes.json") << text;
    const int errors = eng::Log::Count(eng::LogLevel::Error);
    const content::SkyboxSet skies = content::LoadSkyboxes(dir.string(), nullptr);
    EXPECT_TRUE(skies.all.empty());
    EXPECT_EQ(skies.Start(), nullptr);
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errors + 1);
    EXPECT_NE(eng::Log::LastProblem().find("skyboxes.json"), std::string::npos) << eng::Log::LastProblem();
  }
  fs::remove_all(dir);
}
