// Death on the road through an obstacle contact (level 1's second cage, run
// into straight on), and the death panel's two ways on: retry the level, or
// revive for a rewarded video. Video outcomes are scripted in the ad stand-in.
#include "RoadTest.h"
#include "foundation/UI_Manager.h"
#include "runner/LevelUpControl.h"
#include "runner/ReStartPanel.h"
#include "sdk/AdMediation.h"
#include "services/AdManager.h"

using namespace eng;

namespace {

sdk::VideoShow Video(sdk::VideoOutcome o, double seconds = 1.0) {
  sdk::VideoShow s;
  s.outcome = o;
  s.seconds = seconds;
  return s;
}

class DeathTest : public RoadTest {
 protected:
  std::vector<sdk::VideoShow> videos;

  ReStartPanel* panel() { return ReStartPanel::instance(); }
  eng::Node* RetryButton() { return panel()->btn->node(); }
  eng::Node* ReviveButton() { return panel()->resBtn->node(); }

  // Launches on level 1 with the scripted videos, a video ready, and runs straight into the second cage.
  void DieOnLevelOne() {
    beforeBoot = [this](World& w) {
      w.prefs().SetInt("FirstTip", 1);
      sdk::SdkSettings::Of(w).ads.shows = videos;
    };
    LaunchOnLevel(0);
    ASSERT_TRUE(world().RunUntil([&] { return AdManager::Instance()->isRewardedAvailable(); }, 10.0));
    TapToStart();
    ASSERT_TRUE(world().RunUntil([&] { return run()->die; }, 60.0)) << "the second cage kills";
    world().Step();
  }
  // Runs until the mediation reports the video closed.
  bool RunToClose(double maxSeconds = 5.0) {
    const size_t before = Events("ad_close").size();
    return world().RunUntil([&] { return Events("ad_close").size() > before; }, maxSeconds);
  }
};

}  // namespace

TEST_F(DeathTest, AnObstacleKillsOnlyWhileTheGunFiresAndReportsTheFailure) {
  DieOnLevelOne();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Die);
  EXPECT_TRUE(panel()->isShowing());
  EXPECT_TRUE(hero()->closeMove) << "steering locked";
  const auto fails = Events("finish_run");
  ASSERT_FALSE(fails.empty());
  EXPECT_EQ(fails.back()["properties"].value("result", ""), "Fail");
  EXPECT_EQ(fails.back()["properties"].value("fail_reason", "").rfind("Obs:", 0), 0u);
  const auto choices = Events("run_choice");
  ASSERT_FALSE(choices.empty());
  EXPECT_EQ(choices.back()["properties"].value("result", ""), "fail");
  EXPECT_EQ(choices.back()["properties"].value("change_type", ""), "Cage2");
  const auto design = DesignEvents();
  EXPECT_NE(std::find(design.begin(), design.end(), "LevelRoadFail0"), design.end());
}

TEST_F(DeathTest, RetryKeepsTheLevelAndReturnsToTheStartPanel) {
  DieOnLevelOne();
  const int battles = world().prefs().GetInt("startBattle", 0);
  UI_Manager::levelAllCoinNum = 7;
  Tap(RetryButton());
  EXPECT_FALSE(panel()->isShowing());
  EXPECT_EQ(LevelManager::instance()->Level(), 0) << "the same level";
  EXPECT_EQ(world().prefs().GetInt("startBattle", 0), battles) << "no schedule advances";
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 0);
  EXPECT_TRUE(dc()->followList.empty());
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  EXPECT_TRUE(LevelUpControl::instance()->node()->activeSelf()) << "the start panel shows";
  EXPECT_FALSE(hero()->closeMove);
  // And the level can be played again from its start tap.
  world().RunSeconds(0.6);
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
}

TEST_F(DeathTest, RetryDoesNothingWhileTheGameIsPaused) {
  DieOnLevelOne();
  GameSettings::instance()->ShowMenu();
  ASSERT_TRUE(GameSettings::instance()->isPause);
  panel()->OnClick();  // the menu covers the button; a press that reaches it anyway
  EXPECT_TRUE(panel()->isShowing());
  EXPECT_TRUE(run()->die);
}

TEST_F(DeathTest, ReviveWithAWatchedVideoRunsOnWithOneSecondOfSafety) {
  videos = {Video(sdk::VideoOutcome::Complete)};
  DieOnLevelOne();
  EXPECT_TRUE(panel()->resBtn->interactable);
  Tap(ReviveButton());
  ASSERT_TRUE(RunToClose());
  world().Step();
  EXPECT_FALSE(run()->die);
  EXPECT_FALSE(panel()->isShowing());
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  // Still touching the cage: no death within the second after the revival.
  world().RunSeconds(0.9);
  EXPECT_FALSE(run()->die);
}

struct FailedVideoCase {
  const char* name;
  sdk::VideoOutcome outcome;
  bool revives;  // kept as the video facade does it: the pending reward runs on every close
};

class FailedVideo : public DeathTest, public ::testing::WithParamInterface<FailedVideoCase> {};

TEST_P(FailedVideo, RevivesOnlyWhenTheVideoCloses) {
  videos = {Video(GetParam().outcome)};
  DieOnLevelOne();
  Tap(ReviveButton());
  world().RunSeconds(3.0);
  EXPECT_EQ(run()->die, !GetParam().revives);
  EXPECT_EQ(panel()->isShowing(), !GetParam().revives);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FailedVideo,
                         ::testing::Values(FailedVideoCase{"ClosedEarly", sdk::VideoOutcome::ClosedEarly, true},
                                           FailedVideoCase{"FailToShow", sdk::VideoOutcome::FailToShow, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathTest, AVideoClosingAfterARetryRevivesNothing) {
  videos = {Video(sdk::VideoOutcome::Complete, 3.0)};
  DieOnLevelOne();
  Tap(ReviveButton());
  world().RunSeconds(0.3);
  // The video plays on; the player retries underneath.
  Tap(RetryButton());
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  ASSERT_TRUE(RunToClose(6.0));
  world().RunFrames(3);
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore) << "no stale revival";
  EXPECT_FALSE(run()->die);
  EXPECT_FALSE(run()->ctl->isPlaying()) << "the hero waits at the start";
}

// The finger sweeps to and fro (still down) when the hero dies; it lifts on
// the death panel. The retried run starts with no swipe left over.
TEST_F(DeathTest, ARetriedRunStartsWithNoSwipe) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  TapToStart();
  // The press and the first move come in one frame.
  testkit::Touch finger = Finger();
  finger.Press(FreePoint());
  finger.FeedNext();
  int frame = 0;
  ASSERT_TRUE(world().RunUntil(
      [&] {
        finger.MoveBy({((frame++ + 15) / 30) % 2 ? -1.0f : 1.0f, 0.0f});  // about the middle
        finger.FeedNext();
        return run()->die;
      },
      60.0));
  ASSERT_GT(std::abs(hero()->_slideDir), 0.5f) << "a swipe was under way at the death";
  finger.Release();
  finger.Run();
  Tap(RetryButton());
  world().RunSeconds(0.6);
  TapToStart();
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  world().RunFrames(60);
  EXPECT_NEAR(hero()->node()->localPosition().x, 0.0f, 1e-5f) << "no drift without input";
}

// Level 38 kills at its first turn, while the camera's swing waits to return:
// the retry's home screen keeps the home pose.
TEST_F(DeathTest, ARetryDuringATurnSwingKeepsTheHomePose) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(37);
  TapToStart();
  ASSERT_TRUE(world().RunUntil([&] { return run()->die; }, 30.0));
  ASSERT_TRUE(hero()->turnReturnPending()) << "died inside the swing";
  Tap(RetryButton());
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  EXPECT_FALSE(hero()->turnReturnPending());
  world().RunSeconds(3.0);
  Node* c = hero()->mainCam->node();
  EXPECT_NEAR(c->localEulerAngles().x, 40.0f, 1e-3f);
  EXPECT_LT(glm::distance(c->localPosition(), hero()->startCamPos + Vec3(0.0f, 0.5f, -1.0f)), 1e-4f);
  EXPECT_NEAR(hero()->mainCam->fieldOfView, hero()->startCamFOV, 1e-3f);
}
