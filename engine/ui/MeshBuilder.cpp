#include "engine/ui/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace eng {

Color32 MeshBuilder::ToColor32(const glm::vec4& c) {
  // nearbyint rounds halves to even in the default rounding mode.
  auto ch = [](float v) { return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace eng
