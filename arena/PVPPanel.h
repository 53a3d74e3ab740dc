// PVPPanel: the head-up display of an arena fight: both sides' portraits,
// flags, names, fighting capacities and strength bars that empty as units
// die. The versus screen shows it once the enemy army stands; the arena wheel
// hides it and shows it again (which opens the arena win panel); collecting a
// result fades it out and returns the arena to its merge phase.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MonoSingleton.h"

class PVPPanel : public MonoSingleton<PVPPanel> {
 public:
  static constexpr float kWheelFadeSeconds = 0.3f;  // seconds of game time of the fades around the arena wheel
  static constexpr float kLargePortraitScale = 0.25f;  // a card portrait scaled above this takes the large frame
  static constexpr float kCameraSeconds = 1.0f;     // seconds of game time the camera returns in

  // The panel's own group, taken at wake: transparency and input blocking.
  eng::Handle<eng::CanvasGroup> canvasGroup;
  // Strength bars by fill, from 1 (every unit alive) to 0.
  eng::Handle<eng::Image> selfSlider;
  eng::Handle<eng::Image> enemySlider;
  // Each side's fighting capacity as a decimal number.
  eng::Handle<eng::Text> selfFightingCapacity;
  eng::Handle<eng::Text> enemyFightingCapacity;
  // The opponent's portrait in its normal frame and in the frame for large portraits; one is shown.
  eng::Handle<eng::Image> enemyPhoto;
  eng::Handle<eng::Image> enemyPhotoSP;
  // The opponent's flag and name.
  eng::Handle<eng::Image> enemyCountry;
  eng::Handle<eng::Text> enemyName;
  // The player's portrait, normal or large frame.
  eng::Handle<eng::Image> playerPhoto;
  eng::Handle<eng::Image> playerPhotoSP;
  // The player's flag and name.
  eng::Handle<eng::Image> playerCountry;
  eng::Handle<eng::Text> playerName;

  // Registers, takes the group and starts hidden.
  void Awake() override;
  // The bars follow the living counts while an arena fight runs.
  void Update() override;

  // Fills the display and fades it in over `timer` seconds of game time.
  void Show(float timer);
  // Fills both sides, full bars, capacities; reports the match's start.
  void ReSetInfo();
  // Fades out over `timer` seconds of game time and returns the arena to its merge phase.
  void Hide(float timer);
  // Fades to `value` (0 or 1) in 0.3 s; at 1 it then opens the win panel.
  void HideOrShow(float value);
  // The opponent's name and the rival country text (the enemy side's fighting capacity).
  std::pair<std::string, std::string> GetEnemyData() const;

  const char* TypeName() const override { return "PVPPanel"; }

 private:
  void Fade(float alpha, float timer, std::function<void()> done);
  eng::Tween fade_;
};
