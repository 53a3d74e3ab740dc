// CanvasScaler: sets the scale factor of the canvas on its object from the
// screen size, so a layout made for a reference resolution fits any screen.
//
// Match width or height blends (in log space) between fitting the width and
// fitting the height; Expand takes the smaller scale, so the whole reference
// resolution stays on the screen; Shrink the larger. A screen without area
// keeps the last scale. Depends on: Canvas.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                          // constant pixel size: pixels per UI unit
  glm::vec2 referenceResolution{800.0f, 600.0f};     // pixels the layout was made for
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;                   // 0: fit the width, 1: fit the height
  float referencePixelsPerUnit = 100.0f;             // given to the canvas

  // The scale factor for a screen of w x h pixels; nothing when the screen
  // or the reference has no area.
  std::optional<float> ComputeScaleFactor(int w, int h) const;
  const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace eng
