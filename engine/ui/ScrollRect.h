// ScrollRect: a scroll view. The player drags the content inside the
// viewport (usually an object with a Mask); the normalized position (0..1
// per axis, 0 = left / bottom) and the scroll bars follow, and dragging a
// bar moves the content. After the frame's updates (LateUpdate) a change of
// the content's position or size updates the bars, which raise their
// onValueChanged, and raises onValueChanged with the normalized position.
// Depends on: RectTransform, Scrollbar, EventSystem (pointer events).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Scrollbar.h"

namespace eng {


class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Handle<RectTransform> content;     // the moving object, a child of the viewport
  Handle<RectTransform> viewport;    // the window; none: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  // Raised with the normalized position after it changed. Subscribe in Awake.
  Event<Vec2> onValueChanged;

  // 0..1 per axis: 0 shows the left / bottom end of the content.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& e) override { (void)e; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override { (void)e; }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  const char* TypeName() const override { return "ScrollRect"; }

 private:
  RectTransform* view() const;
  // Bounds of the viewport and the content in the viewport's space.
  bool Bounds(Rect* viewB, Rect* contentB);
  void SetNormalized(float v, int axis);
  void UpdateScrollbars();
  void Clamp();
  bool PointerLocal(const PointerEventData& e, Vec2* local);

  Vec2 dragStartLocal_{0.0f};
  Vec3 contentStart_{0.0f};
  Rect prevView_, prevContent_;
  bool havePrev_ = false;
  bool updatingBars_ = false;
  uint64_t hBarSub_ = 0, vBarSub_ = 0;
  Handle<Scrollbar> hSubscribed_, vSubscribed_;
};

}  // namespace eng
