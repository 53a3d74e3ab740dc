// Slider: a value between minValue and maxValue that the player drags along
// the slider's rectangle. Setting the value raises onValueChanged when it
// changes (SetValueWithoutNotify does not); the fill and handle rectangles
// follow the value through their anchors. Depends on: Selectable, RectTransform.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {


class Slider : public Selectable, public IPointerDownHandler, public IDragHandler,
               public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;    // stretched from the start to the value
  Handle<RectTransform> handleRect;  // placed at the value
  // Raised with the new value. Copied with the slider: subscribe in Awake.
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Sets the range; the value is clamped into it.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { (void)e; }
  void OnEnable() override { UpdateVisuals(); }
  const char* TypeName() const override { return "Slider"; }

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& e);
  void UpdateVisuals();

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool whole_ = false;
};

}  // namespace eng
