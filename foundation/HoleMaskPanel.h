// HoleMaskPanel: the tutorial spotlight. Its child "HoleMask" carries a ring
// (CircleImage, ring form) far larger than the screen; the ring's thickness
// decides how much of the screen is dark. The panel moves the hole to a
// canvas position and grows or shrinks the ring's thickness linearly over a
// duration of game time, then runs its completion action.
//
// The completion action stays set: a later tween runs it again at its end
// unless it has been replaced. A tween of no duration ends on the next frame.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CircleImage.h"

class HoleMaskPanel : public eng::Component {
 public:
  static constexpr const char* kHoleMaskName = "HoleMask";  // the child carrying the ring

  eng::Handle<eng::RectTransform> _holeMaskRect;  // the rect of "HoleMask"
  eng::Handle<CircleImage> _circleImage;          // the ring on "HoleMask"
  float _fullThickness = 0.0f;   // the ring's radius (half the width of "HoleMask"), UI units
  std::function<void()> _onComplete;  // runs when a tween ends; may be unset
  bool _isInScaleTween = false;  // a thickness tween is running
  float _targetThickness = 0.0f;  // UI units
  float _duration = 0.0f;        // seconds of game time still to run
  float _speed = 0.0f;           // thickness per second of game time

  // The spotlight panel, registered when it wakes (none once it is gone).
  static HoleMaskPanel* Instance() { return instance_.get(); }

  // Finds the ring and takes its full thickness; registers the panel.
  void Awake() override;
  // Steps the thickness tween by the frame's game time.
  void Update() override;

  // Sets the thickness to fromScale of the full one at once, then tweens as DoScaleTo.
  HoleMaskPanel* DoScaleFromTo(eng::Vec2 anchorPos, float fromScale, float toScale, float duration);
  // Puts the hole at the canvas position and tweens the thickness to toScale of the full one.
  HoleMaskPanel* DoScaleTo(eng::Vec2 anchorPos, float toScale, float duration);
  // Sets the action run when a tween ends.
  void OnComplete(std::function<void()> action);

  const char* TypeName() const override { return "HoleMaskPanel"; }

 private:
  void Finish();
  bool endsNextFrame_ = false;  // a tween of no duration, ending on the next frame
  static inline eng::Handle<HoleMaskPanel> instance_;
};
