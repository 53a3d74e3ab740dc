// Button: raises onClick when the pointer goes down and up on it (or on an
// element below it that has no click handler of its own) while it is
// interactable. Needs a graphic on its object or a child to catch the pointer.
// Depends on: Selectable, EventSystem (pointer events).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Raised on each click. Copied with the button: subscribe in Awake.
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  const char* TypeName() const override { return "Button"; }
};

}  // namespace eng
