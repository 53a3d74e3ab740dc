// Arena: the switch between the campaign's home screen and the arena. For now
// the first-time hint that a level advance asks for, and a plain entry and
// exit: the arena button opens the arena's interface (the name form on the
// first visit, else the merge controls) and the back button closes it. The
// dissolve, the camera, the arena's board and the button's gating come later.
#pragma once

#include "arena/EnergyComsumption.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "foundation/MonoSingleton.h"

class Arena : public MonoSingleton<Arena> {
 public:
  static constexpr float kFormShowSeconds = 0.4f;     // seconds of the name form's fade-in
  static constexpr float kTrashCanSeconds = 0.2f;     // seconds of the trash can's fade
  static constexpr float kBuyPanelShowSeconds = 1.0f; // seconds of the buy panel's slide-in

  eng::Handle<eng::Node> tipBg;  // the hint's backdrop (scene)
  eng::Handle<eng::Button> startMatchingButton;  // starts an arena match (scene)
  eng::Handle<eng::Button> backButton;           // leaves the arena (scene)
  eng::Handle<Vorn::EnergyComsumption> energyComsumption;  // the energy widget, scale 0 outside the arena (scene)
  bool isArena = false;          // the player is in the arena

  // Registers and binds the home button (its own) and the back button.
  void Awake() override;
  // Shows the first-time hint.
  void DoTip();
  // Enters the arena: its interface, then the name form on the first visit or the merge controls.
  void CutTo();
  // Leaves the arena: a form still open closes unstored, the arena's interface goes.
  void Back();

  // Hides (true) or shows (false) the arena's energy display.
  void HideenergyComsumption(bool hide) { (void)hide; }

  const char* TypeName() const override { return "Arena"; }
};
