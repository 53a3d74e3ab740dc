#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void CanvasGroup::Awake() { node()->GetOrAddComponent<RectTransform>()->Attach(this); }

namespace {
template <class F>
void ForGroups(const Node& start, F&& f) {
  for (const Node* n = &start; n; n = n->parent())
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // A group's own value counts before it cuts off its parents: 0.5 under 0.5 gives 0.25, but
      // 0.5 if the inner group ignores parents.
      if (!f(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Node& n) {
  float a = 1.0f;
  ForGroups(n, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Node& n) {
  bool ok = true;
  ForGroups(n, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const Node& n) {
  bool ok = true;
  ForGroups(n, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace eng
