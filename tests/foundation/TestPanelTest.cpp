// The developer panel and the small scene components.
#include "engine/Engine.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/ImmediateGui.h"
#include "foundation/FPS.h"
#include "foundation/Finger.h"
#include "foundation/Rotate.h"
#include "foundation/TestGame.h"
#include "runner/TestCurvy.h"

#include <gtest/gtest.h>

namespace {

class TestPanelTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};

  TestGame* MakePanel() {
    eng::Node* n = w.CreateNode("TestGame");
    n->SetActive(false);
    auto* panel = n->AddComponent<TestGame>();
    panel->levelText = n->CreateChild("Level")->AddComponent<eng::Text>();
    panel->speedText = n->CreateChild("Speed")->AddComponent<eng::Text>();
    panel->showText = n->CreateChild("Handle")->AddComponent<eng::Text>();
    panel->speedSlider = n->CreateChild("Slider")->AddComponent<eng::Slider>();
    panel->speedSlider->SetRange(-5.0f, 10.0f);
    eng::Handle<TestGame> self(panel);
    panel->speedSlider->onValueChanged.Subscribe([self](float v) {
      if (TestGame* p = self.get()) p->TestChangeSpeed(v);
    });
    n->SetActive(true);
    return panel;
  }
  eng::SplineFollower* MakeRun() {
    eng::Node* n = w.CreateNode("Run");
    auto* follower = n->AddComponent<eng::SplineFollower>();
    n->AddComponent<TestCurvy>()->ctl = follower;
    follower->speed = 8.0f;
    return follower;
  }
};

TEST_F(TestPanelTest, HiddenFromEveryoneButTesters) {
  TestGame* panel = MakePanel();
  w.Step();
  EXPECT_FALSE(panel->node()->activeSelf()) << "no \"TestPlayer\": inactive from the first frame";
}

TEST_F(TestPanelTest, TesterSeesThePanelSlideIn) {
  eng::Prefs::SetInt("Level ", 6);
  eng::Prefs::SetInt("TestPlayer", 1);
  TestGame* panel = MakePanel();
  panel->node()->SetLocalPosition({-200.0f, 0.0f, 0.0f});
  w.Step();
  EXPECT_TRUE(panel->node()->activeSelf());
  EXPECT_EQ(panel->levelText->text(), "Level:6");
  w.RunSeconds(0.7);
  EXPECT_EQ(panel->node()->localPosition(), eng::Vec3(0.0f));
  EXPECT_EQ(panel->showText->text(), "<<");
  panel->TestShow();
  w.RunSeconds(0.7);
  EXPECT_FLOAT_EQ(panel->node()->localPosition().x, -200.0f);
  EXPECT_EQ(panel->showText->text(), ">>");
}

TEST_F(TestPanelTest, ResetPutsTheSpeedBackToThree) {
  eng::Prefs::SetInt("TestPlayer", 1);
  eng::SplineFollower* run = MakeRun();
  TestGame* panel = MakePanel();
  w.Step();
  panel->speedSlider->SetValue(6.5f);
  EXPECT_FLOAT_EQ(run->speed, 6.5f);
  EXPECT_EQ(panel->speedText->text(), "Speed:6.5");
  panel->TestResetSpeed();
  EXPECT_FLOAT_EQ(panel->speedSlider->value(), 3.0f);
  EXPECT_FLOAT_EQ(run->speed, 3.0f);
  EXPECT_EQ(panel->speedText->text(), "Speed:3");
}

TEST_F(TestPanelTest, SpeedSliderCannotStopOrReverseTheRun) {
  eng::SplineFollower* run = MakeRun();
  TestGame* panel = MakePanel();
  w.Step();
  for (float v : {0.0f, -2.0f}) {
    panel->TestChangeSpeed(v);
    EXPECT_FLOAT_EQ(run->speed, TestGame::kMinSpeed) << v;
  }
}

TEST_F(TestPanelTest, MaxDamageMarkToggles) {
  TestGame* panel = MakePanel();
  eng::Node* mark = w.CreateNode("Mark");
  mark->SetActive(false);
  panel->activeMaxDamage = mark;
  panel->TestMaxDamage();
  EXPECT_TRUE(panel->isMaxDamage);
  EXPECT_TRUE(mark->activeSelf());
  panel->TestMaxDamage();
  EXPECT_FALSE(mark->activeSelf());
}

TEST(TestPanelFormatTest, SpeedText) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{3.0f, "3"}, {2.5f, "2.5"}, {0.5f, ".5"}, {0.0f, ""}, {12.345f, "12.35"}, {1.999f, "2"},
               {100.0f, "100"}, {7.125f, "7.13"}, {7.375f, "7.38"}, {-2.125f, "-2.13"}};
  for (const Case& c : cases) EXPECT_EQ(TestGame::FormatSpeed(c.v), c.text) << c.v;
}

TEST(SceneComponentsTest, RotateScalesOnlyTheNamedAxes) {
  using ST = Rotate::ScaleType;
  const eng::Vec3 s{2.0f, 3.0f, 4.0f};
  struct Case {
    ST type;
    eng::Vec3 expected;
  } cases[] = {{ST::X, {2, 1, 1}},  {ST::Y, {1, 3, 1}},  {ST::Z, {1, 1, 4}}, {ST::XY, {2, 3, 1}},
               {ST::XZ, {2, 1, 4}}, {ST::YZ, {1, 3, 4}}, {ST::XYZ, s}};
  for (const Case& c : cases) EXPECT_EQ(Rotate::ScalingLimit(c.type, s), c.expected) << static_cast<int>(c.type);
}

TEST(SceneComponentsTest, RotateTurnsAtItsSpeed) {
  eng::World w(eng::World::Options::InMemory());
  auto* r = w.CreateNode("Prop")->AddComponent<Rotate>();
  r->isRotate = true;
  r->roteType = Rotate::RoteType::Y;
  r->rotateSpeed = 90.0f;
  w.RunSeconds(0.5);
  EXPECT_NEAR(r->node()->localEulerAngles().y, 45.0f, 0.01f);
}

TEST(SceneComponentsTest, FingerSwitchesItselfOff) {
  eng::World w(eng::World::Options::InMemory());
  eng::Node* n = w.CreateNode("Finger");
  n->AddComponent<Finger>();
  w.Step();
  EXPECT_FALSE(n->activeSelf());
}

TEST(SceneComponentsTest, FrameRateOverlay) {
  eng::World w(eng::World::Options::InMemory());
  w.CreateNode("FPS")->AddComponent<FPS>();
  EXPECT_EQ(w.time().targetFrameRate, 60);
  w.RunFrames(10);
  const auto& labels = w.GetService<eng::ImmediateGui>().labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "FPS: 60.0");
  EXPECT_EQ(labels[0].fontSize, 50);
  EXPECT_EQ(FPS::Caption(7.25f), "FPS: 7.3") << "a tie rounds away from zero";
  EXPECT_EQ(FPS::Caption(59.95f), "FPS: 60.0") << "59.95 is a little above the tie as a float";
  EXPECT_EQ(FPS::Caption(9.96f), "FPS: 10.0");
}

}  // namespace
