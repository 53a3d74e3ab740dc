#include "rewards/KindPhoto.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

std::map<std::string, std::vector<KindPhoto::Shape>>& KindPhoto::Pictures() {
  static std::map<std::string, std::vector<Shape>> pictures;
  return pictures;
}

std::map<std::string, KindPhoto::Drawn>& KindPhoto::DrawnPictures() {
  static std::map<std::string, Drawn> drawn;
  return drawn;
}

void KindPhoto::Register(const std::string& name, std::vector<Shape> shapes) {
  Pictures()[name] = std::move(shapes);
  DrawnPictures().erase(name);
}

const KindPhoto::Drawn* KindPhoto::FindDrawn(const std::string& name) {
  auto d = DrawnPictures().find(name);
  if (d != DrawnPictures().end()) return &d->second;
  const std::vector<Shape>* shapes = Find(name);
  if (!shapes) return nullptr;
  return &DrawnPictures().emplace(name, Draw(*shapes)).first->second;
}

namespace {
constexpr float kInk = 0.035f;          // the outline's width, in the picture's side
constexpr float kShadowDrop = 0.045f;   // how far below the shadow falls
const eng::Vec4 kInkColor{0.13f, 0.11f, 0.17f, 1.0f};
const eng::Vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.22f};

// The convex outline grown outwards by d along its corners' mitres.
std::vector<eng::Vec2> Grown(const std::vector<eng::Vec2>& o, float d) {
  float area = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) {
    const eng::Vec2 a = o[i], b = o[(i + 1) % o.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const float turn = area >= 0.0f ? 1.0f : -1.0f;  // counter-clockwise outlines face out to the right
  std::vector<eng::Vec2> out(o.size());
  for (size_t i = 0; i < o.size(); ++i) {
    const eng::Vec2 prev = o[(i + o.size() - 1) % o.size()], here = o[i], next = o[(i + 1) % o.size()];
    auto normal = [turn](eng::Vec2 e) {
      const float len = glm::length(e);
      return len > 1e-6f ? eng::Vec2(e.y, -e.x) * (turn / len) : eng::Vec2(0.0f);
    };
    const eng::Vec2 n1 = normal(here - prev), n2 = normal(next - here);
    eng::Vec2 m = n1 + n2;
    const float ml = glm::length(m);
    if (ml < 1e-4f) {
      out[i] = here + n1 * d;
      continue;
    }
    m /= ml;
    // The mitre's length, capped so a sharp tip does not spike.
    const float cosHalf = std::max(0.5f, glm::dot(m, n1));
    out[i] = here + m * (d / cosHalf);
  }
  return out;
}

void Fan(KindPhoto::Drawn& d, const std::vector<eng::Vec2>& outline, const eng::Vec4& top, const eng::Vec4& bottom,
         float lo, float hi) {
  const auto base = static_cast<uint32_t>(d.points.size());
  for (const eng::Vec2& p : outline) {
    d.points.push_back(p);
    const float t = hi > lo ? std::clamp((p.y - lo) / (hi - lo), 0.0f, 1.0f) : 1.0f;
    d.colors.push_back(bottom + (top - bottom) * t);
  }
  for (uint32_t i = 1; i + 1 < outline.size(); ++i) d.indices.insert(d.indices.end(), {base, base + i, base + i + 1});
}
}  // namespace

KindPhoto::Drawn KindPhoto::Draw(const std::vector<Shape>& shapes) {
  Drawn d;
  for (const Shape& s : shapes) {
    if (s.outline.size() < 3) continue;
    std::vector<eng::Vec2> shadow = Grown(s.outline, kInk);
    for (eng::Vec2& p : shadow) p.y -= kShadowDrop;
    Fan(d, shadow, kShadowColor, kShadowColor, 0.0f, 0.0f);
  }
  for (const Shape& s : shapes)
    if (s.outline.size() >= 3) {
      eng::Vec4 ink = kInkColor;
      ink.a = s.color.a;
      Fan(d, Grown(s.outline, kInk), ink, ink, 0.0f, 0.0f);
    }
  for (const Shape& s : shapes) {
    if (s.outline.size() < 3) continue;
    float lo = s.outline[0].y, hi = lo;
    for (const eng::Vec2& p : s.outline) {
      lo = std::min(lo, p.y);
      hi = std::max(hi, p.y);
    }
    // Lit from above: a little lighter at the top, a little deeper at the bottom.
    const eng::Vec4 top(glm::min(eng::Vec3(s.color) * 1.06f + 0.03f, eng::Vec3(1.0f)), s.color.a);
    const eng::Vec4 bottom(eng::Vec3(s.color) * 0.86f, s.color.a);
    Fan(d, s.outline, top, bottom, lo, hi);
  }
  return d;
}

const std::vector<KindPhoto::Shape>* KindPhoto::Find(const std::string& name) {
  auto it = Pictures().find(name);
  return it == Pictures().end() ? nullptr : &it->second;
}

void KindPhoto::Clear() {
  Pictures().clear();
  DrawnPictures().clear();
}

void KindPhoto::SetPhoto(const std::string& name) {
  if (name == photo_) return;
  photo_ = name;
  SetVerticesDirty();
}

void KindPhoto::OnPopulateMesh(eng::MeshBuilder& mb) {
  mb.Clear();
  const Drawn* drawn = FindDrawn(photo_);
  const eng::RectTransform* rt = rectTransform();
  if (!drawn || !rt) return;
  // The unit square fitted into the rectangle, centred, keeping its proportions.
  const eng::Rect r = rt->rect();
  const float side = std::min(r.width, r.height);
  const eng::Vec2 origin(r.x + (r.width - side) / 2.0f, r.y + (r.height - side) / 2.0f);
  const eng::Vec4 tint = drawnColor();
  for (size_t i = 0; i < drawn->points.size(); ++i) {
    const eng::Vec2 p = drawn->points[i], q = origin + p * side;
    mb.AddVert({q.x, q.y, 0.0f}, eng::MeshBuilder::ToColor32(drawn->colors[i] * tint), p);
  }
  for (size_t i = 0; i + 2 < drawn->indices.size(); i += 3)
    mb.AddTriangle(static_cast<int>(drawn->indices[i]), static_cast<int>(drawn->indices[i + 1]),
                   static_cast<int>(drawn->indices[i + 2]));
}
