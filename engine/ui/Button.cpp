/*
 * Passes a pointer click on as onClick, unless the button isn't interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& e) {
  (void)e;
  if (IsInteractable()) onClick.Raise();
}

}  // namespace eng
