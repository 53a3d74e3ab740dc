// VibratorBtnUI: a one-button form of the vibration switch whose picture shows
// the state. Removed on tablets and music players, which do not vibrate.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class VibratorBtnUI : public eng::Component {
 public:
  eng::Handle<eng::Button> btn;    // its own button, taken when it wakes
  eng::Handle<eng::Image> btnImg;  // its own picture, taken when it wakes
  std::string vibratorOnSprite;    // picture while vibration is on (scene)
  std::string vibratorOffSprite;   // picture while vibration is off (scene)
  // Scene setting: when set, the picture follows the switch (else it shows no state).
  bool _isFirstLoad = false;

  // Takes its button and picture; hides itself on a device without vibration, else binds the switch.
  void Awake() override;
  // Lets the picture follow the switch, when the scene asks for it.
  void Start() override;

  const char* TypeName() const override { return "VibratorBtnUI"; }

 private:
  void ShowState(bool vibrationOn);
};
