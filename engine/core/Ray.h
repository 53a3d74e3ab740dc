// Ray: a half line in world space, for physics queries and camera picking.
// Depends on glm only.
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};                 // world units
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // any length; queries normalise it

  // The point `distance` world units along the normalised direction.
  glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace eng
