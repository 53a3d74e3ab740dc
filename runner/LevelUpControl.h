// LevelUpControl: the home screen's start panel. For now only its object,
// whose active state tells whether the home screen is showing, and the gate
// `canMove` that other panels check before they open.
#pragma once

#include "engine/Handle.h"
#include "foundation/Singleton.h"
#include "foundation/UI_Manager.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  // ---- run analytics (placeholder until the start panel lands) ----
  // Runs started, mirroring "IsfirstRun".
  int numberRun = 0;
  // Gun upgrade levels: fire rate and damage.
  int rateLevel = 0;
  int damageLevel = 0;
  // The coin balance at the start of the current run.
  int allMoney = 0;
  // The home screen is free: no full-screen panel is open (first value from the scene).
  bool canMove = true;

  // Follows the panels: any panel that takes the screen clears canMove, its close sets it.
  void Start() override {
    eng::Handle<LevelUpControl> self(this);
    UI_Manager::OnOpenUI.Subscribe([self] {
      if (LevelUpControl* c = self.get()) c->canMove = false;
    }, this);
    UI_Manager::OnCloseUI.Subscribe([self] {
      if (LevelUpControl* c = self.get()) c->canMove = true;
    }, this);
  }
  void OnDestroy() override {
    UI_Manager::OnOpenUI.UnsubscribeAll(this);
    UI_Manager::OnCloseUI.UnsubscribeAll(this);
  }

  const char* TypeName() const override { return "LevelUpControl"; }
};
