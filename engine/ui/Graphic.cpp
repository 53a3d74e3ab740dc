#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Awake() {
  rect_ = node()->GetOrAddComponent<RectTransform>();
  rect_->Attach(this);
}

void Graphic::SetColor(const glm::vec4& c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetStateTint(const glm::vec4& tint) {
  if (tint == stateTint_) return;
  stateTint_ = tint;
  SetVerticesDirty();
}

float Graphic::EffectiveAlpha() const { return color_.a * stateTint_.a * CanvasGroup::EffectiveAlpha(*node()); }

Canvas* Graphic::canvas() const { return rect_ ? rect_->rootCanvas() : nullptr; }

}  // namespace eng
