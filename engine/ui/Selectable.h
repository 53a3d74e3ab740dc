// Selectable: the base of controls the player presses (buttons, sliders,
// fields, drop-downs, scroll bars): they react only while interactable and
// while no canvas group above them turns interaction off.
// Depends on: CanvasGroup.
#pragma once

#include "engine/Component.h"

namespace eng {

class Selectable : public Component {
 public:
  bool interactable = true;  // reacts to the pointer

  // Interactable, enabled, active, and allowed by the canvas groups above.
  bool IsInteractable() const;
  const char* TypeName() const override { return "Selectable"; }
};

}  // namespace eng
