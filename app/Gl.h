// Small OpenGL helpers for the front end: shader programs, meshes on the GPU.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace app {

// What the drawing handed the GPU since the last TakeCounts: draw calls,
// vertices drawn, buffer and texture uploads and their bytes, and of those
// the meshes' (static geometry, uploaded once while it is in use). The
// window benchmark reports them a frame.
struct GpuCounts {
  long draws = 0, vertices = 0, uploads = 0, uploadBytes = 0, meshUploads = 0;
  GpuCounts& operator+=(const GpuCounts& o) {
    draws += o.draws;
    vertices += o.vertices;
    uploads += o.uploads;
    uploadBytes += o.uploadBytes;
    meshUploads += o.meshUploads;
    return *this;
  }
};
void CountDraw(long vertices);
void CountUpload(size_t bytes, bool mesh = false);
GpuCounts TakeCounts();

// A linked shader program; 0 when it failed (the log says why).
GLuint MakeProgram(const char* vertexSource, const char* fragmentSource);

// Vertex of the 3D meshes.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// A mesh uploaded to the GPU.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  // A closed mesh shows only its outside: +1 when its outside faces wind as
  // the built primitives' do, -1 when the other way; 0 for an open one.
  int outside = 0;
  void Upload(const std::vector<MeshVertex>& vertices, const std::vector<uint32_t>& indices);
  void Draw() const;
  void Release();
};

// Unit primitives centred on the origin (box 1x1x1, sphere diameter 1,
// capsule height 2 diameter 1 along y, cylinder height 2 diameter 1, cone
// height 1 base diameter 1, plane 10x10 on xz, quad 1x1 on xy).
void BuildBox(std::vector<MeshVertex>& v, std::vector<uint32_t>& i);
void BuildSphere(std::vector<MeshVertex>& v, std::vector<uint32_t>& i, int rings = 12, int segments = 18);
void BuildCapsule(std::vector<MeshVertex>& v, std::vector<uint32_t>& i, int segments = 16);
void BuildCylinder(std::vector<MeshVertex>& v, std::vector<uint32_t>& i, int segments = 18);
void BuildCone(std::vector<MeshVertex>& v, std::vector<uint32_t>& i, int segments = 18);
void BuildPlane(std::vector<MeshVertex>& v, std::vector<uint32_t>& i);
void BuildQuad(std::vector<MeshVertex>& v, std::vector<uint32_t>& i);

}  // namespace app
