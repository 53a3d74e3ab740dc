// Battle units on the first level's board: statistics, critical chance,
// reach, targeting, fireballs, coin drops, damage numbers, revival and the
// runner model, and spawns that the pools refuse.
#include <cmath>

#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "engine/render/Particles.h"
#include "foundation/ObjectPoolManager.h"
#include "merge/FireBall.h"
#include "merge/Money.h"

namespace {

struct StatCase {
  const char* resource;
  float hp;
  float damage;
  int money;
};

std::ostream& operator<<(std::ostream& os, const StatCase& c) { return os << c.resource; }

class UnitStats : public BattleTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(UnitStats, FollowTheLevelAndKind) {
  const StatCase& c = GetParam();
  ToBoard();
  Dinosaur* proto = eng::Resources::Load<Dinosaur>(c.resource);
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->GetHp(), c.hp);
  EXPECT_EQ(proto->GetAttack(), c.damage);
  Dinosaur* d = PlaceOwn(c.resource, 0);
  EXPECT_EQ(d->MaxHp, c.hp);
  EXPECT_EQ(d->currentHp(), c.hp);
  EXPECT_EQ(d->Damage, c.damage);
  EXPECT_EQ(d->money, c.money);
  EXPECT_EQ(d->attackInterval, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Examples, UnitStats,
                         ::testing::Values(StatCase{"Dinosaur0", 10.0f, 2.0f, 1}, StatCase{"Dinosaur4", 250.0f, 50.0f, 5},
                                           StatCase{"FlyDinosaur0", 10.0f, 2.0f, 1}, StatCase{"FlyDinosaur4", 250.0f, 70.0f, 5},
                                           StatCase{"Dinosaur19", 4000.0f, 800.0f, 20},
                                           StatCase{"FlyDinosaur14", 2250.0f, 660.0f, 15}),
                         [](const ::testing::TestParamInfo<StatCase>& i) { return std::string(i.param.resource); });

TEST_F(BattleTest, CriticalChanceGrowsWithTheLossStreakInSinglePrecision) {
  struct Case {
    int losses;
    float expected;
  };
  for (const Case& c : {Case{0, 0.2f}, Case{1, 0.3f}, Case{8, 1.0f}}) {
    SCOPED_TRACE(c.losses);
    ToBoard();
    ctr()->BattleFailedCount = c.losses;
    Dinosaur* own = PlaceOwn("Dinosaur1", 0);
    Dinosaur* enemy = SetEnemies({"Dinosaur1"}).front();
    world().Step();
    EXPECT_EQ(own->criticalChance, 0.2f + 0.1f * static_cast<float>(c.losses));
    EXPECT_EQ(own->criticalChance, c.expected);
    EXPECT_EQ(enemy->criticalChance, 0.2f) << "enemies keep the template's chance";
  }
}

// Units placed by hand around the enemy holder: a fight with full control of distances.
class Positioned : public BattleTest {
 protected:
  eng::Vec3 base;
  void SetUpBoard() {
    ToBoard();
    base = EnemyHolder()->position();
  }
  // At (x, the holder's height, z) in the world: round numbers keep distances exact.
  void Put(Dinosaur* d, eng::Vec3 offset) { d->node()->SetPosition({offset.x, base.y, offset.z}); }
};

TEST_F(Positioned, GroundUnitsStrikeBelowOneAndAHalfAndWalkFromThere) {
  for (float gap : {1.5f, 1.49f}) {
    SCOPED_TRACE(gap);
    SetUpBoard();
    Dinosaur* own = PlaceOwn("Dinosaur2", 0);
    Dinosaur* enemy = SetEnemies({"Dinosaur2"}).front();
    Put(own, {gap, 0.0f, 0.0f});
    Put(enemy, {0.0f, 0.0f, 0.0f});
    world().Step();
    PressFight();
    ASSERT_TRUE(world().RunUntil([&] { return own->target.get() == enemy; }, 1.0));
    world().Step();  // the frame after the target is found
    if (gap >= 1.5f) {
      EXPECT_EQ(own->speed, Dinosaur::kWalkSpeed);
    } else {
      EXPECT_EQ(own->speed, 0.0f);
      EXPECT_NE(own->GetCurrentClipInfo().find("Attack"), std::string::npos) << own->GetCurrentClipInfo();
    }
  }
}

TEST_F(Positioned, TheNearestLivingEnemyIsTargetedAndTiesGoToTheFirstMet) {
  SetUpBoard();
  Dinosaur* own = PlaceOwn("Dinosaur2", 0);
  std::vector<Dinosaur*> e = SetEnemies({"Dinosaur0", "Dinosaur0", "Dinosaur0"});
  Put(own, {0.0f, 0.0f, 0.0f});
  Put(e[0], {3.0f, 0.0f, 0.0f});
  Put(e[1], {0.0f, 0.0f, -3.0f});  // as near as e[0], met later
  Put(e[2], {0.0f, 0.0f, 2.9f});
  e[2]->SetCurrentHp(0.0f);        // the nearest is dead
  EXPECT_EQ(DinosaurCtr::FindNearlyEnemy(own->node(), "Enemy"), e[0]);
  EXPECT_EQ(DinosaurCtr::FindNearlyEnemy(own->node(), "NoSuchTag"), nullptr);  // the runner's "Follow" models are units too
  EXPECT_EQ(DinosaurCtr::FindNearlyEnemy(e[0]->node(), "Dinosaur"), own);
}

TEST_F(Positioned, BigFireballsHurtEveryVictimWithinItsRadius) {
  SetUpBoard();
  Dinosaur* dragon = PlaceOwn("FlyDinosaur2", 0);
  std::vector<Dinosaur*> e = SetEnemies({"Dinosaur4", "Dinosaur4", "Dinosaur4"});
  Put(dragon, {5.0f, 0.0f, 0.0f});
  Put(e[0], {0.0f, 0.0f, 0.0f});
  Put(e[1], {-0.3f, 0.0f, 0.4f});  // beside the target
  Put(e[2], {-3.0f, 0.0f, 0.0f});  // far behind
  for (Dinosaur* d : e) d->attackInterval = 1e9f;  // the enemies stand and take it
  world().Step();
  dragon->criticalChance = 1.0f;  // every shot is a big one
  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return e[0]->currentHp() < e[0]->MaxHp; }, 10.0));
  const float hit = 1.25f * 2.0f * dragon->Damage;
  EXPECT_EQ(e[0]->currentHp(), e[0]->MaxHp - hit);
  EXPECT_EQ(e[1]->currentHp(), e[1]->MaxHp - hit);
  EXPECT_EQ(e[2]->currentHp(), e[2]->MaxHp);
  EXPECT_EQ(dragon->currentHp(), dragon->MaxHp) << "a player's shot never hurts the player's side";
  EXPECT_EQ(ctr()->allSelfDamage, 2.0f * dragon->Damage) << "counted at launch";
}

TEST_F(Positioned, FireballsAtAFallenTarget) {
  struct Case {
    const char* name;
    float chance;  // 0: normal balls, 1: big ones
    bool neighbourHurt;
  };
  for (const Case& c : {Case{"normal", 0.0f, false}, Case{"big", 1.0f, true}}) {
    SCOPED_TRACE(c.name);
    SetUpBoard();
    Dinosaur* dragon = PlaceOwn("FlyDinosaur2", 0);
    std::vector<Dinosaur*> e = SetEnemies({"Dinosaur4", "Dinosaur4"});
    Put(dragon, {8.0f, 0.0f, 0.0f});
    Put(e[0], {0.0f, 0.0f, 0.0f});
    Put(e[1], {0.0f, 0.0f, 0.5f});  // beside the target, a little farther from the dragon
    for (Dinosaur* d : e) {
      d->attackInterval = 1e9f;
      d->anim->SetEnabled(false);  // they stand still
    }
    world().Step();
    dragon->criticalChance = c.chance;
    PressFight();
    auto ball = [&]() -> FireBall* {
      for (FireBall* f : world().FindObjectsOfType<FireBall>())
        if (f->target.get() == e[0]) return f;
      return nullptr;
    };
    auto flying = [&] { return ball() != nullptr; };
    // The target falls just before the ball reaches it.
    ASSERT_TRUE(world().RunUntil(
        [&] { return ball() && glm::distance(ball()->node()->position(), e[0]->node()->position()) < 1.1f; }, 5.0));
    e[0]->SetCurrentHp(0.0f);
    ASSERT_TRUE(world().RunUntil([&] { return !flying(); }, 1.0));
    EXPECT_EQ(e[1]->currentHp() < e[1]->MaxHp, c.neighbourHurt);
    if (c.neighbourHurt) {
      EXPECT_EQ(e[1]->currentHp(), e[1]->MaxHp - 2.0f * dragon->Damage) << "1 x its damage";
    }
  }
}

TEST_F(BattleTest, EnemiesDropTheirCoinsAndOwnUnitsNone) {
  ToBoard();
  Dinosaur* own = PlaceOwn("Dinosaur1", 0);
  Dinosaur* enemy = SetEnemies({"Dinosaur3"}).front();
  world().Step();
  PressFight();
  own->SetCurrentHp(0.0f);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 0);
  enemy->SetCurrentHp(0.0f);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 10);
  int coins = 0;
  for (auto* m : world().FindObjectsOfType<Money>()) coins += m->node()->activeInHierarchy();
  EXPECT_EQ(coins, 4);
  world().RunSeconds(1.0);
  for (auto* m : world().FindObjectsOfType<Money>()) EXPECT_EQ(m->node()->localScale(), eng::Vec3(2.0f));
  // They land on the board's ground and lie still there.
  world().RunSeconds(3.0);
  const float ground = EnemyHolder()->position().y;
  for (auto* m : world().FindObjectsOfType<Money>()) {
    EXPECT_GT(m->node()->position().y, ground - 0.3f);
    EXPECT_LT(m->node()->position().y, ground + 0.5f);
    EXPECT_TRUE(m->rb->isKinematic) << "a coin at rest is no longer simulated";
  }
}

// Where a unit falls, own or enemy, a puff of dust goes up, and the puff goes back to its pool once faded.
TEST_F(BattleTest, AFallenUnitGoesUpInAPuffThatGoesBackToItsPool) {
  ToBoard();
  Dinosaur* own = PlaceOwn("Dinosaur1", 0);
  Dinosaur* enemy = SetEnemies({"Dinosaur3"}).front();
  world().Step();
  PressFight();
  auto puffs = [&] {
    std::vector<eng::ParticleSystem*> out;
    for (auto* ps : world().FindObjectsOfType<eng::ParticleSystem>())
      if (ps->node()->name().find("DeathPuff") != std::string::npos && ps->node()->activeInHierarchy()) out.push_back(ps);
    return out;
  };
  ASSERT_TRUE(puffs().empty());
  size_t expected = 0;
  for (Dinosaur* unit : {own, enemy}) {
    unit->SetCurrentHp(0.0f);
    ++expected;
    const auto shown = puffs();
    ASSERT_EQ(shown.size(), expected);
    const eng::ParticleSystem* puff = shown.back();
    for (auto* ps : shown)
      if (glm::distance(glm::vec2(ps->node()->position().x, ps->node()->position().z),
                        glm::vec2(unit->node()->position().x, unit->node()->position().z)) < 1e-3f)
        puff = ps;
    EXPECT_NEAR(puff->node()->position().x, unit->node()->position().x, 1e-3f);
    EXPECT_NEAR(puff->node()->position().z, unit->node()->position().z, 1e-3f);
    EXPECT_TRUE(puff->isPlaying());
  }
  world().RunSeconds(2.0);
  EXPECT_TRUE(puffs().empty()) << "faded puffs go back to their pool";
}

// A full pool hands out nothing: the blow, the death and the tally still happen.
TEST_F(BattleTest, RefusedSpawnsAreSkipped) {
  ToBoard();
  PlaceOwn("Dinosaur4", 0);
  PlaceOwn("FlyDinosaur4", 1);
  SetEnemies({"Dinosaur1", "Dinosaur1"});
  world().Step();
  // Every pool the battle uses is made and then closed.
  for (const char* path : {"Money", "DamageCanvas"}) {
    eng::Node* n = ObjectPoolManager::Instance()->Spawn(path, eng::Vec3(0.0f), eng::Quat(1, 0, 0, 0), 0.0f);
    ObjectPoolManager::Instance()->DeSpawn(n);
  }
  for (auto& [label, pool] : ObjectPoolManager::Instance()->objectPoolDic)
    if (pool) pool->maxQuantity = 0;
  ctr()->attackEffect = nullptr;
  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return ctr()->battleOver; }, 60.0));
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 2 * (2 * 1 + 4));
}

TEST_F(BattleTest, DamageNumbersShowTheShortestDecimalAndGoBack) {
  struct Case {
    float damage;
    bool critical;
    const char* text;
  };
  ToBoard();
  Dinosaur* d = PlaceOwn("Dinosaur1", 0);
  world().Step();
  for (const Case& c : {Case{50.0f, false, "-50"}, Case{7.5f, true, "-7.5"}, Case{0.25f, false, "-0.25"}}) {
    SCOPED_TRACE(c.text);
    d->InsDamageText(c.damage, c.critical);
    eng::Node* canvas = nullptr;
    for (eng::Text* t : world().FindObjectsOfType<eng::Text>())
      if (t->text() == c.text) canvas = t->node()->parent();
    ASSERT_NE(canvas, nullptr);
    eng::Text* text = canvas->child(0)->GetComponent<eng::Text>();
    EXPECT_EQ(text->color(), c.critical ? Dinosaur::kCriticalDamageColor : Dinosaur::kDamageColor);
    EXPECT_EQ(canvas->child(0)->localScale(), eng::Vec3(c.critical ? 1.2f : 1.0f));
    const float y = canvas->position().y;
    world().RunSeconds(0.6);
    EXPECT_GT(canvas->position().y, y);
    EXPECT_LE(text->color().a, 0.3f);
    world().RunSeconds(0.5);
    EXPECT_FALSE(canvas->activeInHierarchy()) << "back in its pool after 1 s";
  }
}

TEST_F(BattleTest, ResurrectBringsAFallenUnitBackInPlace) {
  ToBoard();
  Dinosaur* own = PlaceOwn("Dinosaur2", 0);
  SetEnemies({"Dinosaur4"});
  world().Step();
  const eng::Vec3 at = own->node()->localPosition();
  const eng::Color colour = own->node()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)->sharedMaterial()->color();
  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return own->isDied; }, 60.0));
  own->Resurrect();
  EXPECT_FALSE(own->isDied);
  EXPECT_EQ(own->currentHp(), own->MaxHp);
  EXPECT_EQ(own->node()->localPosition(), at);
  EXPECT_EQ(own->node()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)->sharedMaterial()->color(), colour);
  EXPECT_EQ(own->target.get(), nullptr);
  EXPECT_TRUE(own->lifeBar->node()->parent()->activeSelf());
  EXPECT_EQ(ctr()->selfCount(), 0) << "the counts wait for the next fight";
}

// A unit that falls in battle lies grey from head to tail: every mesh of its
// model (body, horns, eyes, wings) loses its colour, the templates keep
// theirs, and a revival gives each mesh its own colour back.
struct GreyCase {
  const char* own;
  bool winged;
};

std::ostream& operator<<(std::ostream& os, const GreyCase& c) { return os << c.own; }

class FallenGrey : public BattleTest, public ::testing::WithParamInterface<GreyCase> {};

TEST_P(FallenGrey, EveryMeshOfAFallenUnitIsGreyUntilItIsRevived) {
  const GreyCase& c = GetParam();
  ToBoard();
  Dinosaur* own = PlaceOwn(c.own, 0);
  SetEnemies({"Dinosaur4"});
  world().Step();
  eng::Node* model = own->node()->Find("Model");
  ASSERT_NE(model, nullptr);
  struct Part {
    eng::Renderer* renderer;
    std::string path;
    eng::Color colour;
  };
  std::vector<Part> parts;
  bool wings = false;
  for (eng::Renderer* r : model->GetComponentsInChildren<eng::Renderer>(true)) {
    std::string path = r->node()->name();
    for (eng::Node* up = r->node()->parent(); up && up != model; up = up->parent()) path = up->name() + "/" + path;
    wings = wings || path.rfind("Wing", 0) == 0;
    parts.push_back({r, path, r->sharedMaterial()->color()});
  }
  ASSERT_GT(parts.size(), 2u) << "a model of several colours";
  ASSERT_EQ(wings, c.winged);
  auto grey = [](const eng::Color& k) { return std::abs(k.r - k.g) < 1e-4f && std::abs(k.g - k.b) < 1e-4f; };
  int coloured = 0;
  for (const Part& p : parts) coloured += !grey(p.colour);
  ASSERT_GT(coloured, 1) << "the living unit shows its colours";

  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return own->isDied; }, 60.0)) << "the stronger enemy wins";
  for (const Part& p : parts) {
    const eng::Color k = p.renderer->sharedMaterial()->color();
    EXPECT_TRUE(grey(k)) << p.path << " keeps its colour on a fallen unit";
    EXPECT_EQ(k.a, p.colour.a) << p.path;
  }
  EXPECT_EQ(own->node()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true)->sharedMaterial()->color(),
            Dinosaur::kDeadColor);
  // The template (and so every other unit of the kind) keeps its colours.
  eng::Node* proto = eng::Resources::Load(c.own)->Find("Model");
  ASSERT_NE(proto, nullptr);
  const auto protoParts = proto->GetComponentsInChildren<eng::Renderer>(true);
  ASSERT_EQ(protoParts.size(), parts.size());
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(protoParts[i]->sharedMaterial()->color(), parts[i].colour) << parts[i].path;

  own->Resurrect();
  for (const Part& p : parts) EXPECT_EQ(p.renderer->sharedMaterial()->color(), p.colour) << p.path;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FallenGrey,
                         ::testing::Values(GreyCase{"Dinosaur2", false}, GreyCase{"FlyDinosaur1", true}),
                         [](const ::testing::TestParamInfo<GreyCase>& i) { return std::string(i.param.own); });

TEST_F(BattleTest, ARunnerModelLeavesTheBattle) {
  ToBoard();
  Dinosaur* d = PlaceOwn("Dinosaur2", 0);
  world().Step();
  eng::Node* n = d->node();
  d->ChangeToFollow();
  world().Step();
  EXPECT_EQ(n->tag(), "Follow");
  EXPECT_EQ(n->GetComponent<Dinosaur>(), nullptr);
  EXPECT_EQ(n->GetComponent<eng::Collider>(), nullptr);
  EXPECT_FALSE(n->Find("LifeBarHolder")->activeSelf());
}

}  // namespace

namespace {

TEST_F(Positioned, CriticalStrikesHitTwiceAsHardWithABiggerEffect) {
  struct Case {
    const char* name;
    float chance;
    float factor;       // of Damage
    float effectScale;  // the hit effect's
  };
  for (const Case& c : {Case{"normal", 0.0f, 1.0f, 1.0f}, Case{"critical", 1.0f, 2.0f, 1.5f}}) {
    SCOPED_TRACE(c.name);
    SetUpBoard();
    Dinosaur* own = PlaceOwn("Dinosaur2", 0);
    Dinosaur* enemy = SetEnemies({"Dinosaur4"}).front();
    Put(own, {1.0f, 0.0f, 0.0f});
    Put(enemy, {0.0f, 0.0f, 0.0f});
    enemy->attackInterval = 1e9f;
    world().Step();
    own->criticalChance = c.chance;
    PressFight();
    ASSERT_TRUE(world().RunUntil([&] { return enemy->currentHp() < enemy->MaxHp; }, 5.0));
    EXPECT_EQ(enemy->currentHp(), enemy->MaxHp - c.factor * own->Damage);
    eng::Node* fx = nullptr;
    for (eng::ParticleSystem* p : world().FindObjectsOfType<eng::ParticleSystem>())
      if (p->node()->name().rfind("AttackEffect", 0) == 0) fx = p->node();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->localScale(), eng::Vec3(c.effectScale));
  }
}

}  // namespace
