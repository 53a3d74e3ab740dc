// Steering by the pointer and the camera poses, on the real first level.
#include "RunnerTest.h"
#include "runner/Rider.h"
#include "engine/physics/Collider.h"

using namespace eng;

namespace {

// Plays real levels with fed pointer input and stepped frames, then reads the hero's local x and
// the camera's pose and field of view. A test launches on a level, usually taps to start, lets a
// fixed time pass and compares with the start pose the hero keeps, so launch, tap and wait must
// stay in that order. The steering half runs a table of swipes through one body. The camera half
// follows the home pose, the turn swing, the board flight and the road's end.
struct SwipeCase {
  const char* name;
  float startX;      // hero's local x before the swipe
  float dxPerFrame;  // pointer pixels per frame
  int frames;
  bool moves;
  float maxStep;     // most the hero may move in one frame
};

class Swipes : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

}  // namespace

TEST_P(Swipes, MoveTheHeroWithinItsLimits) {
  const SwipeCase c = GetParam();
  LaunchOnLevel(0);
  TapToStart();
  hero()->node()->SetLocalPosition({c.startX, 0.0f, 0.0f});
  testkit::Touch finger = Finger();
  finger.Press(FreePoint());
  finger.Step();
  float biggest = 0.0f;
  float x = hero()->node()->localPosition().x;
  for (int i = 0; i < c.frames; ++i) {
    finger.MoveBy({c.dxPerFrame, 0.0f});
    finger.Step();
    const float now = hero()->node()->localPosition().x;
    biggest = std::max(biggest, std::abs(now - x));
    x = now;
  }
  finger.Release();
  finger.Run();
  EXPECT_EQ(biggest > 1e-6f, c.moves) << "largest step " << biggest;
  EXPECT_LE(biggest, c.maxStep + 1e-5f);
}

// In the first case 60 frames of 0.45 pixels add up to 27 pixels and still must not steer, so
// small moves are judged frame by frame and not saved up.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swipes,
    ::testing::Values(SwipeCase{"BelowHalfAPixelDoesNotSteer", 0.0f, 0.45f, 60, false, 0.0f},
                      SwipeCase{"SlowSwipeSteers", 0.0f, 2.0f, 30, true, 0.2f},
                      SwipeCase{"FastSwipeStepsAtMostAFifth", 0.0f, 200.0f, 10, true, 0.2f},
                      SwipeCase{"AtTheRightEdgeRightDoesNothing", 2.0f, 20.0f, 20, false, 0.0f},
                      SwipeCase{"AtTheRightEdgeLeftMoves", 2.0f, -20.0f, 20, true, 0.2f},
                      SwipeCase{"AtTheLeftEdgeLeftDoesNothing", -2.0f, -20.0f, 20, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Both halves compare x with exactly 0, the value it has before any steering. The second check
// therefore also relies on the first drag having left no trace.
TEST_F(RunnerTest, SteeringWaitsWhileLockedOrPaused) {
  LaunchOnLevel(0);
  TapToStart();
  world().RunSeconds(0.5);
  hero()->CloseMove(true);
  Drag(20.0f, 20);
  EXPECT_EQ(hero()->node()->localPosition().x, 0.0f) << "no steering while locked";
  hero()->CloseMove(false);
  GameSettings::instance()->isPause = true;
  Drag(20.0f, 20);
  EXPECT_EQ(hero()->node()->localPosition().x, 0.0f) << "no steering while the settings menu pauses";
  GameSettings::instance()->isPause = false;
}

TEST_F(RunnerTest, CameraGoesFromTheHomePoseToTheRunningPose) {
  LaunchOnLevel(0);
  Camera* cam = hero()->mainCam.get();
  Node* c = cam->node();
  EXPECT_EQ(c->parent(), hero()->startCamParent.get());
  // The home pose is the running pose moved 0.5 up and 1 back, pitched to 40 degrees.
  EXPECT_LT(glm::distance(c->localPosition(), hero()->startCamPos + Vec3(0.0f, 0.5f, -1.0f)), 1e-4f);
  EXPECT_NEAR(c->localEulerAngles().x, 40.0f, 1e-3f);
  TapToStart();
  world().RunSeconds(1.05);
  EXPECT_LT(glm::distance(c->localPosition(), hero()->startCamPos), 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_GT(std::abs(glm::dot(c->localRotation(), hero()->startCamRot)), 0.99999f);
}

TEST_F(RunnerTest, TurnSwingReturnsAfterTwoPointFourSeconds) {
  LaunchOnLevel(2);  // the third level has a turn
  TapToStart();
  world().RunSeconds(1.1);
  Camera* cam = hero()->mainCam.get();
  Node* trigger = nullptr;
  bool left = false;
  for (content::LevelObjectData* d : content::LevelTrackObjects(*level()))
    if (d->object.type == content::LevelObjectType::TurnTrigger) {
      trigger = d->node();
      left = d->object.left;
    }
  ASSERT_NE(trigger, nullptr);
  ASSERT_TRUE(world().RunUntil([&] { return hero()->turnReturnPending(); }, 40.0)) << "the hero enters the turn";
  // Times from the swing's start: out over 0.6 s, held until 1.8 s, back by 2.4 s.
  world().RunSeconds(0.62);
  const float side = left ? 1.0f : -1.0f;
  const float out = hero()->startCamPos.x + 2.0f * side;
  EXPECT_NEAR(cam->node()->localPosition().x, out, 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, hero()->startCamFOV + 10.0f, 1e-3f);
  world().RunSeconds(1.75 - 0.62);
  EXPECT_TRUE(hero()->turnReturnPending()) << "held out until 1.8 s";
  EXPECT_NEAR(cam->node()->localPosition().x, out, 1e-3f);
  world().RunSeconds(0.1);
  EXPECT_FALSE(hero()->turnReturnPending()) << "the return starts at 1.8 s";
  world().RunSeconds(2.2 - 1.85);
  EXPECT_GT(std::abs(cam->node()->localPosition().x - hero()->startCamPos.x), 0.05f) << "still on its way at 2.2 s";
  world().RunSeconds(0.22);
  EXPECT_LT(glm::distance(cam->node()->localPosition(), hero()->startCamPos), 1e-3f) << "back by 2.4 s";
  EXPECT_NEAR(cam->fieldOfView, hero()->startCamFOV, 1e-3f);
}

TEST_F(RunnerTest, TheBoardFlightCancelsAPendingTurnReturn) {
  LaunchOnLevel(0);
  TapToStart();
  world().RunSeconds(1.1);
  // Starts the swing directly, so the first level will do and no turn has to be reached.
  hero()->ChangeCamera(true);
  world().RunSeconds(0.7);
  ASSERT_TRUE(hero()->turnReturnPending());
  run()->Final();
  EXPECT_FALSE(hero()->turnReturnPending());
  // Final comes 0.7 s into the swing, and 2.1 s more makes 2.8 s. A return left pending would have
  // fired at 2.4 s and pulled the camera off its end point before this check.
  world().RunSeconds(2.1);
  Camera* cam = hero()->mainCam.get();
  EXPECT_LT(glm::distance(cam->node()->position(), hero()->endCamPoint->position()), 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, 75.0f, 1e-3f);
}

TEST_F(RunnerTest, TheRoadsEndLiftsAndTiltsTheCamera) {
  LaunchOnLevel(0);
  // The hero has to get through the whole road to reach the Merge phase, so obstacles are taken
  // out of play.
  IgnoreObstacles();
  TapToStart();
  ASSERT_TRUE(world().RunUntil([&] { return GameSettings::GameProcess() == GameSettings::Merge; }, 40.0));
  Camera* cam = hero()->mainCam.get();
  world().RunSeconds(1.05);
  EXPECT_NEAR(cam->node()->localPosition().y, hero()->startCamPos.y + 1.0f, 1e-3f);
  // The start rotation is turned into Euler angles first, so that the 5 degrees of tilt are added
  // to a pitch in the same unit.
  EXPECT_NEAR(cam->node()->localEulerAngles().x, eng::QuatToEuler(hero()->startCamRot).x + 5.0f, 1e-2f);
  EXPECT_TRUE(hero()->closeMove);
  EXPECT_FALSE(hero()->weaponController->startShoot);
}

TEST_F(RunnerTest, TheStartMarkerPlaysOnEveryHomeScreenPhaseOnly) {
  LaunchOnLevel(0);
  ParticleSystem* marker = hero()->currentMod->hole.get();
  ASSERT_NE(marker, nullptr);
  GameSettings::SetGameProcess(GameSettings::StartBefore);
  EXPECT_TRUE(marker->isPlaying());
  TapToStart();
  EXPECT_FALSE(marker->isEmitting());
  GameSettings::SetGameProcess(GameSettings::StartBefore);
  ASSERT_TRUE(marker->isPlaying());
  marker->Stop();  // stopped by hand: only the repeated assignment can start it again
  ASSERT_FALSE(marker->isPlaying());
  GameSettings::SetGameProcess(GameSettings::StartBefore);
  EXPECT_TRUE(marker->isPlaying()) << "a repeated assignment plays it again";
  GameSettings::SetGameProcess(GameSettings::Merge);
  EXPECT_FALSE(marker->isEmitting());
}

TEST_F(RunnerTest, OnlyTheHerosLayerSwingsTheCameraAtATurn) {
  LaunchOnLevel(2);
  Node* trigger = nullptr;
  for (content::LevelObjectData* d : content::LevelTrackObjects(*level()))
    if (d->object.type == content::LevelObjectType::TurnTrigger) trigger = d->node();
  ASSERT_NE(trigger, nullptr);
  // Something else passing through the trigger, a trigger itself on the default layer.
  Node* other = world().CreateNode("Passer");
  auto* box = other->AddComponent<BoxCollider>();
  box->SetSize(Vec3(0.5f));
  box->SetTrigger(true);
  // Starts 2 units before the trigger. The 40 steps of 0.1 below add up to 4 units, so the passer
  // ends 2 units beyond it, and each step is small against its 0.5 box, so it cannot jump over the
  // trigger.
  other->SetPosition(trigger->position() - trigger->forward() * 2.0f);
  world().Step();
  for (int i = 0; i < 40; ++i) {
    other->SetPosition(other->position() + trigger->forward() * 0.1f);
    world().Step();
  }
  EXPECT_FALSE(hero()->turnReturnPending());
}

// A flick: the finger lifts while it still moves. The swipe ends with it.
TEST_F(RunnerTest, TheHeroStopsFollowingWhenTheFingerLifts) {
  LaunchOnLevel(0);
  IgnoreObstacles();
  TapToStart();
  world().RunSeconds(0.5);
  testkit::Touch finger = Finger();
  finger.Press(FreePoint());
  finger.MoveBy({8.0f, 0.0f}, 6);
  finger.Release();
  finger.Run();
  const float atLift = hero()->node()->localPosition().x;
  ASSERT_GT(atLift, 0.05f) << "the flick steered";
  world().RunFrames(60);
  EXPECT_NEAR(hero()->node()->localPosition().x, atLift, 1e-5f) << "no slide after the lift";
}

// The press that starts the first run is where its steering starts from:
// an ordinary short start tap, held for 80 ms without moving, does not steer.
TEST_F(RunnerTest, ARunsFirstPressIsItsSteeringReference) {
  LaunchOnLevel(0);
  IgnoreObstacles();
  testkit::Touch finger = Finger();
  finger.Press(FreePoint());
  finger.Step();
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  finger.Wait(4);
  finger.Release();
  finger.Run();
  world().RunFrames(30);
  EXPECT_NEAR(hero()->node()->localPosition().x, 0.0f, 1e-5f);
}
