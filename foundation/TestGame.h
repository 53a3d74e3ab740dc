// TestGame: the hidden developer panel for testers, shown only when the store
// holds "TestPlayer" = 1 (the game never writes it). It shows the level index,
// sets the hero's run speed, marks a maximum-damage mode and slides in and out
// by its handle. The scene binds its controls to the Test... calls.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class TestGame : public Singleton<TestGame> {
 public:
  static constexpr const char* kTestPlayerKey = "TestPlayer";
  static constexpr float kSlideTime = 0.6f;        // seconds of game time to show or hide
  static constexpr float kHiddenLocalX = -200.0f;  // local x of the hidden panel
  static constexpr float kResetSpeed = 3.0f;       // world units per second
  // The slowest run the slider can ask for: a stopped or backward run is no test of anything.
  static constexpr float kMinSpeed = 0.1f;         // world units per second

  eng::Handle<eng::Text> dinosaurLevelText;
  eng::Handle<eng::Text> levelText;
  eng::Handle<eng::Text> speedText;
  eng::Handle<eng::Slider> speedSlider;
  bool isMaxDamage = false;                 // read by nothing but its indicator
  eng::Handle<eng::Node> activeMaxDamage;   // shown while isMaxDamage is set
  std::string DinosaurString = "Dinosaur:";
  std::string LevelString = "Level:";
  std::string SpeedString = "Speed:";
  eng::Handle<eng::Text> showText;          // the caption of the show/hide handle
  eng::Vec3 localPos{0.0f};                 // local position of the shown panel (scene)
  std::string pressToShow = ">>";
  std::string pressToHide = "<<";

  // Whether the panel is slid in.
  bool isShow() const { return _isShow; }
  // Slides the panel in or out.
  void SetIsShow(bool show);

  // Shows the level index, then opens the panel for testers or hides it for everyone else.
  void Start() override;

  // The slider: sets the hero's run speed (never below kMinSpeed) and shows it.
  void TestChangeSpeed(float speed);
  // Puts the slider back to the normal speed.
  void TestResetSpeed();
  // Toggles the maximum-damage mark.
  void TestMaxDamage();
  // Slides the panel in or out.
  void TestShow();

  // A speed as the panel shows it: at most two decimals, no leading or trailing zeros ("2.5", ".75", "").
  static std::string FormatSpeed(float speed);

  const char* TypeName() const override { return "TestGame"; }

 private:
  void ShowOrHide();
  bool _isShow = false;
};
