#include "app/UiPictures.h"

#include <algorithm>
#include <vector>

#include "rewards/KindPhoto.h"

namespace app {

namespace {
// Kept between calls for their memory: a panel draws many pictures a frame.
thread_local std::vector<glm::vec2> points_;
thread_local std::vector<glm::vec4> colours_;
}  // namespace

bool DrawNamedPicture(Draw2D& draw, const std::string& name, const glm::vec2 c[4], const glm::vec4& tint) {
  const KindPhoto::Drawn* drawn = name.empty() ? nullptr : KindPhoto::FindDrawn(name);
  if (!drawn) return false;
  // The picture's unit square, centred in the rectangle at its shorter side.
  const glm::vec2 right = c[1] - c[0], up = c[3] - c[0];
  const float w = glm::length(right), h = glm::length(up);
  if (w < 0.5f || h < 0.5f) return true;
  const float side = std::min(w, h);
  const glm::vec2 ux = right / w * side, uy = up / h * side;
  const glm::vec2 origin = c[0] + right * 0.5f + up * 0.5f - (ux + uy) * 0.5f;
  std::vector<glm::vec2>& pts = points_;
  std::vector<glm::vec4>& cols = colours_;
  pts.clear();
  cols.clear();
  for (size_t i = 0; i < drawn->points.size(); ++i) {
    const glm::vec2 p = drawn->points[i];
    pts.push_back(origin + ux * p.x + uy * p.y);
    cols.push_back(drawn->colors[i] * tint);
  }
  if (!drawn->indices.empty()) draw.Triangles(pts, cols, drawn->indices);
  return true;
}

}  // namespace app
