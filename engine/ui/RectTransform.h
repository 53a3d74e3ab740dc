// RectTransform: the rectangle of a UI object, laid out in its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle, min and max corner), a pivot
// (fraction of the own rectangle), the anchored position (pivot relative to
// the anchor point, UI units) and the size delta (size minus the anchors'
// span) give the rectangle. The object's transform stays the truth for its
// position: moving the object moves its anchored position, and a change of
// the parent's rectangle keeps the anchored position. Reads bring the object
// up to date with its parent first.
// Depends on: Component, Node, Camera (screen conversions).
#pragma once

#include <array>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/core/Ray.h"
#include "engine/ui/Rect.h"

namespace eng {

class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class Mask;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  // Sets both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  // Position of the pivot relative to the anchor point, UI units.
  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 p);
  // Size minus the span of the anchors in the parent, UI units.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);

  // The rectangle in the object's own space (the pivot at the origin), UI units.
  Rect rect() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  Vec2 size() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners();
  // The rectangle on the screen in pixels (origin bottom-left), seen through
  // the canvas's event camera.
  Rect screenRect();
  // The canvas at the root of this object's UI tree, or nullptr.
  Canvas* rootCanvas() const;

  // Where a screen pixel falls on this rectangle's plane, seen by cam (nullptr:
  // a screen-space overlay, where UI units are pixels); false when the ray
  // misses the plane.
  bool ScreenPointToWorldPoint(Vec2 screen, const Camera* cam, Vec3* world);
  // The same point in this rectangle's own space.
  bool ScreenPointToLocalPoint(Vec2 screen, const Camera* cam, Vec2* local);
  // True when the screen pixel falls inside the rectangle.
  bool ContainsScreenPoint(Vec2 screen, const Camera* cam);
  // The ray of a screen pixel seen by cam (nullptr: straight into the screen).
  static Ray ScreenRay(Vec2 screen, const Camera* cam);

  // The graphic, group and mask on this object (set when they wake).
  Graphic* graphic() const;
  CanvasGroup* group() const;
  Mask* mask() const;

  // Internal: brings the object's position up to date with a parent
  // rectangle of the size and pivot (zero size for a parent without one).
  void SyncTo(Vec2 parentSize, Vec2 parentPivot);
  // Internal: brings this object and its descendants up to date.
  void SyncTree();
  // Internal: the same as components, without a call (the raycast reads them per element).
  Component* graphicComponent() const { return graphic_.get(); }
  Component* groupComponent() const { return group_.get(); }
  Component* maskComponent() const { return mask_.get(); }
  void Attach(Graphic* g);
  void Attach(CanvasGroup* g);
  void Attach(Mask* m);

  // Rises with every setter call of any rect transform (each setter also
  // notes the change on its object's subtree, which the event system reads).
  static uint64_t layoutStamp() { return layoutStamp_; }

  void Awake() override { Sync(); }
  const char* TypeName() const override { return "RectTransform"; }

 private:
  void Sync();
  void SyncChildren();
  void ParentFrame(Vec2* size, Vec2* pivot) const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{100.0f};
  Vec2 anchored_{0.0f};
  Vec2 applied_{0.0f};  // local x, y this component last wrote or saw
  Vec2 lastRef_{0.0f};  // anchor point used then
  bool synced_ = false;
  inline static uint64_t layoutStamp_ = 0;
  // Held as components so this header needs none of their types.
  Handle<Component> graphic_;
  Handle<Component> group_;
  Handle<Component> mask_;
};

// The rect transform of an object, or nullptr (exact type, no cast).
inline RectTransform* FindRect(const Node& n) {
  Component* c = n.rectComponent();
  if (c && !c->state().destroyed) return static_cast<RectTransform*>(c);
  // A second rect transform behind a destroyed one (rare): look further.
  if (c)
    for (auto& e : n.entries())
      if (e.comp->typeId() == c->typeId() && !e.comp->state().destroyed)
        return static_cast<RectTransform*>(e.comp.get());
  return nullptr;
}

}  // namespace eng
