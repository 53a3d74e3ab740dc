#include "app/UiPictures.h"

#include <algorithm>
#include <vector>

#include "rewards/KindPhoto.h"

namespace app {

bool DrawNamedPicture(Draw2D& draw, const std::string& name, const glm::vec2 c[4], const glm::vec4& tint) {
  const std::vector<KindPhoto::Shape>* shapes = name.empty() ? nullptr : KindPhoto::Find(name);
  if (!shapes) return false;
  // The picture's unit square, centred in the rectangle at its shorter side.
  const glm::vec2 right = c[1] - c[0], up = c[3] - c[0];
  const float w = glm::length(right), h = glm::length(up);
  if (w < 0.5f || h < 0.5f) return true;
  const float side = std::min(w, h);
  const glm::vec2 ux = right / w * side, uy = up / h * side;
  const glm::vec2 origin = c[0] + right * 0.5f + up * 0.5f - (ux + uy) * 0.5f;
  std::vector<glm::vec2> pts;
  std::vector<glm::vec4> cols;
  std::vector<uint32_t> idx;
  for (const KindPhoto::Shape& s : *shapes) {
    if (s.outline.size() < 3) continue;
    const auto base = static_cast<uint32_t>(pts.size());
    for (const glm::vec2& p : s.outline) {
      pts.push_back(origin + ux * p.x + uy * p.y);
      cols.push_back(s.color * tint);
    }
    for (uint32_t i = 1; i + 1 < s.outline.size(); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
  }
  if (!idx.empty()) draw.Triangles(pts, cols, idx);
  return true;
}

}  // namespace app
