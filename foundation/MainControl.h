// MainControl: the game scene's bootstrap. When it wakes it publishes itself,
// has the level manager spawn the stored level and the HUD show the balance,
// records the first arrival in the game scene, sizes the tween engine and
// sets the frame rate. Wakes after the tools manager and before the run control.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"

class UI_Manager;

class MainControl : public eng::Component {
 public:
  // Store key: the first launch reached the game scene.
  static constexpr const char* kLevelFirstInitKey = "LevelFirstInit";
  static constexpr int kTweenCapacity = 3000;     // live tweens
  static constexpr int kSequenceCapacity = 200;   // live tween sequences
  static constexpr int kTargetFrameRate = 60;     // frames per second

  // The bootstrap component of the game scene (none before it woke).
  static inline eng::Handle<MainControl> main;
  // The HUD (scene).
  eng::Handle<UI_Manager> ui;

  // Runs the start-up steps, then sets the frame rate.
  void Awake() override;
  // The start-up steps of the game scene; run once, at wake.
  void Init();

  const char* TypeName() const override { return "MainControl"; }
};
