// Rect: an axis-aligned rectangle (position of its minimum corner and its size).
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct Rect {
  float x = 0.0f, y = 0.0f;           // minimum corner
  float width = 0.0f, height = 0.0f;  // size

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  // True when p lies inside or on the border.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng
