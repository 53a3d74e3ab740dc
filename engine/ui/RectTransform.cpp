#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeindex>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace eng {

Graphic* RectTransform::graphic() const { return static_cast<Graphic*>(graphic_.get()); }
CanvasGroup* RectTransform::group() const { return static_cast<CanvasGroup*>(group_.get()); }
Mask* RectTransform::mask() const { return static_cast<Mask*>(mask_.get()); }
void RectTransform::Attach(Graphic* g) { graphic_ = g; }
void RectTransform::Attach(CanvasGroup* g) { group_ = g; }
void RectTransform::Attach(Mask* m) { mask_ = m; }

// ---------------------------------------------------------------- layout

void RectTransform::ParentFrame(Vec2* size, Vec2* pivot) const {
  // Without a parent rect the size is zero, so anchors have no effect and the anchored position
  // equals the local position.
  const Node* p = node() ? node()->parent() : nullptr;
  const RectTransform* pr = p ? FindRect(*p) : nullptr;
  *size = pr ? pr->size() : Vec2(0.0f);
  *pivot = pr ? pr->pivot_ : Vec2(0.5f);
}

Vec2 RectTransform::size() const {
  Vec2 ps, pp;
  ParentFrame(&ps, &pp);
  // Anchors 0 to 1 in a parent 800 wide with a size delta of -20 give 780; equal anchors give just
  // the delta.
  return ps * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  // The pivot is the local origin: width 100 and pivot 0.5 start at x = -50.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SyncTo(Vec2 parentSize, Vec2 parentPivot) {
  Node* n = node();
  // The anchor point in the parent's local space. For a parent 800 wide with pivot 0.5 and both
  // anchors at 1, x is -400 + 800 = 400; an anchored x of -30 then puts the node at 370.
  const Vec2 ref = -parentPivot * parentSize + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  const Vec3 lp = n->localPosition();
  const Vec2 cur(lp.x, lp.y);
  // Exact comparison works because applied_ holds the very values last written or read. This test
  // comes first, so an outside move wins even if the anchor point changed too.
  if (!synced_ || cur != applied_) {
    // First sight, or the object was moved through its transform: the
    // anchored position follows the object.
    anchored_ = cur - ref;
    applied_ = cur;
    lastRef_ = ref;
    synced_ = true;
    return;
  }
  if (ref == lastRef_) return;
  // The anchor point moved (parent resized, new parent, new anchors): keep
  // the anchored position.
  const Vec2 want = ref + anchored_;
  n->SetLocalPosition(Vec3(want, lp.z));
  applied_ = want;
  lastRef_ = ref;
}

void RectTransform::Sync() {
  if (!node()) return;
  Vec2 ps, pp;
  ParentFrame(&ps, &pp);
  SyncTo(ps, pp);
}

void RectTransform::SyncChildren() {
  const Vec2 s = size();
  // The walk stops at a child without a rect transform; anything below it is not reached.
  for (auto& c : node()->children())
    if (RectTransform* r = FindRect(*c)) {
      r->SyncTo(s, pivot_);
      r->SyncChildren();
    }
}

void RectTransform::SyncTree() {
  if (!node()) return;
  Sync();
  SyncChildren();
}

// ---------------------------------------------------------------- setters

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ++layoutStamp_;
  if (node()) node()->NoteSubtreeChange();
  Sync();  // take a pending move first, so the anchored position is kept
  anchorMin_ = min;
  anchorMax_ = max;
  SyncTree();
}

void RectTransform::SetPivot(Vec2 v) {
  ++layoutStamp_;
  if (node()) node()->NoteSubtreeChange();
  // The old pivot must still be in place here, or a pending move would be measured from the wrong
  // anchor point.
  Sync();
  pivot_ = v;
  SyncTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  ++layoutStamp_;
  if (node()) node()->NoteSubtreeChange();
  Sync();
  sizeDelta_ = v;
  // The node's own anchor point does not depend on its size, so only the children need placing
  // again.
  SyncChildren();
}

Vec2 RectTransform::anchoredPosition() {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  ++layoutStamp_;
  if (node()) node()->NoteSubtreeChange();
  Sync();
  anchored_ = p;
  // Sync has just brought lastRef_ up to date, so the new offset can be added to it directly.
  const Vec2 want = lastRef_ + p;
  const Vec3 lp = node()->localPosition();
  node()->SetLocalPosition(Vec3(want, lp.z));
  applied_ = want;
}

// ---------------------------------------------------------------- space

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
  Sync();
  const Rect r = rect();
  const Mat4 m = node()->localToWorld();
  auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  // Order is bottom-left, top-left, top-right, bottom-right in local space.
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Node* n = node(); n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::screenRect() {
  Canvas* c = rootCanvas();
  const Camera* cam = c ? c->eventCamera() : nullptr;
  Vec2 lo(0.0f), hi(0.0f);
  bool first = true;
  for (const Vec3& w : GetWorldCorners()) {
    const Vec2 s = cam ? Vec2(cam->WorldToScreenPoint(w)) : Vec2(w);
    lo = first ? s : glm::min(lo, s);
    hi = first ? s : glm::max(hi, s);
    first = false;
  }
  // The box around all four projected corners, so a rotated rectangle yields its axis-aligned
  // bounds.
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Ray RectTransform::ScreenRay(Vec2 screen, const Camera* cam) {
  if (cam) return cam->ScreenPointToRay(screen);
  // A screen-space overlay: UI units are pixels, the screen at z = 0.
  return {Vec3(screen, -100.0f), Vec3(0.0f, 0.0f, 1.0f)};
}

bool RectTransform::ScreenPointToWorldPoint(Vec2 screen, const Camera* cam, Vec3* world) {
  Sync();
  const Ray ray = ScreenRay(screen, cam);
  const Vec3 normal = node()->rotation() * Vec3(0.0f, 0.0f, -1.0f);
  // Intersects the ray with the node's plane. For an unrotated overlay node at z = 0 this is -1,
  // and t is -100 / -1 = 100, which brings the ray from z = -100 to the plane.
  const float denom = glm::dot(ray.direction, normal);
  // A ray parallel to the plane has no single hit point; world is left untouched.
  if (std::fabs(denom) < 1e-12f) return false;
  const float t = glm::dot(node()->position() - ray.origin, normal) / denom;
  if (world) *world = ray.GetPoint(t);
  return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const Camera* cam, Vec2* local) {
  Vec3 w;
  if (!ScreenPointToWorldPoint(screen, cam, &w)) return false;
  if (local) *local = Vec2(node()->InverseTransformPoint(w));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const Camera* cam) {
  Vec2 p;
  // Testing in local space takes the node's rotation and scale into account, and points on the
  // border count as inside.
  return ScreenPointToLocalPoint(screen, cam, &p) && rect().Contains(p);
}

}  // namespace eng
