// Mask: clips the drawing and the pointer hits of everything below its
// object to the object's rectangle (the window of a scroll view).
// Depends on: RectTransform.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;  // draw the object's own graphic too

  void Awake() override;
  const char* TypeName() const override { return "Mask"; }
};

}  // namespace eng
