// LevelUpControl: the home screen's start panel. For now only the start tap:
// a press on the home screen outside the interface starts the run; the panel
// hides while the run goes on and takes taps again once the run is reset.
#pragma once

#include "engine/Event.h"
#include "foundation/Singleton.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  static constexpr float kClickInterval = 0.8f;   // seconds between two start taps
  static constexpr float kReopenInterval = 0.5f;  // seconds before a reopened panel takes a tap

  // The home screen is free: a tap may start the run.
  bool canMove = true;
  // ---- run analytics (placeholder until the start panel's upgrades land) ----
  // Runs started, mirroring "IsfirstRun".
  int numberRun = 0;
  // Gun upgrade levels: fire rate and damage.
  int rateLevel = 0;
  int damageLevel = 0;
  // The coin balance at the start of the current run.
  int allMoney = 0;
  // Seconds before the next tap counts.
  float clickIntervalTime = 0.0f;

  // Follows the opening and closing of the home screen.
  void Start() override;
  void OnDestroy() override;
  // The start tap.
  void Update() override;

  const char* TypeName() const override { return "LevelUpControl"; }

 private:
  eng::Event<>::Id openId_ = 0, closeId_ = 0;
  bool subscribed_ = false;
};
