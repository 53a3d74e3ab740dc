// Selectable: the base of controls the player presses (buttons, sliders,
// fields, drop-downs, scroll bars): they react only while interactable and
// while no canvas group above them turns interaction off. Their look follows
// their state: after each frame's updates the target graphic takes the
// colour of the state (normal, pressed while the pointer holds it, disabled
// while it does not react) as a tint over its own colour.
// Depends on: CanvasGroup, Graphic, EventSystem (who holds the press).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class Graphic;

// The tints of a control's states, multiplied over its graphic's colour.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  // Greyed and see-through: a player reads it as "not now" over any colour.
  glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
};

class Selectable : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;  // reacts to the pointer
  ColorBlock colors;
  // The graphic that shows the state; when unset, the graphic on the control's
  // object, else the first one below it.
  Handle<Graphic> targetGraphic;

  // Interactable, enabled, active, and allowed by the canvas groups above.
  bool IsInteractable() const;
  // The state the control shows now.
  State currentState() const;
  // The graphic the state tints (targetGraphic or the one found), or nullptr.
  Graphic* StateGraphic() const;
  // Tints the graphic for the current state (each frame after the updates).
  void ApplyStateTint();

  void LateUpdate() override { ApplyStateTint(); }
  void OnDisable() override;
  const char* TypeName() const override { return "Selectable"; }

 protected:
  // Where a pointer event falls along the control's own rect, as a fraction
  // of its width (or height when vertical), unclamped. False when the control
  // doesn't take input, has no rect of its own, or the pointer misses its plane.
  bool PointerFraction(const glm::vec2& screen, bool vertical, float* fraction) const;
};

}  // namespace eng
