// MeshBuilder: the vertices (position, 8-bit colour, uv) and triangles a
// mesh graphic fills when it rebuilds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// A colour in 8-bit channels, R, G, B, A.
using Color32 = std::array<uint8_t, 4>;

struct UiVertex {
  glm::vec3 position{0.0f};  // UI units, the object's own space
  Color32 color{255, 255, 255, 255};
  glm::vec2 uv{0.0f};        // texture coordinates 0..1
};

class MeshBuilder {
 public:
  // A colour 0..1 per channel as 8-bit channels: clamped, times 255, rounded
  // to the nearest integer with halves to even.
  static Color32 ToColor32(const glm::vec4& c);

  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const glm::vec3& position, Color32 color, const glm::vec2& uv) {
    vertices_.push_back({position, color, uv});
  }
  void AddVert(const UiVertex& v) { vertices_.push_back(v); }
  // A triangle of three vertex indices.
  void AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  // Three indices per triangle.
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
