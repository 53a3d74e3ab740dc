/*
 * Builds a disc or ring mesh around the rectangle's pivot and hit-tests the pointer against it.
 * OnPopulateMesh stores the rim points it draws, and IsRaycastLocationValid later runs Contains on
 * those same points, so hits follow the last mesh built. Update only clamps the thickness;
 * UpdateInfo is what asks for a new mesh.
 */
#include "foundation/CircleImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

void CircleImage::Update() {
  const float half = rectTransform() ? rectTransform()->width() * 0.5f : 0.0f;
  thickness = thickness < 0.0f ? 0.0f : std::min(thickness, half);
}

void CircleImage::UpdateInfo() { SetAllDirty(); }

void CircleImage::OnPopulateMesh(eng::MeshBuilder& vh) {
  vh.Clear();
  innerVertices.clear();
  outterVertices.clear();
  // No segments draws nothing (the closing triangles would point at no vertex).
  if (segements <= 0) return;

  const int n = segements;
  // Cut to whole segments: 0.5 of 30 gives 15 rim steps, and 0.99 gives 29.
  const int steps = static_cast<int>(fillPercent * static_cast<float>(n));
  const float stepAngle = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  const eng::RectTransform* rt = rectTransform();
  const float width = rt ? rt->width() : 0.0f;
  const float height = rt ? rt->height() : 0.0f;
  // Positions are relative to the pivot, so a pivot x of 0.5 on a width of 200 gives a radius of
  // 100.
  const float outer = width * (rt ? rt->pivot().x : 0.5f);
  const float inner = outer - thickness;

  const eng::Sprite* s = eng::Sprite::Find(overrideSprite());
  const glm::vec4 uv = s ? s->outerUV : glm::vec4(0.0f);  // left, bottom, right, top
  const eng::Vec2 uvCentre((uv.x + uv.z) / 2.0f, (uv.y + uv.w) / 2.0f);
  // Maps the rectangle's size onto the sprite's UV span; an empty rectangle gets ratio 0 instead
  // of a division by zero.
  const eng::Vec2 uvRatio(width > 0.0f ? (uv.z - uv.x) / width : 0.0f, height > 0.0f ? (uv.w - uv.y) / height : 0.0f);
  const eng::Color32 colour = eng::MeshBuilder::ToColor32(color());
  auto add = [&](eng::Vec2 p) {
    vh.AddVert({p.x, p.y, 0.0f}, colour, {uvCentre.x + p.x * uvRatio.x, uvCentre.y + p.y * uvRatio.y});
  };
  const bool whole = fillPercent == 1.0f;

  if (!fill) {
    for (int k = 0; k < steps; ++k) {
      const float a = static_cast<float>(k) * stepAngle;
      const eng::Vec2 in(inner * std::cos(a), inner * std::sin(a));
      const eng::Vec2 out(outer * std::cos(a), outer * std::sin(a));
      // Each step adds inner then outer, so inner points have even indices 2k and outer ones odd
      // 2k + 1; the triangles below rely on this order.
      add(in);
      add(out);
      innerVertices.push_back(in);
      outterVertices.push_back(out);
    }
    for (int k = 0; k + 1 < steps; ++k) {
      vh.AddTriangle(2 * k + 1, 2 * k, 2 * k + 3);
      vh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 3);
    }
    // Only a full circle joins the last pair of points back to the first; a partial ring stays
    // open.
    if (whole) {
      vh.AddTriangle(2 * steps - 1, 2 * steps - 2, 1);
      vh.AddTriangle(2 * steps - 2, 0, 1);
    }
  } else {
    // The centre is vertex 0, so rim points start at index 1.
    add({0.0f, 0.0f});
    for (int k = 0; k < steps; ++k) {
      const float a = static_cast<float>(k) * stepAngle;
      const eng::Vec2 out(outer * std::cos(a), outer * std::sin(a));
      add(out);
      outterVertices.push_back(out);
    }
    for (int k = 1; k < steps; ++k) vh.AddTriangle(k, 0, k + 1);
    if (whole) vh.AddTriangle(steps, 0, 1);
  }
}

bool CircleImage::IsRaycastLocationValid(glm::vec2 screenPoint, const eng::Camera* cam) {
  if (overrideSprite().empty()) return true;
  eng::RectTransform* rt = rectTransform();
  eng::Vec2 local;
  if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, cam, &local)) return false;
  return Contains(local, outterVertices, innerVertices);
}

bool CircleImage::Contains(eng::Vec2 p, const std::vector<eng::Vec2>& outterVertices,
                           const std::vector<eng::Vec2>& innerVertices) {
  int crossings = 0;
  RayCrossing(p, outterVertices, crossings);
  RayCrossing(p, innerVertices, crossings);
  // Even-odd rule: a point in the ring's hole crosses both rims once, 2 in all, and is outside; a
  // point on the band crosses only the outer one. A disc has no inner points, which add nothing.
  return crossings % 2 == 1;
}

void CircleImage::RayCrossing(eng::Vec2 p, const std::vector<eng::Vec2>& vertices, int& count) {
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const eng::Vec2 a = vertices[i];
    const eng::Vec2 b = vertices[(i + 1) % n];
    // One end is inclusive and the other strict, so a ray through a shared corner is not counted
    // twice. Level edges never straddle, which keeps the division below from being by zero.
    const bool straddles = (a.y <= p.y && b.y > p.y) || (b.y <= p.y && a.y > p.y);
    if (!straddles) continue;
    const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
    if (p.x < x) ++count;
  }
}
