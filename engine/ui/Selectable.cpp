#include "engine/ui/Selectable.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*node());
}

}  // namespace eng
