// The kinds' photos: a side view of each kind's look (content/data/
// dinosaurs.json), its parts projected on the plane of its length (z, to the
// right) and height (y, up). Boxes keep their outline; round parts become the
// ellipse of their outline's extent.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/DinosaurKinds.h"
#include "content/scene/RewardScenes.h"
#include "rewards/KindPhoto.h"

namespace content {

namespace {

constexpr float kMargin = 0.06f;  // of the picture's side, kept free around the kind
constexpr int kEllipseSegments = 20;

struct Flat {
  std::vector<eng::Vec2> outline;  // in the kind's units
  eng::Vec4 color;
};

// Convex hull of a few points (monotone chain), counter-clockwise.
std::vector<eng::Vec2> Hull(std::vector<eng::Vec2> p) {
  std::sort(p.begin(), p.end(), [](eng::Vec2 a, eng::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  auto cross = [](eng::Vec2 o, eng::Vec2 a, eng::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<eng::Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0.0f) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

Flat Project(const ShapePart& part, float scale) {
  const eng::Quat q = eng::EulerToQuat({part.rotation.x, part.rotation.y, part.rotation.z});
  const eng::Vec3 half(part.size.x / 2.0f, part.size.y / 2.0f, part.size.z / 2.0f);
  const eng::Vec3 centre(part.position.x, part.position.y, part.position.z);
  std::vector<eng::Vec2> corners;
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 c((i & 1 ? 1.0f : -1.0f) * half.x, (i & 2 ? 1.0f : -1.0f) * half.y, (i & 4 ? 1.0f : -1.0f) * half.z);
    const eng::Vec3 w = (centre + q * c) * scale;
    corners.emplace_back(w.z, w.y);
  }
  Flat f;
  f.color = {part.color[0], part.color[1], part.color[2], part.color[3]};
  if (part.shape == "box") {
    f.outline = Hull(corners);
    return f;
  }
  eng::Vec2 lo(corners[0]), hi(corners[0]);
  for (const eng::Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const eng::Vec2 mid = (lo + hi) / 2.0f, r = (hi - lo) / 2.0f;
  if (part.shape == "cone") {
    f.outline = {{lo.x, lo.y}, {hi.x, lo.y}, {mid.x, hi.y}};
    return f;
  }
  for (int i = 0; i < kEllipseSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipseSegments;
    f.outline.emplace_back(mid.x + r.x * std::cos(a), mid.y + r.y * std::sin(a));
  }
  return f;
}

}  // namespace

void RegisterKindPhotos(const DinosaurCatalog& catalog) {
  for (const DinosaurKind& kind : catalog.kinds) {
    std::vector<Flat> flats;
    eng::Vec2 lo(1e9f), hi(-1e9f);
    for (const ShapePart& part : kind.look.parts) {
      Flat f = Project(part, kind.look.scale);
      for (const eng::Vec2& p : f.outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      flats.push_back(std::move(f));
    }
    if (flats.empty()) continue;
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    if (side <= 0.0f) continue;
    const float fit = (1.0f - 2.0f * kMargin) / side;
    const eng::Vec2 offset = eng::Vec2(0.5f) - (lo + hi) / 2.0f * fit;
    std::vector<KindPhoto::Shape> shapes;
    for (Flat& f : flats) {
      KindPhoto::Shape s;
      s.color = f.color;
      for (const eng::Vec2& p : f.outline) s.outline.push_back(offset + p * fit);
      shapes.push_back(std::move(s));
    }
    KindPhoto::Register(kind.photo, std::move(shapes));
  }
}

}  // namespace content
