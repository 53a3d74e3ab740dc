// Shake: the vibration switch of the settings menu. Two buttons, one shown at
// a time ("turn vibration on" while it is off, "turn it off" while it is on);
// both are hidden on tablets and music players, which do not vibrate.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class Shake : public eng::Component {
 public:
  eng::Handle<eng::Button> changeToOpenButton;   // shown while vibration is off; turns it on
  eng::Handle<eng::Button> changeToCloseButton;  // shown while vibration is on; turns it off

  // Follows the vibration switch from now on.
  void Awake() override;
  // Binds the buttons; hides both on a device without vibration.
  void Start() override;
  // Turns vibration on, with a pulse to feel it.
  void ChangeToOpen();
  // Turns vibration off.
  void ChangeToClose();

  const char* TypeName() const override { return "Shake"; }

 private:
  void ShowButtons(bool vibrationOn);
};
