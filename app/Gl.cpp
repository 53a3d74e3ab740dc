#include "app/Gl.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"

namespace app {

namespace {
GpuCounts counts;  // the drawing runs on one thread, the window's

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    eng::Log::Error(eng::Str("shader did not compile: ", log));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

void CountDraw(long vertices) {
  ++counts.draws;
  counts.vertices += vertices;
}

void CountUpload(size_t bytes, bool mesh) {
  ++counts.uploads;
  counts.meshUploads += mesh ? 1 : 0;
  counts.uploadBytes += static_cast<long>(bytes);
}

GpuCounts TakeCounts() {
  const GpuCounts c = counts;
  counts = GpuCounts();
  return c;
}

GLuint MakeProgram(const char* vs, const char* fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader just marks it: GL keeps it until the program goes, so the caller
  // has one name to free.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    eng::Log::Error(eng::Str("shader did not link: ", log));
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices) {
  if (!vao) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  indexCount = static_cast<GLsizei>(indices.size());
  CountUpload(vertices.size() * sizeof(MeshVertex), true);
  CountUpload(indices.size() * sizeof(uint32_t), true);
}

void GpuMesh::Draw() const {
  if (!vao || !indexCount) return;
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  CountDraw(indexCount);
}

void GpuMesh::Release() {
  if (vao) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
  }
  // Zeroed names make a second Release do nothing, make Draw return early and let Upload start
  // afresh.
  vao = vbo = ebo = 0;
}

// Each face gets four vertices of its own, 24 in all, because a shared corner could hold just one
// normal.
void BuildBox(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx) {
  const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& nn : n) {
    // The helper axis must not be parallel to the normal or the cross product would be zero: the y
    // faces take x, the others y.
    const glm::vec3 a = std::abs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 u = glm::cross(a, nn), w = glm::cross(nn, u);
    const uint32_t base = static_cast<uint32_t>(v.size());
    const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // For normal (1,0,0) x is 0.5 and the two tangents add plus or minus 0.5, giving one side of
    // the unit cube; the same signs map to uv 0 and 1.
    for (auto& c : s) v.push_back({0.5f * (nn + c[0] * u + c[1] * w), nn, {0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// Rows run from the +y pole to the -y pole. The first column is repeated at the end so u can reach
// 1 at the seam; the defaults give 13 rows of 19 vertices, 247.
void BuildSphere(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, int rings, int segments) {
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      v.push_back({0.5f * n, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings}});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b are the same column on neighbouring rows. Next to the poles one of the cell's two
      // triangles has practically no area.
      const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s), b = a + row;
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

void BuildCapsule(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, int segments) {
  // A sphere split at the equator, the halves moved 0.5 apart.
  const int rings = 12;
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int r = 0; r <= rings + 1; ++r) {
    // The equator row is emitted twice: r = 6 gives rr 6 shifted up, r = 7 gives rr 6 again
    // shifted down. The band between these two rows is the straight wall, and its normals point
    // straight outwards.
    const int rr = r <= rings / 2 ? r : r - 1;
    const float phi = glm::pi<float>() * static_cast<float>(rr) / static_cast<float>(rings);
    const float shift = r <= rings / 2 ? 0.5f : -0.5f;
    for (int s = 0; s <= segments; ++s) {
      const float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
      v.push_back({0.5f * n + glm::vec3(0, shift, 0), n, {static_cast<float>(s) / segments, static_cast<float>(r) / (rings + 1)}});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings + 1; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s), b = a + row;
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

namespace {
void Disc(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, float y, float radius, bool up, int segments) {
  const glm::vec3 n(0, up ? 1 : -1, 0);
  const uint32_t c = static_cast<uint32_t>(v.size());
  v.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    v.push_back({{radius * std::cos(th), y, radius * std::sin(th)}, n, {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)}});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = c + 1 + static_cast<uint32_t>(s);
    // The index order flips with the side, so that the triangle's edge cross product follows n.
    if (up)
      idx.insert(idx.end(), {c, a + 1, a});
    else
      idx.insert(idx.end(), {c, a, a + 1});
  }
}
}  // namespace

void BuildCylinder(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, int segments) {
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int s = 0; s <= segments; ++s) {
    const float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 n(std::cos(th), 0, std::sin(th));
    v.push_back({0.5f * n + glm::vec3(0, -1, 0), n, {static_cast<float>(s) / segments, 0}});
    v.push_back({0.5f * n + glm::vec3(0, 1, 0), n, {static_cast<float>(s) / segments, 1}});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = base + 2 * static_cast<uint32_t>(s);
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  Disc(v, idx, 1, 0.5f, true, segments);
  Disc(v, idx, -1, 0.5f, false, segments);
}

void BuildCone(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, int segments) {
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int s = 0; s <= segments; ++s) {
    const float th = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    // The side drops 1 in height over 0.5 in radius, so the normal rises half as much as it points
    // outwards.
    const glm::vec3 n = glm::normalize(glm::vec3(std::cos(th), 0.5f, std::sin(th)));
    v.push_back({{0.5f * std::cos(th), -0.5f, 0.5f * std::sin(th)}, n, {static_cast<float>(s) / segments, 0}});
    // The tip is repeated for each column because each needs its own normal and u.
    v.push_back({{0, 0.5f, 0}, n, {static_cast<float>(s) / segments, 1}});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = base + 2 * static_cast<uint32_t>(s);
    idx.insert(idx.end(), {a, a + 1, a + 2});
  }
  Disc(v, idx, -0.5f, 0.5f, false, segments);
}

void BuildPlane(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx) {
  const uint32_t b = static_cast<uint32_t>(v.size());
  const glm::vec3 n(0, 1, 0);
  v.push_back({{-5, 0, -5}, n, {0, 0}});
  v.push_back({{5, 0, -5}, n, {1, 0}});
  v.push_back({{5, 0, 5}, n, {1, 1}});
  v.push_back({{-5, 0, 5}, n, {0, 1}});
  idx.insert(idx.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
}

void BuildQuad(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx) {
  const uint32_t b = static_cast<uint32_t>(v.size());
  // The normal faces -z, towards a viewer looking along +z, the view direction ViewProjection
  // uses.
  const glm::vec3 n(0, 0, -1);
  v.push_back({{-0.5f, -0.5f, 0}, n, {0, 0}});
  v.push_back({{0.5f, -0.5f, 0}, n, {1, 0}});
  v.push_back({{0.5f, 0.5f, 0}, n, {1, 1}});
  v.push_back({{-0.5f, 0.5f, 0}, n, {0, 1}});
  idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

}  // namespace app
