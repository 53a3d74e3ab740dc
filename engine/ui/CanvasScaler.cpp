/*
 * Works out the canvas's scale factor; an empty result makes Canvas::Refresh keep the last one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<float> CanvasScaler::ComputeScaleFactor(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    if (scaleFactor <= 0.0f) return std::nullopt;
    return scaleFactor;
  }
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return std::nullopt;
  const float sx = static_cast<float>(w) / referenceResolution.x;
  const float sy = static_cast<float>(h) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      const float lw = std::log2(sx), lh = std::log2(sy);
      // Blending logarithms weighs doubling and halving alike: sx 2 and sy 0.5 at m 0.5 give 2^0 =
      // 1, where a plain average would give 1.25. For sx 2, sy 1 the result is about 1.41.
      return std::exp2(lw + (lh - lw) * m);
    }
  }
}

}  // namespace eng
