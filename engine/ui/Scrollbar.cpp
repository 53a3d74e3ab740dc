#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Scrollbar::Set(float v, bool notify) {
  // NaN is caught first because it would pass through the clamp and never compare equal to the
  // stored value.
  v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float s) {
  s = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  const int axis = vertical() ? 1 : 0;
  const float v = reverse() ? 1.0f - value_ : value_;
  // The handle travels only over the part it doesn't cover: size 0.2 and value 0.5 give anchors
  // 0.4 to 0.6.
  const float start = v * (1.0f - size_);
  glm::vec2 mn = h->anchorMin(), mx = h->anchorMax();
  mn[axis] = start;
  mx[axis] = start + size_;
  h->SetAnchors(mn, mx);
}

void Scrollbar::FromPointer(const PointerEventData& e) {
  float f = 0.0f;
  // A handle that fills the bar has no travel, and 1 - size_ below would be zero.
  if (size_ >= 1.0f || !PointerFraction(e.position, vertical(), &f)) return;
  // The handle's centre follows the pointer.
  float v = std::clamp((f - size_ * 0.5f) / (1.0f - size_), 0.0f, 1.0f);
  if (reverse()) v = 1.0f - v;
  SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) { FromPointer(e); }
void Scrollbar::OnDrag(PointerEventData& e) { FromPointer(e); }

}  // namespace eng
