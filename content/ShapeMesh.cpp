#include "content/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/TemplateParts.h"

namespace content::detail {

namespace {

using eng::kPi;

constexpr float kTwoPi = 6.28318531f;
// Around the curved shapes, and pole to pole on spheres and capsules; small
// shapes (eyes, knobs, spikes) take half as many.
constexpr int kSegments = 12;
constexpr int kRings = 8;
constexpr float kSmall = 0.16f;  // largest extent, in the look's units, of a small shape
// A unit stands a few hundred pixels tall at most, in the battle, the arena
// and on the board: its limbs and necks show no more facets at ten segments
// than at twelve, and its eyes, claws and spikes none at six.
constexpr float kUnitSmall = 0.16f;   // largest extent in the world
constexpr float kUnitMedium = 0.45f;

float LargestExtent(const eng::Mat4& xform) {
  return std::max({glm::length(eng::Vec3(xform[0])), glm::length(eng::Vec3(xform[1])),
                   glm::length(eng::Vec3(xform[2]))});
}

struct Sink {
  eng::Mesh& mesh;
  const eng::Mat4& xform;
  glm::mat3 normalXform;
  int segments = kSegments;
  int rings = kRings;
  uint32_t Add(const eng::Vec3& p, const eng::Vec3& n) {
    mesh.vertices.push_back(eng::Vec3(xform * eng::Vec4(p, 1.0f)));
    const eng::Vec3 t = normalXform * n;
    const float len = glm::length(t);
    mesh.normals.push_back(len > 0.0f ? t / len : eng::Vec3(0.0f, 1.0f, 0.0f));
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
};

void Box(Sink& s) {
  const eng::Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const eng::Vec3& nn : n) {
    const eng::Vec3 a = std::abs(nn.y) > 0.5f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0);
    const eng::Vec3 u = glm::cross(a, nn), w = glm::cross(nn, u);
    const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = s.Add(0.5f * (nn + c[k][0] * u + c[k][1] * w), nn);
    s.Tri(i[0], i[1], i[2]);
    s.Tri(i[0], i[2], i[3]);
  }
}

// A sphere of diameter 1, its halves `stretch` apart along y (a capsule when 1).
void Round(Sink& s, float stretch) {
  const int rows = s.rings + (stretch > 0.0f ? 2 : 1);
  uint32_t first = 0;
  for (int r = 0; r < rows; ++r) {
    // With a stretch the equator ring comes twice, once per half.
    const int rr = stretch > 0.0f && r > s.rings / 2 ? r - 1 : r;
    const float phi = kPi * static_cast<float>(rr) / static_cast<float>(s.rings);
    const float shift = stretch > 0.0f ? (r <= s.rings / 2 ? 0.5f : -0.5f) * stretch : 0.0f;
    for (int k = 0; k <= s.segments; ++k) {
      const float th = kTwoPi * static_cast<float>(k) / static_cast<float>(s.segments);
      const eng::Vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      const uint32_t i = s.Add(0.5f * n + eng::Vec3(0.0f, shift, 0.0f), n);
      if (r == 0 && k == 0) first = i;
    }
  }
  // The first and last rows are the poles, where a quad is a single
  // triangle: its other half has no area and would only cost setup.
  const uint32_t row = static_cast<uint32_t>(s.segments) + 1;
  for (int r = 0; r + 1 < rows; ++r)
    for (int k = 0; k < s.segments; ++k) {
      const uint32_t a = first + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(k), b = a + row;
      if (r > 0) s.Tri(a, a + 1, b);
      if (r + 2 < rows) s.Tri(a + 1, b + 1, b);
    }
}

void Disc(Sink& s, float y, bool up) {
  const eng::Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const uint32_t c = s.Add({0.0f, y, 0.0f}, n);
  for (int k = 0; k <= s.segments; ++k) {
    const float th = kTwoPi * static_cast<float>(k) / static_cast<float>(s.segments);
    s.Add({0.5f * std::cos(th), y, 0.5f * std::sin(th)}, n);
  }
  for (int k = 0; k < s.segments; ++k) {
    const uint32_t a = c + 1 + static_cast<uint32_t>(k);
    if (up)
      s.Tri(c, a + 1, a);
    else
      s.Tri(c, a, a + 1);
  }
}

// Side of a cylinder (bottom radius `r0` at y0, top `r1` at y1) with smooth normals.
void Side(Sink& s, float y0, float y1, float r0, float r1) {
  const float slope = (r0 - r1) / (y1 - y0);
  uint32_t first = 0;
  for (int k = 0; k <= s.segments; ++k) {
    const float th = kTwoPi * static_cast<float>(k) / static_cast<float>(s.segments);
    const eng::Vec3 n = glm::normalize(eng::Vec3(std::cos(th), slope, std::sin(th)));
    const uint32_t a = s.Add({r0 * std::cos(th), y0, r0 * std::sin(th)}, n);
    s.Add({r1 * std::cos(th), y1, r1 * std::sin(th)}, n);
    if (k == 0) first = a;
  }
  // A cone's tip (a radius of 0) makes each quad a single triangle.
  for (int k = 0; k < s.segments; ++k) {
    const uint32_t a = first + 2 * static_cast<uint32_t>(k);
    if (r0 > 0.0f) s.Tri(a, a + 1, a + 2);
    if (r1 > 0.0f) s.Tri(a + 1, a + 3, a + 2);
  }
}

}  // namespace

Tessellation ShapeTessellation(float extent) {
  return extent < kSmall ? Tessellation{kSegments / 2, kRings / 2} : Tessellation{kSegments, kRings};
}

Tessellation UnitTessellation(float worldExtent) {
  if (worldExtent < kUnitSmall) return {kSegments / 2, kRings / 2};
  if (worldExtent < kUnitMedium) return {10, 6};
  return {kSegments, kRings};
}

void AppendPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform) {
  AppendPrimitive(mesh, type, xform, ShapeTessellation(LargestExtent(xform)));
}

void AppendUnitPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform, float modelScale) {
  AppendPrimitive(mesh, type, xform, UnitTessellation(LargestExtent(xform) * modelScale));
}

void AppendPrimitive(eng::Mesh& mesh, eng::PrimitiveType type, const eng::Mat4& xform, Tessellation cut) {
  Sink s{mesh, xform, glm::transpose(glm::inverse(glm::mat3(xform)))};
  s.segments = std::max(3, cut.segments);
  s.rings = std::max(2, cut.rings & ~1);  // even: a capsule's halves meet at the middle ring
  switch (type) {
    case eng::PrimitiveType::Box: Box(s); break;
    case eng::PrimitiveType::Sphere: Round(s, 0.0f); break;
    case eng::PrimitiveType::Capsule: Round(s, 1.0f); break;
    case eng::PrimitiveType::Cylinder:
      Side(s, -1.0f, 1.0f, 0.5f, 0.5f);
      Disc(s, 1.0f, true);
      Disc(s, -1.0f, false);
      break;
    case eng::PrimitiveType::Cone:
      Side(s, -0.5f, 0.5f, 0.5f, 0.0f);
      Disc(s, -0.5f, false);
      break;
    default: break;
  }
}

eng::Mat4 ShapeTransform(eng::PrimitiveType type, const eng::Vec3& position, const eng::Vec3& euler,
                         const eng::Vec3& size) {
  const eng::Mat4 t = glm::translate(eng::Mat4(1.0f), position);
  const eng::Mat4 r = glm::mat4_cast(eng::EulerToQuat(euler));
  return glm::scale(t * r, PrimitiveScale(type, size));
}

std::vector<std::pair<eng::Color, std::shared_ptr<eng::Mesh>>> BakeByColour(const std::vector<BakedShape>& shapes) {
  std::vector<std::pair<eng::Color, std::shared_ptr<eng::Mesh>>> groups;
  for (const BakedShape& s : shapes) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == s.color; });
    if (it == groups.end()) it = groups.insert(groups.end(), {s.color, std::make_shared<eng::Mesh>()});
    AppendPrimitive(*it->second, s.type, ShapeTransform(s.type, s.position, s.euler, s.size));
  }
  return groups;
}

eng::Node* AddMeshChild(eng::Node& parent, const std::string& name, std::shared_ptr<const eng::Mesh> mesh,
                        const eng::Color& color) {
  eng::Node* n = parent.CreateChild(name);
  auto* r = n->AddComponent<eng::MeshRenderer>();
  r->primitive = eng::PrimitiveType::Custom;
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(eng::MakeMaterial(name, color));
  return n;
}

std::vector<eng::Node*> AddBakedShapes(eng::Node& parent, const std::string& name, const std::vector<BakedShape>& shapes) {
  const auto groups = BakeByColour(shapes);
  std::vector<eng::Node*> out;
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::string n = groups.size() == 1 ? name : name + std::to_string(i);
    groups[i].second->name = n;
    out.push_back(AddMeshChild(parent, n, groups[i].second, groups[i].first));
  }
  return out;
}

}  // namespace content::detail
