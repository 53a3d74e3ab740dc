// Haptic pulses: the 0.05 s throttle, the vibration switch and its forms, and
// the vibrator calls by OS API level and device.
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "engine/audio/Vibration.h"
#include "foundation/AndroidTaptic.h"
#include "foundation/Shake.h"
#include "foundation/VibratorBtnUI.h"
#include "foundation/VibratorManager.h"

#include <gtest/gtest.h>

namespace {

using Kind = eng::VibrationCall::Kind;

class HapticTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};
  const std::vector<eng::VibrationCall>& calls() { return w.GetService<eng::Vibration>().calls(); }
};

TEST_F(HapticTest, AtMostOnePulsePerFiftyMilliseconds) {
  w.app().operatingSystem = "Android OS 10 / API-29 (QKQ1.190910.002)";
  VibratorManager::Trigger(HapticTypes::Selection);  // the very first pulse is never held back
  VibratorManager::Trigger(HapticTypes::Selection);  // a second merge in the same frame
  EXPECT_EQ(calls().size(), 1u);
  w.RunFrames(2);  // 0.033 s
  VibratorManager::Trigger(HapticTypes::Selection);
  EXPECT_EQ(calls().size(), 1u);
  w.RunFrames(1);  // 0.05 s
  VibratorManager::Trigger(HapticTypes::Selection);
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(HapticTest, NoPulseWhileVibrationIsOff) {
  VibratorManager::SetVibratorEnable(false);
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(eng::Prefs::GetInt("VibratorEnable", -1), 0);
}

TEST_F(HapticTest, CallsByApiLevel) {
  struct Case {
    const char* os;
    HapticTypes type;
    Kind kind;
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
  } cases[] = {
      {"Android OS 10 / API-29 (QKQ1)", HapticTypes::Selection, Kind::OneShot, {20}, {40}},
      {"Android OS 10 / API-29 (QKQ1)", HapticTypes::LightImpact, Kind::OneShot, {20}, {40}},
      {"Android OS 8.0 / API-26", HapticTypes::MediumImpact, Kind::OneShot, {40}, {120}},
      {"Android OS 13 / API-33", HapticTypes::HeavyImpact, Kind::OneShot, {80}, {255}},
      {"Android OS 10 / API-29", HapticTypes::Success, Kind::Waveform, {0, 20, 20, 80}, {0, 40, 0, 255}},
      {"Android OS 10 / API-29", HapticTypes::Warning, Kind::Waveform, {0, 80, 20, 40}, {0, 255, 0, 120}},
      {"Android OS 10 / API-29",
       HapticTypes::Failure,
       Kind::Waveform,
       {0, 40, 20, 40, 20, 80, 20, 20},
       {0, 120, 0, 120, 0, 255, 0, 40}},
      {"Android OS 7.1 / API-25", HapticTypes::Selection, Kind::Vibrate, {20}, {}},
      {"Android OS 7.1 / API-25", HapticTypes::Failure, Kind::Pattern, {0, 40, 20, 40, 20, 80, 20, 20}, {}},
      // Texts without an API level take the plain path.
      {"Linux 6.1", HapticTypes::HeavyImpact, Kind::Vibrate, {80}, {}},
      {"API-", HapticTypes::Selection, Kind::Vibrate, {20}, {}},
      {"API-x9", HapticTypes::Selection, Kind::Vibrate, {20}, {}},
      {"API-29 ", HapticTypes::Selection, Kind::OneShot, {20}, {40}},
      {"build-2", HapticTypes::Selection, Kind::Vibrate, {20}, {}},
  };
  for (const Case& c : cases) {
    eng::World world(eng::World::Options::InMemory());
    world.app().operatingSystem = c.os;
    auto& vib = world.GetService<eng::Vibration>();
    AndroidTaptic::Haptic(c.type);
    ASSERT_EQ(vib.calls().size(), 1u) << c.os;
    const eng::VibrationCall& call = vib.calls()[0];
    EXPECT_EQ(call.kind, c.kind) << c.os << " type " << static_cast<int>(c.type);
    EXPECT_EQ(call.timings, c.timings) << c.os;
    if (!c.amplitudes.empty()) {
      EXPECT_EQ(call.amplitudes, c.amplitudes) << c.os;
    }
    if (c.kind == Kind::Waveform || c.kind == Kind::Pattern) {
      EXPECT_EQ(call.repeat, -1) << "played once";
    }
  }
}

TEST(HapticApiLevelTest, ParsesTheDigitsAfterTheFirstDash) {
  struct Case {
    const char* os;
    int level;
  } cases[] = {{"Android OS 10 / API-29 (QKQ1)", 29}, {"API-29", 29},   {"API-29 ", 29}, {"API-2", 2},
               {"API-1234", 123},                   {"Linux", -1},    {"API-", -1},    {"", -1},
               {"-x", -1},                          {"a-9-10", 9}};
  for (const Case& c : cases) EXPECT_EQ(AndroidTaptic::ParseApiLevel(c.os), c.level) << c.os;
}

struct ShakeSwitch {
  Shake* shake;
  eng::Button* on;
  eng::Button* off;
};
ShakeSwitch MakeShake(eng::World& w) {
  eng::Node* n = w.CreateNode("Shake");
  n->SetActive(false);  // the scene sets the buttons before the switch wakes
  eng::Button* on = n->CreateChild("On")->AddComponent<eng::Button>();
  eng::Button* off = n->CreateChild("Off")->AddComponent<eng::Button>();
  Shake* s = n->AddComponent<Shake>();
  s->changeToOpenButton = on;
  s->changeToCloseButton = off;
  n->SetActive(true);
  w.Step();
  return {s, on, off};
}

TEST_F(HapticTest, SwitchingOnPulsesAndSwitchingOffDoesNot) {
  w.app().operatingSystem = "Android OS 10 / API-29";
  ShakeSwitch s = MakeShake(w);
  EXPECT_TRUE(s.off->node()->activeSelf());
  EXPECT_FALSE(s.on->node()->activeSelf());
  s.off->onClick.Raise();
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(s.on->node()->activeSelf());
  w.RunFrames(5);
  s.on->onClick.Raise();
  EXPECT_TRUE(VibratorManager::VibratorEnable());
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].kind, Kind::OneShot);
  EXPECT_TRUE(s.off->node()->activeSelf());
}

TEST_F(HapticTest, TabletsHideTheVibrationSwitches) {
  w.app().deviceModel = "iPad8,1";
  ShakeSwitch s = MakeShake(w);
  EXPECT_FALSE(s.on->node()->activeSelf());
  EXPECT_FALSE(s.off->node()->activeSelf());
  eng::Node* b = w.CreateNode("VibratorButton");
  b->AddComponent<eng::Button>();
  b->AddComponent<VibratorBtnUI>();
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(HapticTest, ButtonFormShowsTheStateWhenAskedTo) {
  eng::Node* n = w.CreateNode("VibratorButton");
  n->SetActive(false);
  auto* btn = n->AddComponent<eng::Button>();
  auto* img = n->AddComponent<eng::Image>();
  auto* form = n->AddComponent<VibratorBtnUI>();
  form->vibratorOnSprite = "VibOn";
  form->vibratorOffSprite = "VibOff";
  form->_isFirstLoad = true;
  n->SetActive(true);
  w.Step();
  EXPECT_EQ(img->sprite(), "VibOn");
  btn->onClick.Raise();
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_EQ(img->sprite(), "VibOff");
}

TEST(HapticLaunchTest, SwitchIsReadAgainOnTheNextLaunch) {
  eng::Harness h;
  VibratorManager::SetVibratorEnable(false);
  h.Relaunch();
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  eng::Prefs::SetInt("VibratorEnable", 1);
  h.Relaunch();
  EXPECT_TRUE(VibratorManager::VibratorEnable());
}

}  // namespace
