#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

void Slider::Set(float v, bool notify) {
  // The range may run backwards, but std::clamp needs its bounds in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A backwards range works: from 10 to 0, the value 2.5 gives
  // -7.5 / -10 = 0.75.
  return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* f = fillRect.get()) {
    glm::vec2 mn = f->anchorMin(), mx = f->anchorMax();
    // The fill grows from the end where the value starts: 0.3 spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    mn[axis] = reverse ? 1.0f - n : 0.0f;
    mx[axis] = reverse ? 1.0f : n;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    glm::vec2 mn = h->anchorMin(), mx = h->anchorMax();
    // Both anchors meet in one point, so the handle's length on this axis comes from its size
    // delta alone.
    mn[axis] = mx[axis] = reverse ? 1.0f - n : n;
    h->SetAnchors(mn, mx);
  }
}

void Slider::FromPointer(const PointerEventData& e) {
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  float f = 0.0f;
  if (!PointerFraction(e.position, vertical, &f)) return;
  float n = std::clamp(f, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) { FromPointer(e); }
void Slider::OnDrag(PointerEventData& e) { FromPointer(e); }

}  // namespace eng
