/*
 * Measures the window and the content as boxes in the window's own space and scrolls by writing
 * the content's local position. Drags and scroll bars move the content on separate paths, and
 * neither reports the move itself. LateUpdate compares the boxes with the last ones it saw and, on
 * a difference, refreshes the bars and raises onValueChanged, so moves made by other code are
 * noticed too. OnBeginDrag has to store the start points before OnDrag can use them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return node()->GetComponent<RectTransform>();
}

// Takes the smallest box around the content's four corners, so scaled or turned content still gets
// an upright box. When either rectangle is missing it returns false and leaves both outputs
// untouched.
bool ScrollRect::Bounds(Rect* viewB, Rect* contentB) {
  RectTransform* v = view();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  *viewB = v->rect();
  Vec2 lo(0.0f), hi(0.0f);
  bool first = true;
  for (const Vec3& w : c->GetWorldCorners()) {
    const Vec2 p(v->node()->InverseTransformPoint(w));
    lo = first ? p : glm::min(lo, p);
    hi = first ? p : glm::max(hi, p);
    first = false;
  }
  *contentB = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

Vec2 ScrollRect::normalizedPosition() {
  Rect vb, cb;
  if (!Bounds(&vb, &cb)) return Vec2(0.0f);
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    const float hidden = cb.size()[a] - vb.size()[a];
    // Content that fits has nothing hidden to divide by, so it reads only 0 or 1. Otherwise, with
    // the window at 0..100 and the content at -50..250, 200 units are hidden and the result is 50
    // / 200 = 0.25.
    if (hidden <= 0.0f)
      out[a] = vb.min()[a] > cb.min()[a] ? 1.0f : 0.0f;
    else
      out[a] = (vb.min()[a] - cb.min()[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
  Rect vb, cb;
  if (!Bounds(&vb, &cb) || std::isnan(value)) return;
  const float hidden = cb.size()[axis] - vb.size()[axis];
  // The inverse of normalizedPosition: 0.25 with 200 hidden and a window minimum of 0 wants the
  // content's minimum at -50. The value is not clamped, so one outside 0..1 moves the content past
  // its end.
  const float wantMin = vb.min()[axis] - value * hidden;
  const float delta = wantMin - cb.min()[axis];
  if (std::fabs(delta) < 1e-5f) return;
  Node* cn = content->node();
  Vec3 lp = cn->localPosition();
  // The delta is measured in the window's space but added in the space of the content's parent,
  // which is why the content belongs directly under the viewport.
  lp[axis] += delta;
  cn->SetLocalPosition(lp);
}

bool ScrollRect::PointerLocal(const PointerEventData& e, Vec2* local) {
  RectTransform* v = view();
  if (!v) return false;
  Canvas* c = v->rootCanvas();
  return v->ScreenPointToLocalPoint(e.position, c ? c->eventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content || !PointerLocal(e, &dragStartLocal_)) return;
  contentStart_ = content->node()->localPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Vec2 local;
  if (!content || !PointerLocal(e, &local)) return;
  // Measured from the start of the drag, not from the last event, so clamping loses nothing: a
  // pointer 50 units past the limit must come back 50 before the content moves again.
  const Vec2 d = local - dragStartLocal_;
  Vec3 p = contentStart_;
  if (horizontal) p.x += d.x;
  if (vertical) p.y += d.y;
  content->node()->SetLocalPosition(p);
  if (movementType == MovementType::Clamped) Clamp();
}

void ScrollRect::Clamp() {
  Rect vb, cb;
  if (!Bounds(&vb, &cb)) return;
  Vec3 lp = content->node()->localPosition();
  for (int a = 0; a < 2; ++a) {
    float offset = 0.0f;
    if (cb.size()[a] >= vb.size()[a]) {
      // Larger content may leave no gap at either edge: with the window at 0..100, content at
      // 20..320 is shifted by -20.
      if (cb.min()[a] > vb.min()[a]) offset = vb.min()[a] - cb.min()[a];
      else if (cb.max()[a] < vb.max()[a]) offset = vb.max()[a] - cb.max()[a];
    } else {
      // Smaller than the window: stays inside it.
      if (cb.min()[a] < vb.min()[a]) offset = vb.min()[a] - cb.min()[a];
      else if (cb.max()[a] > vb.max()[a]) offset = vb.max()[a] - cb.max()[a];
    }
    lp[a] += offset;
  }
  content->node()->SetLocalPosition(lp);
}

void ScrollRect::UpdateScrollbars() {
  Rect vb, cb;
  if (!Bounds(&vb, &cb)) return;
  const Vec2 n = normalizedPosition();
  // Bars hold their value within 0..1, so without this flag their event would pull content lying
  // past its end back to the limit.
  updatingBars_ = true;
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a)
    if (Scrollbar* b = bars[a]) {
      const float cs = cb.size()[a];
      b->SetSize(cs > 0.0f ? std::clamp(vb.size()[a] / cs, 0.0f, 1.0f) : 1.0f);
      b->SetValue(n[a]);
    }
  updatingBars_ = false;
}

void ScrollRect::OnEnable() {
  // A bar dragged by the player moves the content.
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // The bar subscribed to is remembered because the public handle may point to another bar by
    // the time OnDisable unsubscribes.
    hSubscribed_ = h;
    hBarSub_ = h->onValueChanged.Subscribe([this](float v) {
      if (!updatingBars_) SetNormalized(v, 0);
    });
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    vSubscribed_ = v;
    vBarSub_ = v->onValueChanged.Subscribe([this](float val) {
      if (!updatingBars_) SetNormalized(val, 1);
    });
  }
  // Makes the next LateUpdate with valid bounds report even if nothing moved.
  havePrev_ = false;
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = hSubscribed_.get()) h->onValueChanged.Unsubscribe(hBarSub_);
  if (Scrollbar* v = vSubscribed_.get()) v->onValueChanged.Unsubscribe(vBarSub_);
  hSubscribed_ = nullptr;
  vSubscribed_ = nullptr;
}

void ScrollRect::LateUpdate() {
  Rect vb, cb;
  if (!Bounds(&vb, &cb)) return;
  if (havePrev_ && vb == prevView_ && cb == prevContent_) return;
  // Stored before the events go out, so content moved by a listener counts as a new change in the
  // next frame.
  prevView_ = vb;
  prevContent_ = cb;
  havePrev_ = true;
  UpdateScrollbars();
  onValueChanged.Raise(normalizedPosition());
}

}  // namespace eng
