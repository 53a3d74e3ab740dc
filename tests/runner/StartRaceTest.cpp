// The start tap right as the game scene appears, while the book is still
// finishing its own close: the run must keep the home screen taken, or the
// wheel opens over the road and, once closed, brings the start panel back in
// the middle of the level (where it then holds back the result panel).
#include "runner/LevelUpControl.h"
#include "rewards/Spin.h"
#include "tests/runner/RunnerTest.h"

class StartRaceTest : public RunnerTest {};

TEST_F(StartRaceTest, TheWheelStaysShutDuringARunStartedInTheFirstFrame) {
  Launch();
  // The tap lands in the game scene's first frame, the one the book's close completes in.
  ASSERT_TRUE(world().RunUntil([&] { return world().activeScene() == content::kGameSceneIndex; }, 10.0));
  TapToStart();
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  world().RunFrames(20);
  EXPECT_FALSE(LevelUpControl::instance()->canMove) << "the run holds the home screen";

  // The wheel's home button is still sliding away: a quick tap reaches it.
  eng::Node* wheelButton = Find("WheelButton");
  ASSERT_NE(wheelButton, nullptr);
  Tap(wheelButton);
  world().RunSeconds(1.0);
  EXPECT_FALSE(Spin::Instance()->isUsing) << "no wheel over the road";
  EXPECT_FALSE(LevelUpControl::instance()->node()->activeInHierarchy()) << "no start panel over the road";
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
}
