// Music: the sound switch of the settings menu. Two buttons, one shown at a
// time: "turn sound on" while it is off and "turn sound off" while it is on.
// The choice is stored under "isOpenMusic" and mutes or unmutes both groups.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class Music : public eng::Component {
 public:
  eng::Handle<eng::Button> changeToOpenButton;   // shown while the sound is off; turns it on
  eng::Handle<eng::Button> changeToCloseButton;  // shown while the sound is on; turns it off

  // Whether the sound is on.
  bool isOpenMusic() const { return _isOpenMusic; }
  // Sets the switch and stores it (1 on, 0 off).
  void SetIsOpenMusic(bool on);

  // Binds the buttons and shows the one that fits the stored switch.
  void Start() override;
  // Turns the sound on: unmutes, swaps the buttons, stores it.
  void ChangeToOpen();
  // Turns the sound off: mutes, swaps the buttons, stores it.
  void ChangeToClose();

  const char* TypeName() const override { return "Music"; }

 private:
  void ShowButtons();
  bool _isOpenMusic = true;
};
