/*
 * Decides whether a control takes input and turns a screen position into a fraction along the
 * control's rectangle for the controls built on it.
 */
#include "engine/ui/Selectable.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*node());
}

bool Selectable::PointerFraction(const glm::vec2& screen, bool vertical, float* fraction) const {
  if (!IsInteractable()) return false;
  RectTransform* rt = node()->GetComponent<RectTransform>();
  if (!rt) return false;
  Canvas* c = rt->rootCanvas();
  glm::vec2 local;
  if (!rt->ScreenPointToLocalPoint(screen, c ? c->eventCamera() : nullptr, &local)) return false;
  // The rectangle's origin is its pivot, so its minimum is subtracted first: x = -50, width 200
  // and a local x of 0 give 0.25.
  const Rect r = rt->rect();
  const float len = vertical ? r.height : r.width;
  if (len <= 0.0f) return false;
  *fraction = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
  return true;
}

}  // namespace eng
