// Scrollbar: a bar with a handle whose position is a value from 0 to 1 (a
// vertical bar reads 1 at the top when it runs bottom to top). Setting the
// value raises onValueChanged when it changes; a scroll view sets it as its
// content moves, and the player may drag it. Depends on: Selectable, RectTransform.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {


class Scrollbar : public Selectable, public IPointerDownHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> handleRect;  // spans size of the bar at the value
  // Raised with the new value (0..1). Copied with the bar: subscribe in Awake.
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // Part of the bar the handle covers, 0..1.
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { (void)e; }
  void OnEnable() override { UpdateVisuals(); }
  const char* TypeName() const override { return "Scrollbar"; }

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
  void UpdateVisuals();
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reverse() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace eng
