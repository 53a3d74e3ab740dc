// Whole runs on the real level templates, driven by the start tap and a
// scripted drag: the road, the lane, the turn triggers, the road's end, the
// finish bookkeeping; death and revival; the reset for a new run.
#include "RunnerTest.h"
#include "runner/Rider.h"
#include "runner/TurnTrigger.h"

using namespace eng;

namespace {

// The index counts from zero, so the thirtieth level is 29.
struct RunCase {
  const char* name;
  int levelIndex;
};

class FullRun : public RunnerTest, public ::testing::WithParamInterface<RunCase> {};

}  // namespace

TEST_P(FullRun, ReachesTheBoardPassingTheTurnsInOrderInsideTheLane) {
  LaunchOnLevel(GetParam().levelIndex);
  IgnoreObstacles();
  const int battlesBefore = world().prefs().GetInt("startBattle", 0);
  std::vector<TurnTrigger*> turns = Track<TurnTrigger>();
  std::vector<bool> passed(turns.size(), false);
  std::vector<size_t> order;
  std::vector<float> yawAfterPass;

  TapToStart();
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  Camera* cam = hero()->mainCam.get();
  float widest = 0.0f;
  bool endTriggered = false;
  // A zigzag: hard right, hard left, rest; again and again until the road's end.
  int frame = 0;
  testkit::Touch finger = Finger();
  finger.Press(FreePoint());
  finger.FeedNext();  // the press and the first move come in one frame
  while (run()->ctl->isPlaying() && frame < 60 * 90) {
    const int phase = (frame / 40) % 3;
    finger.MoveBy({phase == 0 ? 9.0f : (phase == 1 ? -9.0f : 0.0f), 0.0f});
    finger.Step();
    ++frame;
    widest = std::max(widest, std::abs(hero()->node()->localPosition().x));
    if (GameSettings::GameProcess() == GameSettings::Merge) endTriggered = true;
    for (size_t i = 0; i < turns.size(); ++i) {
      if (passed[i]) continue;
      const Vec3 d = hero()->node()->position() - turns[i]->node()->position();
      if (std::abs(glm::dot(d, turns[i]->node()->forward())) < 0.3f) {
        passed[i] = true;
        order.push_back(i);
        world().RunFrames(36);  // the swing's 0.6 s
        frame += 36;
        yawAfterPass.push_back(cam->node()->localEulerAngles().y);
      }
    }
  }
  finger.Release();
  finger.Run();

  EXPECT_TRUE(endTriggered) << "the hero ran through the end trigger";
  EXPECT_FALSE(run()->ctl->isPlaying()) << "the road's end pauses the follower";
  EXPECT_NEAR(run()->ctl->position(), 1.0f, 1e-4f);
  EXPECT_LE(widest, hero()->widthLimit + Hero::kMaxStep + 1e-3f) << "steering stays in the lane";
  EXPECT_GT(widest, hero()->widthLimit - 0.3f) << "the zigzag reached the lane's edges";
  ASSERT_EQ(order.size(), turns.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i], i) << "turn triggers in road order";
    const float yaw = yawAfterPass[i] > 180.0f ? yawAfterPass[i] - 360.0f : yawAfterPass[i];
    EXPECT_NEAR(yaw, turns[i]->left ? -Hero::kTurnYaw : Hero::kTurnYaw, 1.0f) << "swing towards turn " << i;
  }

  // The flight to the board: 2 s, ending on the board camera point with a field of view of 75.
  world().RunSeconds(2.1);
  EXPECT_LT(glm::distance(cam->node()->position(), hero()->endCamPoint->position()), 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, Hero::kBoardFov, 1e-3f);
  EXPECT_TRUE(DinosaurCtr::instance()->startSelect);
  EXPECT_EQ(run()->battleNumber, battlesBefore + 1);
  EXPECT_EQ(world().prefs().GetInt("startBattle", 0), battlesBefore + 1);
  EXPECT_EQ(Events("finish_run").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, FullRun,
                         ::testing::Values(RunCase{"FirstLevel", 0}, RunCase{"LevelThirty", 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, StartTapStartsTheRunAndItsEventsOnlyTheFirstTapOnce) {
  LaunchOnLevel(0);
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  EXPECT_FALSE(run()->ctl->isPlaying());
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  EXPECT_TRUE(run()->ctl->isPlaying());
  EXPECT_FLOAT_EQ(run()->ctl->speed, TestCurvy::kRunSpeed);
  EXPECT_TRUE(hero()->weaponController->startShoot);
  EXPECT_TRUE(run()->anm->GetBool("Walk"));
  EXPECT_EQ(world().prefs().GetInt("FirstTapToStart", 0), 1);

  // Back to the start: the follower on the first road at 0, paused; the start panel takes a tap again.
  run()->ReStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  EXPECT_FALSE(run()->ctl->isPlaying());
  EXPECT_EQ(run()->ctl->position(), 0.0f);
  EXPECT_FALSE(hero()->weaponController->startShoot);
  // The start panel refuses taps for half a second after a panel closes, so an earlier tap would
  // be lost.
  world().RunSeconds(0.6);
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);

  std::vector<std::string> starts, firsts;
  for (const std::string& e : DesignEvents()) {
    if (e == "FirstTapToStart") firsts.push_back(e);
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix.
    if (e.rfind("RunnerLevelStart_", 0) == 0) starts.push_back(e);
  }
  // Two starts give two level events but a single first-tap event, since the stored flag is
  // already 1 at the second tap.
  EXPECT_EQ(firsts.size(), 1u);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], "RunnerLevelStart_0");
}

TEST_F(RunnerTest, ReStartAfterAnAdvancePointsAtTheNewRoad) {
  LaunchOnLevel(0);
  TapToStart();
  // The hero has to be some way down the old road, or the position of 0 checked below would prove
  // nothing.
  world().RunSeconds(2.0);
  LevelManager::instance()->NextLevel();
  run()->ReStart();
  ASSERT_FALSE(run()->lines.empty());
  // The advance replaces the level, so the follower has to take its spline from the new one and
  // not keep the old road.
  EXPECT_EQ(run()->ctl->spline(), content::LevelRoadSplines(*level()).front());
  EXPECT_EQ(run()->ctl->position(), 0.0f);
  EXPECT_FALSE(run()->ctl->isPlaying());
}

TEST_F(RunnerTest, DeathIgnoresSecondContactsAndRevivalGivesOneSecond) {
  LaunchOnLevel(0);
  TapToStart();
  world().RunSeconds(2.0);
  const float before = run()->ctl->position();
  run()->Die();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Die);
  EXPECT_TRUE(run()->die);
  EXPECT_FALSE(run()->ctl->isPlaying());
  EXPECT_FALSE(hero()->weaponController->startShoot);
  run()->Die();  // a second contact while dead
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Die);

  run()->Resurrect();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  // The revival puts the hero a little back along the road from where it died, so the position is
  // lower than before.
  EXPECT_NEAR(run()->ctl->position(), before - TestCurvy::kReviveStepBack, 1e-5f);
  world().RunSeconds(0.5);
  run()->Die();  // within a second of the revival
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  EXPECT_FALSE(run()->die);
  // Together with the half second above this makes 1.1 s since the revival, just past the
  // protected second, so the next contact kills again.
  world().RunSeconds(0.6);
  run()->Die();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Die);
}

TEST_F(RunnerTest, DeathDuringAMountSwapShowsTheNewMountOnlyAtTheRevival) {
  LaunchOnLevel(0);
  TapToStart();
  // The first cage (level 0) lies straight ahead: the freed dinosaur moves onto the hero.
  ObsControl* cage = Track<ObsControl>().front();
  ASSERT_TRUE(world().RunUntil([&] { return cage->die; }, 10.0));
  ASSERT_EQ(hero()->goingRiderList.size(), 1u);
  // The handle is copied out before the list is emptied. It turns false once the node is
  // destroyed, which a raw pointer could not show.
  Handle<Node> freed = hero()->goingRiderList.front();
  // Dying right after the cage breaks catches the dinosaur on its way, before the mount is shown.
  run()->Die();
  world().RunSeconds(1.0);
  ASSERT_TRUE(hero()->currentRider) << "the new mount is chosen at once";
  EXPECT_FALSE(hero()->currentRider->node()->activeSelf()) << "but not shown while dead";
  EXPECT_TRUE(freed) << "the freed model waits on the hero";
  run()->Resurrect();
  // One frame lets the removal of the freed model take effect before the handle is checked.
  world().Step();
  EXPECT_FALSE(freed) << "the revival removes it";
  EXPECT_TRUE(hero()->goingRiderList.empty());
  EXPECT_TRUE(hero()->currentRider->node()->activeSelf()) << "and shows the mount";
  // The hero had no mount before this one, so the swap leaves nothing behind to follow.
  EXPECT_TRUE(DinosaurCtr::instance()->followList.empty()) << "no old mount steps down";
  EXPECT_EQ(DinosaurCtr::instance()->allRunGetDinosaur.size(), 1u) << "the freed dinosaur stays counted";
}
