#include "engine/ui/Selectable.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*node());
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (EventSystem* es = world().FindService<EventSystem>()) {
    const PointerEventData& p = es->pointer();
    // Held down on this control (or a child that passed the press up) and still over it.
    if (p.pointerPress.get() == node() && p.eligibleForClick) return State::Pressed;
  }
  return State::Normal;
}

Graphic* Selectable::StateGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  if (Graphic* g = node()->GetComponent<Graphic>()) return g;
  return node()->GetComponentInChildren<Graphic>(true);
}

void Selectable::ApplyStateTint() {
  Graphic* g = StateGraphic();
  if (!g) return;
  switch (currentState()) {
    case State::Normal: g->SetStateTint(colors.normalColor); break;
    case State::Pressed: g->SetStateTint(colors.pressedColor); break;
    case State::Disabled: g->SetStateTint(colors.disabledColor); break;
  }
}

void Selectable::OnDisable() {
  // A switched-off control drives nothing: its graphic shows its own colour.
  if (Graphic* g = StateGraphic()) g->SetStateTint(glm::vec4(1.0f));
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
