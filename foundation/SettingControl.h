// SettingControl: a small drop-down popup with one toggle. Its button opens
// and closes the popup; a press anywhere outside the popup and its button
// closes it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

class SettingControl : public eng::Component {
 public:
  eng::Handle<eng::Button> setBtn;  // the button on this object, taken at wake
  eng::Handle<eng::Node> show;      // the popup (scene); child 0 holds the toggle, whose child 0 is its mark

  // Takes the button and binds the popup and its toggle.
  void Awake() override;
  // Closes the popup after a press outside it.
  void LateUpdate() override;

  const char* TypeName() const override { return "SettingControl"; }

 private:
  bool PressIsOnPopup() const;
};
