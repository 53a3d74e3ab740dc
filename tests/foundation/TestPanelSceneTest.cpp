// The developer panel in the game scene: hidden from players, shown to testers
// (the "TestPlayer" switch), driven through the pointer.
#include "ShellTest.h"
#include "engine/ui/ImmediateGui.h"
#include "foundation/FPS.h"
#include "foundation/FixMobileDepth.h"
#include "foundation/TestGame.h"

using namespace eng;

TEST_F(ShellTest, PlayersSeeNeitherTheTestPanelNorTheFrameRate) {
  World& w = LaunchToGame();
  Node* hud = w.FindNode("HUD");
  ASSERT_NE(hud, nullptr);
  Node* panel = hud->Find("Canvas/TestGame");
  ASSERT_NE(panel, nullptr) << "the panel is part of the game scene";
  EXPECT_FALSE(panel->activeInHierarchy());
  w.RunFrames(5);
  EXPECT_TRUE(w.GetService<ImmediateGui>().labels().empty()) << "no frame-rate overlay";
  Node* cam = w.FindNode("Main Camera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NE(cam->GetComponent<FixMobileDepth>(), nullptr);
}

TEST_F(ShellTest, TestersGetThePanelAndTheFrameRateAndCanHideThePanel) {
  beforeBoot = [](World& w) { w.prefs().SetInt("TestPlayer", 1); };
  World& w = LaunchToGame();
  Node* panel = w.FindNode("TestGame");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  w.RunSeconds(1.0);  // the panel slides in
  TestGame* tools = panel->GetComponent<TestGame>();
  EXPECT_EQ(tools->showText->text(), "<<");
  bool fps = false;
  for (const auto& l : w.GetService<ImmediateGui>().labels()) fps = fps || l.text.rfind("FPS: ", 0) == 0;
  EXPECT_TRUE(fps) << "the frame-rate overlay is behind the same switch";

  Tap(panel->Find("ShowHandle"));
  w.RunSeconds(1.0);
  EXPECT_FALSE(tools->isShow());
  EXPECT_EQ(tools->showText->text(), ">>");
  Tap(panel->Find("MaxDamage"));
  EXPECT_TRUE(tools->isMaxDamage);
}
