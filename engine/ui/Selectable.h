// Selectable: the base of controls the player presses (buttons, sliders,
// fields, drop-downs, scroll bars): they react only while interactable and
// while no canvas group above them turns interaction off.
// Depends on: CanvasGroup.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace eng {

class Selectable : public Component {
 public:
  bool interactable = true;  // reacts to the pointer

  // Interactable, enabled, active, and allowed by the canvas groups above.
  bool IsInteractable() const;
  const char* TypeName() const override { return "Selectable"; }

 protected:
  // Where a pointer event falls along the control's own rect, as a fraction
  // of its width (or height when vertical), unclamped. False when the control
  // doesn't take input, has no rect of its own, or the pointer misses its plane.
  bool PointerFraction(const glm::vec2& screen, bool vertical, float* fraction) const;
};

}  // namespace eng
