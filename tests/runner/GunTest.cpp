// The gun on the real first level: the stored upgrade levels, the hits a cage
// takes to break, and the gates (each type, good and bad) run through with
// the pointer.
#include <cmath>

#include "RunnerTest.h"
#include "engine/physics/Collider.h"
#include "runner/Bullet.h"

using namespace eng;

namespace {

struct LevelsCase {
  const char* name;
  int rateLevel;   // stored "BaseRateLevel"
  int damageLevel; // stored "BaseDamageLevel"
  float attackRate;  // seconds the gun waits between shots
  int hitDamage;     // hit points a hit takes
};

class GunLevels : public RunnerTest, public ::testing::WithParamInterface<LevelsCase> {};

}  // namespace

// The first cage of the first level (30 hit points) lies straight ahead of the start.
TEST_P(GunLevels, SetTheIntervalAndTheHitsThatBreakACage) {
  const LevelsCase c = GetParam();
  beforeBoot = [c](World& w) {
    w.prefs().SetInt("BaseRateLevel", c.rateLevel);
    w.prefs().SetInt("BaseDamageLevel", c.damageLevel);
  };
  LaunchOnLevel(0);
  TapToStart();
  EXPECT_FLOAT_EQ(gun()->attackRate, c.attackRate);

  ObsControl* cage = Track<ObsControl>().front();
  const int full = cage->hp;
  std::vector<int> drops;
  int last = full;
  ASSERT_TRUE(world().RunUntil([&] {
    if (cage->hp != last) {
      drops.push_back(last - cage->hp);
      last = cage->hp;
    }
    return cage->die;
  }, 10.0));
  const int hits = (full + c.hitDamage - 1) / c.hitDamage;
  ASSERT_EQ(static_cast<int>(drops.size()), hits);
  for (int i = 0; i + 1 < hits; ++i) EXPECT_EQ(drops[static_cast<size_t>(i)], c.hitDamage) << "hit " << i;
  EXPECT_EQ(cage->hp, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrades, GunLevels,
    ::testing::Values(LevelsCase{"Base", 0, 0, 0.4f, 10}, LevelsCase{"DamageFive", 3, 5, 0.37f, 20},
                      LevelsCase{"DamageTen", 10, 10, 0.3f, 30},
                      LevelsCase{"RateThirtyNine", 39, 0, 0.4f - 0.39f, 10},
                      LevelsCase{"RateFortyOne", 41, 1, 0.01f, 12},
                      LevelsCase{"NegativeStoredLevelsReadAsZero", -7, -4, 0.4f, 10},
                      LevelsCase{"HugeStoredLevelsAreCapped", 2000000000, 2000000000, 0.01f, 2 * Weapon::kMaxUpgradeLevel + 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, TheDamageUpgradeTemplateValueIsNotWhatAHitDeals) {
  beforeBoot = [](World& w) { w.prefs().SetInt("BaseDamageLevel", 5); };
  LaunchOnLevel(0);
  TapToStart();
  EXPECT_FLOAT_EQ(gun()->bulletPrefab->damage, 19.0f) << "the template carries d + 4 (d div 5) + 10";
  EXPECT_EQ(Weapon::HitDamage(5), 20) << "a hit deals 2 d + 10";
}

namespace {

struct GateCase {
  const char* name;
  Buff::Type type;
  bool isDebuff;
  float rate;       // attackRate after the gate
  float life;       // attackDistance after the gate
  Weapon::WeaponType pattern;
  const char* prop;  // the run_choice event's prop type
};

class Gates : public RunnerTest, public ::testing::WithParamInterface<GateCase> {};

}  // namespace

// The first level's gate pair stands 30 units down the road at lateral -1 and +1;
// the hero is steered onto the left one, both set to the case's gate.
TEST_P(Gates, ChangeTheGunWhenTheHeroRunsThrough) {
  const GateCase c = GetParam();
  LaunchOnLevel(0);
  for (const char* name : {"Gate1", "Gate2"}) {
    Buff* g = TrackObject(name)->GetComponent<Buff>();
    g->BuffType = c.type;
    g->isDebuff = c.isDebuff;
  }
  TapToStart();
  RunToZ(20.0f);
  Drag(-6.0f, 20, 30);
  EXPECT_NEAR(hero()->node()->localPosition().x, -1.0f, 0.5f);
  const size_t before = Events("run_choice").size();
  RunToZ(31.0f);
  world().RunSeconds(0.3);

  EXPECT_NEAR(gun()->attackRate, c.rate, 1e-5f);
  EXPECT_NEAR(gun()->attackDistance, c.life, 1e-5f);
  EXPECT_EQ(gun()->type, c.pattern);
  EXPECT_EQ(run()->anm->GetBool("Double"), c.type == Buff::Type::Double);
  auto events = Events("run_choice");
  ASSERT_EQ(events.size(), before + 1) << "one gate, one report";
  EXPECT_EQ(events.back().dump().find(c.prop) != std::string::npos, true) << events.back().dump();
  EXPECT_LT(TrackObject("Gate1")->localScale().x, 1e-3f) << "the gate shrinks away";
}

INSTANTIATE_TEST_SUITE_P(
    EachType, Gates,
    ::testing::Values(
        GateCase{"FireRateBuff", Buff::Type::FireRate, false, 0.35f, 0.3f, Weapon::WeaponType::gun, "FireRate"},
        GateCase{"FireRateDebuff", Buff::Type::FireRate, true, 0.45f, 0.3f, Weapon::WeaponType::gun, "FireRate"},
        GateCase{"FireDistanceBuff", Buff::Type::FireDistance, false, 0.4f, 0.4f, Weapon::WeaponType::gun, "FireDistance"},
        GateCase{"FireDistanceDebuff", Buff::Type::FireDistance, true, 0.4f, 0.2f, Weapon::WeaponType::gun, "FireDistance"},
        GateCase{"DualShotBuff", Buff::Type::DualShot, false, 0.4f, 0.3f, Weapon::WeaponType::dualGun, "dualGun"},
        GateCase{"DualShotDebuff", Buff::Type::DualShot, true, 0.4f, 0.3f, Weapon::WeaponType::dualGun, "dualGun"},
        GateCase{"DoubleBuff", Buff::Type::Double, false, 0.4f, 0.3f, Weapon::WeaponType::doubleGun, "doubleGun"},
        GateCase{"DoubleDebuff", Buff::Type::Double, true, 0.4f, 0.3f, Weapon::WeaponType::doubleGun, "doubleGun"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, GateLimitsAndPatternStepsOnTheRunningGun) {
  LaunchOnLevel(0);
  TapToStart();
  WeaponController* wc = hero()->weaponController.get();
  Weapon* w = gun();
  // A rate buff at 0.05 s or less lands on 0.01, never 0 or below.
  w->attackRate = 0.05f;
  wc->BuffWeapon(Buff::Type::FireRate, false);
  EXPECT_FLOAT_EQ(w->attackRate, 0.01f);
  // A distance debuff at 0.1 s leaves 0.1.
  w->attackDistance = 0.1f;
  wc->BuffWeapon(Buff::Type::FireDistance, true);
  EXPECT_FLOAT_EQ(w->attackDistance, 0.1f);
  // Either order of the two pattern gates ends in the double dual gun; a further one reports nothing.
  for (bool dualFirst : {true, false}) {
    w->Init();
    wc->BuffWeapon(dualFirst ? Buff::Type::DualShot : Buff::Type::Double, false);
    wc->BuffWeapon(dualFirst ? Buff::Type::Double : Buff::Type::DualShot, false);
    EXPECT_EQ(w->type, Weapon::WeaponType::doubleDualGun);
    const size_t events = Events("run_choice").size();
    wc->BuffWeapon(Buff::Type::DualShot, false);
    EXPECT_EQ(Events("run_choice").size(), events);
  }
}

TEST_F(RunnerTest, BulletsPassPlainObstaclesToReachTheCagesBehindThem) {
  LaunchOnLevel(0);
  ObsControl* cage = Track<ObsControl>().front();
  // A plain obstacle dropped between the hero and the first cage.
  Node* wall = TrackObject("Cage1")->parent()->CreateChild("Wall");
  wall->SetLayer(content::kObstacleLayer);
  wall->SetPosition(cage->node()->position() - Vec3(0.0f, 0.0f, 3.0f));
  wall->AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 0.5f});
  TapToStart();
  EXPECT_TRUE(world().RunUntil([&] { return cage->die; }, 10.0));
}
