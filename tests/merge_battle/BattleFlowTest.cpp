// Whole battles on the first level's board, started by tapping the fight
// button: who wins, the coins the kills earn, the design and analytics events,
// and the half-second close and two-second result after the decision.
#include <gtest/gtest.h>

#include "BattleTestScene.h"
#include "engine/motion/TweenManager.h"
#include "foundation/LevelManager.h"
#include "foundation/ObjectPoolManager.h"
#include "merge/FireBall.h"
#include "arena/Arena.h"
#include "arena/ArenaLoading.h"

namespace {

struct BattleCase {
  const char* name;
  std::vector<std::string> own;      // templates on board cells 0, 1, ...
  std::vector<std::string> enemies;  // templates on line-up slots 0, 1, ...
  bool win;
  int coins;  // levelAllCoinNum after the battle: 2 x level + 4 per enemy killed
};

std::ostream& operator<<(std::ostream& os, const BattleCase& c) { return os << c.name; }

class ScriptedBattle : public BattleTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(ScriptedBattle, EndsOnceWithTheRightWinnerCoinsEventsAndTimeline) {
  const BattleCase& c = GetParam();
  ToBoard();
  for (size_t i = 0; i < c.own.size(); ++i) PlaceOwn(c.own[i], static_cast<int>(i));
  SetEnemies(c.enemies);
  world().Step();
  PressFight();

  // The decision, then the close 0.5 s later, then the result 2 s after that.
  ASSERT_TRUE(world().RunUntil([&] { return ctr()->battleOver; }, 120.0)) << "the battle never ended";
  const double decided = world().time().time;
  auto closed = [&] { return Count(DesignEvents(), "LevelBattleComplete0") > 0; };
  ASSERT_TRUE(world().RunUntil(closed, 5.0));
  const double closedAt = world().time().time;
  // The winners roar at the close (their clip ends well before the checks below).
  const std::string winners = c.win ? "Dinosaur" : "Enemy";
  int roaring = 0;
  for (Dinosaur* d : world().FindObjectsOfType<Dinosaur>())
    if (!d->isDied && d->node()->CompareTag(winners)) {
      EXPECT_TRUE(d->anim->GetCurrentAnimatorStateInfo().IsName("Roar")) << d->node()->name();
      ++roaring;
    }
  EXPECT_GT(roaring, 0) << "a side won";
  auto resulted = [&] { return FinishResults().size() > 0; };
  ASSERT_TRUE(world().RunUntil(resulted, 5.0));
  const double resultAt = world().time().time;
  EXPECT_NEAR(closedAt - decided, 0.5, 2.5 / 60.0);
  EXPECT_NEAR(resultAt - closedAt, 2.0, 2.5 / 60.0);
  world().RunSeconds(3.0);

  WinPanel* panel = WinPanel::instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->shownWins, c.win ? 1 : 0);
  EXPECT_EQ(panel->shownLosses, c.win ? 0 : 1);
  EXPECT_EQ(FinishResults(), std::vector<std::string>{c.win ? "Success" : "fail"});
  EXPECT_EQ(ctr()->BattleFailedCount, c.win ? 0 : 1);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, c.coins);
  EXPECT_EQ(Count(DesignEvents(), "LevelBattleComplete0"), 1);
  EXPECT_EQ(Count(DesignEvents(), "FirstFight"), 1) << "the first fight ever";
  EXPECT_EQ(Count(DesignEvents(), "BattleLevelStart0"), 0);
  EXPECT_EQ(Events("start_battle").size(), 1u);
  EXPECT_EQ(eng::Prefs::GetInt("FirstFight"), 1);
  EXPECT_FALSE(StartFight::instance()->button->activeSelf());
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Battle);

  // Every hit effect, explosion and damage number went back to its pool.
  for (auto& [label, pool] : ObjectPoolManager::Instance()->objectPoolDic) {
    if (!pool || label.Name == "Money") continue;
    int out = 0;
    for (auto& h : pool->spawnPoolList) out += h && h->activeInHierarchy();
    EXPECT_EQ(out, 0) << label.Name << " still handed out";
  }

  // The losers lie greyed.
  for (Dinosaur* d : world().FindObjectsOfType<Dinosaur>()) {
    if (d->isDied) {
      auto* body = d->node()->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
      EXPECT_EQ(body->sharedMaterial()->color(), Dinosaur::kDeadColor);
      // Its own copy: the template and the living keep their colour.
      auto* proto = eng::Resources::Load(d->node()->name().substr(0, d->node()->name().find(' ')))
                        ->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
      EXPECT_NE(proto->sharedMaterial()->color(), Dinosaur::kDeadColor);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Battles, ScriptedBattle,
    ::testing::Values(
        BattleCase{"OneAgainstOne", {"Dinosaur2"}, {"Dinosaur0"}, true, 4},
        BattleCase{"StrongArmyAgainstWeak", {"Dinosaur3", "Dinosaur3", "Dinosaur3"}, {"Dinosaur0", "Dinosaur1", "Dinosaur0"}, true, 4 + 6 + 4},
        BattleCase{"WeakAgainstStrong", {"Dinosaur0"}, {"Dinosaur3", "Dinosaur0"}, false, 0},
        BattleCase{"DragonsOnly", {"FlyDinosaur2", "FlyDinosaur2"}, {"Dinosaur0", "Dinosaur0"}, true, 8},
        BattleCase{"EmptyOwnSideLosesAtOnce", {}, {"Dinosaur0"}, false, 0},
        BattleCase{"NoEnemiesWinsAtOnce", {"Dinosaur0"}, {}, true, 0}),
    [](const ::testing::TestParamInfo<BattleCase>& i) { return std::string(i.param.name); });

// The last two units fall in the same frame: the first outcome stands.
TEST_F(BattleTest, BothSidesEmptyInOneFrameKeepTheFirstOutcome) {
  ToBoard();
  Dinosaur* own = PlaceOwn("Dinosaur0", 0);
  Dinosaur* enemy = SetEnemies({"Dinosaur0"}).front();
  world().Step();
  PressFight();
  world().Step();
  own->SetCurrentHp(0.0f);
  enemy->SetCurrentHp(-3.0f);
  world().RunSeconds(4.0);
  EXPECT_EQ(WinPanel::instance()->shownLosses, 1);
  EXPECT_EQ(WinPanel::instance()->shownWins, 0);
  EXPECT_EQ(FinishResults(), std::vector<std::string>{"fail"});
  EXPECT_EQ(Count(DesignEvents(), "LevelBattleComplete0"), 1);
  EXPECT_EQ(ctr()->BattleFailedCount, 1);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 4) << "the enemy still dropped its coins";
  EXPECT_EQ(ctr()->enemyCount(), 0);
  EXPECT_EQ(ctr()->selfCount(), 0);
  // A dead unit ignores further writes, a heal included.
  enemy->SetCurrentHp(50.0f);
  EXPECT_TRUE(enemy->isDied);
  EXPECT_EQ(ctr()->enemyCount(), 0);
}

// A later fight sends its level's start event, not the first-fight one; a loss
// raises the next own units' critical chance and a win resets the streak.
TEST_F(BattleTest, LaterFightsAndTheLossStreak) {
  beforeBoot = [](eng::World&) { eng::Prefs::SetInt("FirstFight", 1); };
  ToBoard();
  ctr()->BattleFailedCount = 3;
  Dinosaur* own = PlaceOwn("Dinosaur4", 0);
  SetEnemies({"Dinosaur0"});
  world().Step();
  EXPECT_FLOAT_EQ(own->criticalChance, 0.5f);
  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return ctr()->battleOver; }, 60.0));
  world().RunSeconds(3.0);
  EXPECT_EQ(Count(DesignEvents(), "BattleLevelStart0"), 1);
  EXPECT_EQ(Count(DesignEvents(), "FirstFight"), 0);
  EXPECT_EQ(ctr()->BattleFailedCount, 0);
}

// The settings menu stops game time: no blow lands, the look-at turns do not pile up.
TEST_F(BattleTest, PausedBattleLandsNoHitAndKeepsTweensBounded) {
  ToBoard();
  std::vector<Dinosaur*> own;
  for (int i = 0; i < 5; ++i) own.push_back(PlaceOwn("Dinosaur1", i));
  std::vector<Dinosaur*> enemies = SetEnemies({"Dinosaur1", "Dinosaur1", "Dinosaur1", "Dinosaur1", "Dinosaur1"});
  world().Step();
  PressFight();
  auto hurt = [&] {
    for (Dinosaur* d : enemies)
      if (d->currentHp() < d->MaxHp) return true;
    return false;
  };
  ASSERT_TRUE(world().RunUntil(hurt, 30.0)) << "the armies never met";
  Tap(Find("SettingsButton"));
  ASSERT_EQ(world().time().timeScale, 0.0f);
  std::vector<float> hp;
  for (Dinosaur* d : own) hp.push_back(d->currentHp());
  for (Dinosaur* d : enemies) hp.push_back(d->currentHp());
  const int tweensAtPause = eng::TweenManager::Of(world()).tweenCount();
  int most = 0;
  for (int f = 0; f < 300; ++f) {
    world().Step();
    most = std::max(most, eng::TweenManager::Of(world()).tweenCount());
  }
  size_t i = 0;
  for (Dinosaur* d : own) EXPECT_EQ(d->currentHp(), hp[i++]);
  for (Dinosaur* d : enemies) EXPECT_EQ(d->currentHp(), hp[i++]);
  EXPECT_LE(most, tweensAtPause + 10) << "tweens piled up while paused";
  EXPECT_FALSE(ctr()->battleOver);
}

// A unit destroyed mid-battle (trashed, a level change) leaves no dangling
// target: its attackers look for another one and fireballs at it fly on.
TEST_F(BattleTest, DestroyedTargetsAreForgotten) {
  ToBoard();
  Dinosaur* dragon = PlaceOwn("FlyDinosaur3", 0);
  std::vector<Dinosaur*> enemies = SetEnemies({"Dinosaur2", "Dinosaur2"});
  world().Step();
  PressFight();
  ASSERT_TRUE(world().RunUntil([&] { return dragon->target.get() != nullptr; }, 5.0));
  Dinosaur* first = dragon->target.get();
  world().Destroy(first->node());
  world().Step();
  EXPECT_EQ(dragon->target.get(), nullptr);
  ASSERT_TRUE(world().RunUntil([&] { return dragon->target.get() != nullptr; }, 2.0));
  EXPECT_NE(dragon->target.get(), first);
  // Fireballs in the air at the gone unit fly on and come back within 2 s.
  world().RunSeconds(2.2);
  for (FireBall* f : world().FindObjectsOfType<FireBall>()) EXPECT_NE(f->target.get(), nullptr);

  // A level change in the middle of the fight takes every unit with the old level.
  LevelManager::instance()->OnLevelChange(false);
  EXPECT_FALSE(ctr()->startFighting);
  world().RunSeconds(4.0);
  EXPECT_EQ(world().FindObjectsOfType<FireBall>().size(), 0u);
  for (Dinosaur* d : world().FindObjectsOfType<Dinosaur>()) EXPECT_EQ(d->target.get(), nullptr);
}

}  // namespace

namespace {

// The arena ends its battles here too; its opponent figure may have no animator.
class ArenaEnd : public BattleTest {
 protected:
  void TearDown() override { ArenaLoading::enemyAnim = nullptr; }
};

TEST_F(ArenaEnd, ALossWithoutAnOpponentAnimatorOpensTheArenaLossPanel) {
  ToBoard();
  Arena::Instance()->isArena = true;
  ArenaLoading::enemyAnim = nullptr;
  SetEnemies({"Dinosaur0"});
  world().Step();
  PressFight();  // no own units: lost at once
  world().RunSeconds(3.0);
  EXPECT_EQ(WinPanel::instance()->shownPvpLosses, 1);
  EXPECT_EQ(WinPanel::instance()->shownLosses, 0);
  EXPECT_EQ(ctr()->BattleFailedCount, 0) << "arena losses do not count towards the campaign streak";
  EXPECT_TRUE(FinishResults().empty());
}

TEST_F(ArenaEnd, AWinTellsTheOpponentFigureItLost) {
  ToBoard();
  Arena::Instance()->isArena = true;
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->AddState("Idle", eng::AnimationClip{"Idle", 1.0f, true, {}});
  controller->AddParameter("Fail", eng::AnimatorParameterType::Bool);
  controller->AddParameter("Success", eng::AnimatorParameterType::Bool);
  auto* figure = world().CreateNode("Opponent")->AddComponent<eng::Animator>();
  figure->SetController(controller);
  ArenaLoading::enemyAnim = figure;
  PlaceOwn("Dinosaur3", 0);
  SetEnemies({});
  world().Step();
  PressFight();
  world().Step();
  EXPECT_TRUE(ctr()->battleOver);
  EXPECT_TRUE(figure->GetBool("Fail"));
  EXPECT_FALSE(figure->GetBool("Success"));
}

}  // namespace
