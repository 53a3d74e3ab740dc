// Content or stored data the runner indexes blindly: each gives a log line
// and a safe default, never a crash.
#include "RunnerTest.h"
#include "runner/Bullet.h"
#include "runner/Rider.h"
#include "content/ContentPaths.h"
#include <set>

#include "content/SkinCatalog.h"

using namespace eng;

// The launch already leaves the game in StartBefore, so the last check shows that a restart
// without a road moves it to no other state.
TEST_F(RunnerTest, ALevelWithoutARoadLeavesTheHeroWhereItIs) {
  LaunchOnLevel(0);
  run()->lines.clear();
  run()->ReStart();
  EXPECT_NE(Log::LastProblem().find("no road spline"), std::string::npos) << Log::LastProblem();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
}

TEST_F(RunnerTest, AGunWithOneFirePointStillFires) {
  LaunchOnLevel(0);
  gun()->firePoints.resize(1);
  gun()->type = Weapon::WeaponType::doubleDualGun;
  TapToStart();
  gun()->type = Weapon::WeaponType::doubleDualGun;
  ObsControl* cage = Track<ObsControl>().front();
  EXPECT_TRUE(world().RunUntil([&] { return cage->die; }, 10.0));
  // With no fire point at all it shoots from the model: a bullet not flying now comes out of the pool.
  gun()->firePoints.clear();
  std::set<const Node*> flying;
  for (Bullet* b : world().FindObjectsOfType<Bullet>()) flying.insert(b->node());
  const auto fresh = [&] {
    bool any = false;
    std::set<const Node*> now;
    for (Bullet* b : world().FindObjectsOfType<Bullet>()) {
      now.insert(b->node());
      any = any || !flying.count(b->node());
    }
    flying = now;  // one that went back to the pool counts as new when it flies again
    return any;
  };
  EXPECT_TRUE(world().RunUntil(fresh, 1.0)) << "the gun still fires";
}

TEST_F(RunnerTest, ACageWithMissingDamageBarsTakesHits) {
  LaunchOnLevel(0);
  ObsControl* cage = Track<ObsControl>().front();
  // The higher index goes first. Removing child 2 first would shift the last bar down to index 2
  // and leave nothing at index 3.
  world().DestroyImmediate(cage->under->child(3));
  world().DestroyImmediate(cage->under->child(2));
  cage->OnShot(1);
  cage->OnShot(1000);
  EXPECT_TRUE(cage->die);
}

TEST_F(RunnerTest, AStoredModelThatDoesNotExistWearsTheDefaultModel) {
  // LaunchOnLevel wraps this hook and runs it before setting its own level prefs, so the bad id is
  // stored before the hero reads it.
  beforeBoot = [](World& w) { w.prefs().SetInt("PlayerModID", 99); };
  LaunchOnLevel(0);
  EXPECT_EQ(hero()->currentMod.get(), hero()->defaultMod.get());
  EXPECT_TRUE(hero()->currentMod->node()->activeSelf());
  EXPECT_EQ(gun(), hero()->defaultMod->weapon.get());
}

TEST_F(RunnerTest, TheStoredModelIsWornWithItsGun) {
  // A returning player: the first skin was granted on the first start, model 3 chosen since.
  beforeBoot = [](World& w) {
    w.prefs().SetInt("isGet0", 1);
    w.prefs().SetInt("isGet3", 1);
    w.prefs().SetInt("PlayerModID", 3);
  };
  LaunchOnLevel(0);
  ASSERT_TRUE(hero()->currentMod);
  EXPECT_EQ(hero()->currentMod->id, 3);
  EXPECT_FALSE(hero()->defaultMod->node()->activeSelf());
  // The run sets Walk and Double on this animator, so it has to belong to the worn model, not to
  // the hidden default.
  EXPECT_EQ(run()->anm.get(), hero()->currentMod->anim.get());
  int shown = 0;
  for (auto& m : hero()->allMods) shown += m->node()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(RunnerTest, ACageLevelWithoutAMountMakesAFollower) {
  LaunchOnLevel(0);
  TapToStart();
  // The first freed dinosaur would normally be ridden; with no mounts to choose from it has to
  // follow instead.
  hero()->allRiders.clear();
  ObsControl* cage = Track<ObsControl>().front();
  cage->OnShot(1000);
  world().RunSeconds(0.6);
  EXPECT_FALSE(hero()->currentRider);
  EXPECT_EQ(DinosaurCtr::instance()->followList.size(), 1u);
  EXPECT_TRUE(hero()->goingRiderList.empty());
}

TEST_F(RunnerTest, TheHeroHasAModelForEveryShopSkinAndAMountForEveryCageLevel) {
  LaunchOnLevel(0);
  // Every skin the shop sells names a model the hero has.
  std::set<int> ids;
  for (auto& m : hero()->allMods) ids.insert(m->id);
  // The set drops duplicates, so equal sizes mean that no two models share an id.
  EXPECT_EQ(ids.size(), hero()->allMods.size());
  const auto catalog = content::LoadSkinCatalog();
  ASSERT_TRUE(catalog);
  for (const auto& skin : catalog->skins) EXPECT_TRUE(ids.count(skin.model)) << "skin " << skin.id;
  // A mount's place in the list equals its level, so a cage level can serve as the index. A
  // highest cage level of 4 therefore needs at least 5 mounts.
  for (size_t i = 0; i < hero()->allRiders.size(); ++i) EXPECT_EQ(hero()->allRiders[i]->level, static_cast<int>(i));
  int highestCage = 0;
  for (int index = 0; index < content::kLevelCount; ++index) {
    auto data = content::LoadLevelByIndex(content::ContentDir(), index, nullptr);
    ASSERT_TRUE(data);
    for (const auto* o : data->ObjectsOf(content::LevelObjectType::Cage)) highestCage = std::max(highestCage, o->level);
  }
  EXPECT_GT(static_cast<int>(hero()->allRiders.size()), highestCage);
}
