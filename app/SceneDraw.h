// SceneDraw: the 3D part of a frame. For each enabled camera in draw order
// it clears as the camera asks (sky gradient, colour, depth, nothing), then
// draws the mesh and skinned-mesh renderers of the layers it sees with one
// directional light and ambient, the material's main colour, a striped
// stand-in for a named texture (its offset and scale scroll it), the
// "_dissolve" float as a noise dissolve, and, unlit on top, sprite
// renderers as quads on their object's XY plane, particles as camera-facing
// quads and trails as ribbons.
// Also renders cameras into an offscreen target for camera captures.
// Depends on: Gl (programs, primitive meshes), the engine's renderers,
// cameras and particles. Only app/ uses it.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/Gl.h"
#include "engine/scene/Camera.h"
#include "engine/render/Particles.h"
#include "engine/core/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace app {

class SceneDraw {
 public:
  bool Init();
  void Shutdown();

  // Draws every enabled camera of the world into the bound framebuffer of
  // width x height pixels.
  void DrawCameras(eng::World& world, int width, int height);
  // Renders the cameras into the picture (sized already) through an
  // offscreen colour and depth target; false when that is not possible.
  bool Capture(eng::World& world, eng::Picture& picture, const std::vector<const eng::Camera*>& cameras);

 private:
  // What one pass over the scene found, gathered once per frame.
  struct Found {
    std::vector<eng::Renderer*> meshes;  // mesh and skinned-mesh renderers
    std::vector<eng::SpriteRenderer*> sprites;
    std::vector<eng::ParticleSystem*> particles;
    std::vector<eng::TrailRenderer*> trails;
    struct Shadow {
      const eng::Node* node;
      float radius;  // world units
    };
    std::vector<Shadow> shadows;  // characters and the props that stand on the ground
  };
  // Vertex of the unlit quads and ribbons.
  struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
    float shape;  // 0 solid, 1 soft disc, 2 rounded rectangle, 3 shadow, 4-6 particles: glow, glint, cloud
  };
  struct CustomMesh {
    std::weak_ptr<const eng::Mesh> source;
    size_t vertexCount = 0, indexCount = 0;
    GpuMesh gpu;
    int lastUsed = 0;  // frame number
  };

  void Gather(eng::World& world);
  void AddShadow(const eng::Node& n, const eng::Component* c);
  void DrawCamera(eng::World& world, const eng::Camera& cam, int width, int height);
  void DrawSky(const eng::Material& sky, const glm::mat4& invViewProj, const glm::vec3& eye);
  const GpuMesh* MeshFor(const eng::Renderer& r);
  void DrawFlat(const eng::Camera& cam, const glm::mat4& viewProj);

  // The mesh program in its variants: with the striped stand-in for a texture, with the dissolve.
  static constexpr int kPattern = 1, kDissolve = 2, kMeshVariants = 4;
  struct MeshProgram {
    GLuint program = 0;
    GLint uViewProj = -1, uScene = -1, uFog = -1, uDraw = -1;
  };
  MeshProgram meshPrograms_[kMeshVariants];
  GLuint meshProgram_ = 0, skyProgram_ = 0, flatProgram_ = 0, shadowProgram_ = 0;
  GLint uSkyInv_ = -1, uSkyEye_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1, uSkyBottom_ = -1, uSkyGrid_ = -1;
  GLint uFlatViewProj_ = -1, uShadowViewProj_ = -1;
  GLuint emptyVao_ = 0, flatVao_ = 0, flatVbo_ = 0;
  std::map<eng::PrimitiveType, GpuMesh> primitives_;
  std::map<const eng::Mesh*, CustomMesh> custom_;
  std::vector<FlatVertex> flat_;
  Found found_;
  // One camera's mesh draws, kept between frames for their memory.
  struct DrawItem {
    const GpuMesh* mesh = nullptr;
    int variant = 0;
    bool blended = false;
    bool closed = false;    // a closed mesh: its inside faces are culled
    bool mirrored = false;  // the faces wind the other way on the screen (a mirroring model, a mesh turned so)
    float distance = 0.0f;
    glm::vec4 draw[10];  // the vertex shader's uDraw array
  };
  std::vector<DrawItem> items_;
  std::vector<uint32_t> order_;  // the blended ones, farthest first
  int frame_ = 0;
  int builtWinding_ = 0;  // ClosedWinding of the built primitives
  static constexpr long kKeptCapturePixels = 512 * 512;  // a capture target up to this size stays for the next
  void ReleaseCaptureTarget();
  GLuint captureFbo_ = 0, captureColour_ = 0, captureDepth_ = 0;
  int captureW_ = 0, captureH_ = 0;
};

// The camera's view and projection for a target of the aspect, matching
// Camera::WorldToScreenPoint (looks along +Z, +Y up).
glm::mat4 ViewProjection(const eng::Camera& cam, float aspect);

}  // namespace app
