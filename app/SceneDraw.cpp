#include "app/SceneDraw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/ClosedMesh.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// ---------------------------------------------------------------- shaders

// One uniform array per draw, the vertex shader's uDraw: the model matrix's
// columns (0-3) and the normal matrix's (4-6), the colour (7), the texture's
// scale and offset (8) and the dissolve threshold (9). The software renderer
// keeps, for every draw whose fragment-shader uniforms differ from the last
// one's, a copy of its whole fragment state (tens of kilobytes, whatever the
// shader), and a frame's copies are held until the next frame: so the
// fragment shaders read no per-draw uniform, and the colour reaches them
// through the vertex shader (the light is blended across the corners, so the
// colour times the light is the same there as per pixel).
const char* kMeshVs = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec4 uDraw[10];
uniform vec4 uScene[7];
out vec4 vShade; out float vFog;
#ifdef PATTERN
out vec2 vUv;
#endif
#ifdef DISSOLVE
out vec3 vLocal; out vec3 vLight; flat out vec4 vBase;
#endif
void main() {
  mat4 model = mat4(uDraw[0], uDraw[1], uDraw[2], uDraw[3]);
  vec4 world = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
  // The light is worked out at the corners and blended across: the software
  // renderer's pixels are what costs, and the shapes are smooth enough.
  vec3 n = normalize(mat3(uDraw[4].xyz, uDraw[5].xyz, uDraw[6].xyz) * aNormal);
  vec3 toEye = uScene[6].xyz - world.xyz;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  float key = clamp(dot(n, -uScene[0].xyz) * 0.9 + 0.1, 0.0, 1.0);
  vec3 ambient = mix(uScene[2].rgb, uScene[1].rgb, 0.5 + 0.5 * n.y);
  float rim = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  rim = rim * rim * rim * uScene[0].w * clamp(1.0 - n.y, 0.0, 1.0);  // not on the ground seen edge-on
  vec3 light = ambient + uScene[3].rgb * key + uScene[4].rgb * rim;
  vShade = vec4(uDraw[7].rgb * light, uDraw[7].a);
  float fog = clamp((dist - uScene[5].w) * uScene[4].w, 0.0, 1.0);
  vFog = fog * fog * 0.6;
#ifdef PATTERN
  vUv = aUv * uDraw[8].xy + uDraw[8].zw;
#endif
#ifdef DISSOLVE
  vLocal = aPos; vLight = light; vBase = vec4(uDraw[7].rgb, uDraw[9].x);
#endif
})";

// The light of a sunny toy world: a warm key light wrapped a little round
// the shapes, a hemisphere ambient from the level's sky above and its ground
// below, a soft rim of the horizon's colour on the edges turned away, and a
// gentle fog toward the horizon colour far off. The camera's part comes in
// uScene (the vertex shader's): the key's direction and the rim's strength,
// the sky, ground, key and rim colours, the fog colour with its start and
// end, the eye; the fragment shader has only the fog's colour. A named
// texture shows as soft stripes so its offset visibly scrolls (PATTERN); the
// dissolve cuts away where value noise falls under the threshold, with a
// bright rim at the cut (DISSOLVE). Each is its own program: a shader that
// may discard gets no early depth test, and the software renderer shades
// both sides of a branch.
const char* kMeshFs = R"(
in vec4 vShade; in float vFog;
#ifdef PATTERN
in vec2 vUv;
#endif
#ifdef DISSOLVE
in vec3 vLocal; in vec3 vLight; flat in vec4 vBase;
#endif
uniform vec3 uFog;
out vec4 frag;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float noise(vec3 p) {
  vec3 i = floor(p), f = fract(p); f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(hash(i), hash(i + vec3(1,0,0)), f.x), mix(hash(i + vec3(0,1,0)), hash(i + vec3(1,1,0)), f.x), f.y);
  float b = mix(mix(hash(i + vec3(0,0,1)), hash(i + vec3(1,0,1)), f.x), mix(hash(i + vec3(0,1,1)), hash(i + vec3(1,1,1)), f.x), f.y);
  return mix(a, b, f.z);
}
void main() {
  vec3 shade = vShade.rgb;
#ifdef DISSOLVE
  {
    float n = 0.65 * noise(vLocal * 5.0) + 0.35 * noise(vLocal * 11.0);
    if (n < vBase.w) discard;
    if (n < vBase.w + 0.04) shade = mix(vBase.rgb, vec3(1.0, 0.8, 0.3), 0.8) * vLight;
  }
#endif
#ifdef PATTERN
  float s = smoothstep(0.35, 0.5, abs(fract(vUv.y * 2.0) - 0.5) * 2.0);
  shade *= mix(0.78, 1.0, s);
#endif
  frag = vec4(mix(shade, uFog, vFog), vShade.a);
})";

// The sky is a grid over the screen whose corners take the gradient's colour
// for their view direction, blended across: the per-pixel gradient (a matrix,
// a normalize and a pow) cost the software renderer as much as the rest of
// the frame. The rows are close enough that the blend follows the curve to a
// step or two of the colour's 8 bits; the colour changes little across, and
// each triangle more costs the renderer too.
constexpr int kSkyColumns = 2, kSkyRows = 64;
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInv; uniform vec3 uEye; uniform vec3 uTop, uHorizon, uBottom;
uniform ivec2 uGrid;
out vec3 vColour;
void main() {
  // Two triangles a cell, cells row by row.
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  ivec2 c = ivec2(cell % uGrid.x, cell / uGrid.x);
  ivec2 off[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  vec2 p = vec2(c + off[corner]) / vec2(uGrid) * 2.0 - 1.0;
  vec4 w = uInv * vec4(p, 1.0, 1.0);
  vec3 d = normalize(w.xyz / w.w - uEye);
  vColour = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.6));
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn after the opaque meshes, only where none is
})";

const char* kSkyFs = R"(#version 330 core
in vec3 vColour;
out vec4 frag;
void main() { frag = vec4(vColour, 1.0); }
)";

const char* kFlatVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColour;
layout(location=3) in float aShape;
uniform mat4 uViewProj;
out vec2 vUv; out vec4 vColour; flat out float vShape;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUv = aUv; vColour = aColour; vShape = aShape;
})";

const char* kFlatFs = R"(#version 330 core
in vec2 vUv; in vec4 vColour; flat in float vShape;
out vec4 frag;
void main() {
  vec4 c = vColour;
  vec2 q = vUv * 2.0 - 1.0;
  float r = length(q);
  float halo = max(1.0 - r, 0.0);
  if (vShape > 3.5) {
    // Particles: a glowing spark (4), a glint (5), a cloud (6); white hot at the core.
    float core = clamp(1.0 - r * 2.5, 0.0, 1.0);
    float a;
    if (vShape < 4.5) a = halo * halo * 0.8 + core;
    else if (vShape < 5.5) a = halo * clamp(1.0 - min(abs(q.x), abs(q.y)) * 7.0, 0.0, 1.0) + core * 0.9;
    else a = halo * 1.6;
    c.rgb = mix(c.rgb, vec3(1.0), (vShape > 5.5 ? 0.15 : 0.65) * core);
    c.a *= clamp(a, 0.0, vShape > 5.5 ? 0.8 : 1.0);
  } else if (vShape > 2.5) {
    c.a *= halo * (2.0 - halo);  // a shadow: dense under the middle, fading out to the rim
  } else if (vShape > 0.5 && vShape < 1.5) {
    c.a *= clamp((1.0 - length(q)) * 4.0, 0.0, 1.0);
  } else if (vShape > 1.5) {
    vec2 e = abs(q) - vec2(0.7);
    float d = length(max(e, 0.0)) - 0.3;
    c.a *= clamp(-d * 20.0, 0.0, 1.0);
  }
  if (c.a <= 0.002) discard;
  frag = c;
})";

// The blob shadows on their own: the most of the flat pixels, and the
// software renderer runs every branch of the shader above for each.
const char* kShadowFs = R"(#version 330 core
in vec2 vUv; in vec4 vColour;
out vec4 frag;
void main() {
  float halo = max(1.0 - length(vUv * 2.0 - 1.0), 0.0);
  frag = vec4(vColour.rgb, vColour.a * halo * (2.0 - halo));  // dense under the middle, fading out to the rim
})";

// ---------------------------------------------------------------- scene walk

struct SceneLight {
  glm::vec4 scene[7];  // the mesh shader's uScene
};

enum class Kind { None, Mesh, Sprite, Particles, Trail, Shadow };

// What a component type is to the drawing; looked up once per type.
Kind KindOf(const eng::Component* c, std::type_index type) {
  static std::unordered_map<std::type_index, Kind> kinds;
  auto it = kinds.find(type);
  if (it != kinds.end()) return it->second;
  Kind k = Kind::None;
  if (dynamic_cast<const eng::MeshRenderer*>(c) || dynamic_cast<const eng::SkinnedMeshRenderer*>(c))
    k = Kind::Mesh;
  else if (dynamic_cast<const eng::SpriteRenderer*>(c))
    k = Kind::Sprite;
  else if (dynamic_cast<const eng::ParticleSystem*>(c))
    k = Kind::Particles;
  else if (dynamic_cast<const eng::TrailRenderer*>(c))
    k = Kind::Trail;
  else if (dynamic_cast<const eng::BlobShadow*>(c) || dynamic_cast<const eng::Animator*>(c))
    k = Kind::Shadow;
  kinds.emplace(type, k);
  return k;
}

bool SeenBy(const eng::Camera& cam, const eng::Node& n) {
  // Layer 3 is seen when bit 3 of the mask (value 8) is set. Masking with 31 keeps the shift below
  // 32, so layer 35 would test the same bit as 3.
  return (cam.cullingMask >> (static_cast<unsigned>(n.layer()) & 31u)) & 1u;
}

bool IsRoundSprite(const std::string& name) {
  for (const char* hint : {"circle", "round", "dot", "ball", "disc"})
    if (name.find(hint) != std::string::npos) return true;
  return false;
}

// The light's colours from the level's sky (a plain default sky without one).
SceneLight LightOf(const eng::Material* sky, const glm::vec3& eye) {
  glm::vec3 top(0.42f, 0.66f, 0.95f), horizon(0.82f, 0.9f, 0.97f), bottom(0.55f, 0.5f, 0.42f);
  if (sky) {
    top = glm::vec3(sky->GetColor(eng::RenderSettings::kTopColor));
    horizon = glm::vec3(sky->GetColor(eng::RenderSettings::kHorizonColor));
    bottom = glm::vec3(sky->GetColor(eng::RenderSettings::kBottomColor));
  }
  const glm::vec3 white(1.0f);
  SceneLight l;
  const glm::vec3 keyDir = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
  l.scene[0] = glm::vec4(keyDir, 0.35f);                                  // key direction, rim strength
  l.scene[1] = glm::vec4(glm::mix(top, white, 0.6f) * 0.44f, 0.0f);       // ambient from above
  l.scene[2] = glm::vec4(glm::mix(bottom, horizon, 0.3f) * 0.3f, 0.0f);   // ambient from below
  l.scene[3] = glm::vec4(glm::vec3(1.0f, 0.94f, 0.82f) * 0.74f, 0.0f);   // warm key colour
  constexpr float kFogStart = 38.0f, kFogEnd = 150.0f;                    // world units from the eye
  l.scene[4] = glm::vec4(glm::mix(horizon, white, 0.5f), 1.0f / (kFogEnd - kFogStart));  // rim colour, fog rate
  l.scene[5] = glm::vec4(horizon, kFogStart);                             // fog colour, start
  l.scene[6] = glm::vec4(eye, 0.0f);
  return l;
}

}  // namespace

glm::mat4 ViewProjection(const eng::Camera& cam, float aspect) {
  const eng::Node* n = cam.node();
  // The view is built from position and rotation alone; scale is left out, so a scaled camera node
  // doesn't stretch the picture.
  const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), n->position()) * glm::mat4_cast(n->rotation()));
  // The clamps keep clip settings such as 0 and 0 from dividing by zero below: they become 0.001
  // and 0.002.
  const float nearZ = std::max(1e-3f, cam.nearClipPlane), farZ = std::max(nearZ + 1e-3f, cam.farClipPlane);
  glm::mat4 proj(0.0f);
  if (cam.orthographic) {
    const float halfH = std::max(1e-4f, cam.orthographicSize);
    proj[0][0] = 1.0f / (halfH * aspect);
    proj[1][1] = 1.0f / halfH;
    proj[2][2] = 2.0f / (farZ - nearZ);
    proj[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    proj[3][3] = 1.0f;
  } else {
    const float halfH = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    // With a 60 degree field halfH is tan 30 = 0.577, so y is scaled by 1.732; a 540x960 view has
    // aspect 0.5625 and x gets 3.079.
    proj[0][0] = 1.0f / (halfH * aspect);
    proj[1][1] = 1.0f / halfH;
    // After the divide by w a point at nearZ lands on -1 and one at farZ on 1, the depth range GL
    // clips to. Positive z is in front of the camera.
    proj[2][2] = (farZ + nearZ) / (farZ - nearZ);
    proj[2][3] = 1.0f;  // w is the distance in front of the camera
    proj[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
  }
  return proj * view;
}

// ---------------------------------------------------------------- set-up

bool SceneDraw::Init() {
  for (int v = 0; v < kMeshVariants; ++v) {
    const std::string head = std::string("#version 330 core\n") + (v & kPattern ? "#define PATTERN\n" : "") +
                             (v & kDissolve ? "#define DISSOLVE\n" : "");
    MeshProgram& mp = meshPrograms_[v];
    mp.program = MakeProgram((head + kMeshVs).c_str(), (head + kMeshFs).c_str());
    if (!mp.program) return false;
    mp.uViewProj = glGetUniformLocation(mp.program, "uViewProj");
    mp.uScene = glGetUniformLocation(mp.program, "uScene");
    mp.uFog = glGetUniformLocation(mp.program, "uFog");
    mp.uDraw = glGetUniformLocation(mp.program, "uDraw");
  }
  meshProgram_ = meshPrograms_[0].program;
  skyProgram_ = MakeProgram(kSkyVs, kSkyFs);
  flatProgram_ = MakeProgram(kFlatVs, kFlatFs);
  shadowProgram_ = MakeProgram(kFlatVs, kShadowFs);
  if (!skyProgram_ || !flatProgram_ || !shadowProgram_) return false;
  uSkyInv_ = glGetUniformLocation(skyProgram_, "uInv");
  uSkyEye_ = glGetUniformLocation(skyProgram_, "uEye");
  uSkyTop_ = glGetUniformLocation(skyProgram_, "uTop");
  uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  uSkyBottom_ = glGetUniformLocation(skyProgram_, "uBottom");
  uSkyGrid_ = glGetUniformLocation(skyProgram_, "uGrid");
  uFlatViewProj_ = glGetUniformLocation(flatProgram_, "uViewProj");
  uShadowViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
  glGenVertexArrays(1, &emptyVao_);

  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(FlatVertex, shape)));
  glBindVertexArray(0);

  using Builder = void (*)(std::vector<MeshVertex>&, std::vector<uint32_t>&);
  const std::pair<eng::PrimitiveType, Builder> builders[] = {
      {eng::PrimitiveType::Box, &BuildBox},
      {eng::PrimitiveType::Sphere, [](auto& v, auto& i) { BuildSphere(v, i); }},
      {eng::PrimitiveType::Capsule, [](auto& v, auto& i) { BuildCapsule(v, i); }},
      {eng::PrimitiveType::Cylinder, [](auto& v, auto& i) { BuildCylinder(v, i); }},
      {eng::PrimitiveType::Cone, [](auto& v, auto& i) { BuildCone(v, i); }},
      {eng::PrimitiveType::Plane, &BuildPlane},
      {eng::PrimitiveType::Quad, &BuildQuad},
  };
  for (auto& [type, build] : builders) {
    std::vector<MeshVertex> v;
    std::vector<uint32_t> i;
    build(v, i);
    GpuMesh& m = primitives_[type];
    m.Upload(v, i);
    const bool open = type == eng::PrimitiveType::Plane || type == eng::PrimitiveType::Quad;
    m.outside = open ? 0 : 1;
    if (type == eng::PrimitiveType::Sphere) {
      std::vector<glm::vec3> p(v.size());
      for (size_t k = 0; k < v.size(); ++k) p[k] = v[k].position;
      builtWinding_ = ClosedWinding(p, i);
    }
  }
  return true;
}

void SceneDraw::Shutdown() {
  for (auto& [t, m] : primitives_) m.Release();
  primitives_.clear();
  for (auto& [p, m] : custom_) m.gpu.Release();
  custom_.clear();
  ReleaseCaptureTarget();
  glDeleteBuffers(1, &flatVbo_);
  glDeleteVertexArrays(1, &flatVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  for (MeshProgram& mp : meshPrograms_) glDeleteProgram(mp.program);
  meshProgram_ = 0;
  glDeleteProgram(skyProgram_);
  glDeleteProgram(flatProgram_);
  glDeleteProgram(shadowProgram_);
}

// ---------------------------------------------------------------- frame

void SceneDraw::Gather(eng::World& world) {
  found_.meshes.clear();
  found_.sprites.clear();
  found_.particles.clear();
  found_.trails.clear();
  found_.shadows.clear();
  // Depth first, skipping inactive subtrees whole.
  auto visit = [&](auto& self, const eng::Node& n) -> void {
    if (!n.activeSelf() || n.destroyed()) return;
    for (auto& e : n.entries()) {
      eng::Component* c = e.comp.get();
      if (c->state().destroyed || !c->enabled()) continue;
      switch (KindOf(c, e.type)) {
        case Kind::Mesh: found_.meshes.push_back(static_cast<eng::Renderer*>(c)); break;
        case Kind::Sprite: found_.sprites.push_back(static_cast<eng::SpriteRenderer*>(c)); break;
        case Kind::Particles: found_.particles.push_back(static_cast<eng::ParticleSystem*>(c)); break;
        case Kind::Trail: found_.trails.push_back(static_cast<eng::TrailRenderer*>(c)); break;
        case Kind::Shadow: AddShadow(n, c); break;
        case Kind::None: break;
      }
    }
    for (auto& child : n.children()) self(self, *child);
  };
  for (auto& root : world.roots()) visit(visit, *root);
}

void SceneDraw::AddShadow(const eng::Node& n, const eng::Component* c) {
  float radius;
  if (auto* blob = dynamic_cast<const eng::BlobShadow*>(c)) {
    radius = blob->radius * std::max(n.lossyScale().x, n.lossyScale().z);
  } else {
    // A character: as wide as its collider, else as its scale; an animated picture in the UI casts none.
    if (n.GetComponent<eng::RectTransform>()) return;
    if (const auto* col = n.GetComponent<eng::Collider>()) {
      const auto b = col->bounds();
      // The colliders are a body's core: the legs, tail and head reach past them.
      radius = std::max(0.4f, 1.1f * std::max(b.max.x - b.min.x, b.max.z - b.min.z));
    } else {
      radius = 0.5f * std::max(n.lossyScale().x, n.lossyScale().z);
    }
  }
  if (!(radius > 0.05f)) return;
  // A node may carry both a blob and an animator: one shadow.
  if (!found_.shadows.empty() && found_.shadows.back().node == &n) return;
  found_.shadows.push_back({&n, std::min(radius, 6.0f)});
}

namespace {
// How the outside faces of the built primitives wind on the screen.
constexpr GLenum kOutsideWinding = GL_CW;

eng::PrimitiveType PrimitiveOf(const eng::Renderer& r) {
  if (auto* m = dynamic_cast<const eng::MeshRenderer*>(&r)) return m->primitive;
  return static_cast<const eng::SkinnedMeshRenderer*>(&r)->primitive;
}
}  // namespace

const GpuMesh* SceneDraw::MeshFor(const eng::Renderer& r) {
  eng::PrimitiveType type;
  const std::shared_ptr<const eng::Mesh>* mesh;
  if (auto* m = dynamic_cast<const eng::MeshRenderer*>(&r)) {
    type = m->primitive;
    mesh = &m->mesh;
  } else {
    auto* s = static_cast<const eng::SkinnedMeshRenderer*>(&r);
    type = s->primitive;
    mesh = &s->mesh;
  }
  if (type != eng::PrimitiveType::Custom) return &primitives_[type];
  const eng::Mesh* src = mesh->get();
  if (!src || src->vertices.empty() || src->indices.empty()) return nullptr;
  CustomMesh& cm = custom_[src];
  // Meshes are immutable once shared; a new mesh at a reused address shows
  // as an expired owner or a different size.
  if (cm.source.lock() != *mesh || cm.vertexCount != src->vertices.size() || cm.indexCount != src->indices.size()) {
    std::vector<MeshVertex> v(src->vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
      v[i].position = src->vertices[i];
      v[i].normal = i < src->normals.size() ? src->normals[i] : glm::vec3(0.0f);
      v[i].uv = i < src->uv.size() ? src->uv[i] : glm::vec2(0.0f);
    }
    std::vector<uint32_t> idx;
    idx.reserve(src->indices.size());
    for (size_t i = 0; i + 2 < src->indices.size(); i += 3) {
      const uint32_t a = src->indices[i], b = src->indices[i + 1], c = src->indices[i + 2];
      if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
      idx.insert(idx.end(), {a, b, c});
      if (src->normals.size() != v.size()) {  // no normals given: smooth ones from the faces
        const glm::vec3 fn = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        v[a].normal += fn;
        v[b].normal += fn;
        v[c].normal += fn;
      }
    }
    if (src->normals.size() != v.size())
      for (auto& vv : v) vv.normal = glm::length(vv.normal) > 0.0f ? glm::normalize(vv.normal) : glm::vec3(0, 1, 0);
    cm.gpu.Upload(v, idx);
    // A model baked of closed shapes is seen from outside only, as the primitives are.
    const int winding = builtWinding_ != 0 ? ClosedWinding(src->vertices, idx) : 0;
    cm.gpu.outside = winding == 0 ? 0 : winding == builtWinding_ ? 1 : -1;
    cm.source = *mesh;
    cm.vertexCount = src->vertices.size();
    cm.indexCount = src->indices.size();
  }
  cm.lastUsed = frame_;
  return &cm.gpu;
}

void SceneDraw::DrawCameras(eng::World& world, int width, int height) {
  ++frame_;
  Gather(world);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const auto& cameras = eng::Camera::allCameras(world);
  // The screen starts black, unless the first camera covers it all anyway.
  const bool covered = !cameras.empty() && (cameras.front()->clearFlags == eng::Camera::ClearFlags::SolidColor ||
                                            cameras.front()->clearFlags == eng::Camera::ClearFlags::Skybox);
  if (!covered) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (eng::Camera* cam : cameras) DrawCamera(world, *cam, width, height);
  // Meshes no renderer drew for a while go.
  if (frame_ % 600 == 0) {
    for (auto it = custom_.begin(); it != custom_.end();) {
      if (frame_ - it->second.lastUsed > 600) {
        it->second.gpu.Release();
        it = custom_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SceneDraw::DrawSky(const eng::Material& sky, const glm::mat4& invViewProj, const glm::vec3& eye) {
  // Where the depth buffer still holds the far plane: behind every mesh drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(uSkyInv_, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(uSkyEye_, 1, glm::value_ptr(eye));
  const glm::vec4 top = sky.GetColor(eng::RenderSettings::kTopColor);
  const glm::vec4 hor = sky.GetColor(eng::RenderSettings::kHorizonColor);
  const glm::vec4 bot = sky.GetColor(eng::RenderSettings::kBottomColor);
  glUniform3f(uSkyTop_, top.r, top.g, top.b);
  glUniform3f(uSkyHorizon_, hor.r, hor.g, hor.b);
  glUniform3f(uSkyBottom_, bot.r, bot.g, bot.b);
  glUniform2i(uSkyGrid_, kSkyColumns, kSkyRows);
  glBindVertexArray(emptyVao_);
  constexpr int kSkyVertices = kSkyColumns * kSkyRows * 6;
  glDrawArrays(GL_TRIANGLES, 0, kSkyVertices);
  CountDraw(kSkyVertices);
  glDepthMask(GL_TRUE);
}

void SceneDraw::DrawCamera(eng::World& world, const eng::Camera& cam, int width, int height) {
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const glm::mat4 viewProj = ViewProjection(cam, aspect);
  const glm::vec3 eye = cam.node()->position();

  // The sky goes after the opaque meshes, where none is (it lies on the far
  // plane), so its pixels are shaded once and only where it shows.
  std::shared_ptr<const eng::Material> sky;
  switch (cam.clearFlags) {
    case eng::Camera::ClearFlags::Skybox: {
      sky = world.GetService<eng::RenderSettings>().skybox();
      if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      }
      [[fallthrough]];
    }
    case eng::Camera::ClearFlags::SolidColor: {
      const glm::vec4 c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case eng::Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case eng::Camera::ClearFlags::Nothing: break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  const SceneLight look = LightOf(world.GetService<eng::RenderSettings>().skybox().get(), eye);
  for (MeshProgram& mp : meshPrograms_) {
    glUseProgram(mp.program);
    glUniformMatrix4fv(mp.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform4fv(mp.uScene, 7, glm::value_ptr(look.scene[0]));
    glUniform3fv(mp.uFog, 1, glm::value_ptr(look.scene[5]));
  }

  items_.clear();
  for (eng::Renderer* r : found_.meshes) {
    const eng::Node* n = r->node();
    if (!SeenBy(cam, *n)) continue;
    const GpuMesh* mesh = MeshFor(*r);
    if (!mesh) continue;
    const eng::Material* m = r->sharedMaterials().empty() ? nullptr : r->sharedMaterials().front().get();
    const float alpha = m ? m->color().a : 1.0f;
    if (alpha <= 0.0f) continue;
    DrawItem& it = items_.emplace_back();
    const glm::mat4 model = n->localToWorld();
    it.mesh = mesh;
    it.blended = alpha < 0.999f;
    // A blended one shows its inside through its outside: both are drawn.
    it.closed = !it.blended && mesh->outside != 0;
    it.distance = glm::length(glm::vec3(model[3]) - eye);
    glm::vec4 colour(1.0f), uvTransform(1.0f, 1.0f, 0.0f, 0.0f);
    float dissolve = 0.0f;
    it.variant = 0;
    if (m) {
      if (m->HasProperty(eng::Material::kMainColor)) colour = m->color();
      auto tex = m->textures().find(eng::Material::kMainTexture);
      if (tex != m->textures().end() && !tex->second.name.empty()) {
        it.variant |= kPattern;
        uvTransform = glm::vec4(tex->second.scale, tex->second.offset);
      }
      dissolve = m->GetFloat("_dissolve");
      if (dissolve > 0.0f) it.variant |= kDissolve;
    }
    // A model's inside shows through the dissolve's cuts (the primitives' never did).
    if ((it.variant & kDissolve) && PrimitiveOf(*r) == eng::PrimitiveType::Custom) it.closed = false;
    // The normal matrix as the model's cofactors (the inverse transpose up to
    // its scale, which the shader's normalize takes out), turned with a
    // mirroring model as the inverse would be.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    const float side = glm::dot(c0, glm::cross(c1, c2)) < 0.0f ? -1.0f : 1.0f;
    it.mirrored = (side < 0.0f) != (mesh->outside < 0);
    const glm::vec3 n0 = side * glm::cross(c1, c2), n1 = side * glm::cross(c2, c0), n2 = side * glm::cross(c0, c1);
    for (int k = 0; k < 4; ++k) it.draw[k] = model[k];
    it.draw[4] = glm::vec4(n0, 0.0f);
    it.draw[5] = glm::vec4(n1, 0.0f);
    it.draw[6] = glm::vec4(n2, 0.0f);
    it.draw[7] = colour;
    it.draw[8] = uvTransform;
    it.draw[9] = glm::vec4(dissolve, 0.0f, 0.0f, 0.0f);
  }
  // Opaque meshes in the order found (nearest first spares no measurable
  // time on the software renderer, costs it memory for the state changes
  // between programs, and moves the seams where surfaces meet); blended ones
  // farthest first, over them.
  order_.clear();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].blended) order_.push_back(static_cast<uint32_t>(i));
  std::sort(order_.begin(), order_.end(),
            [&](uint32_t x, uint32_t y) { return items_[x].distance > items_[y].distance; });

  int current = -1;
  int culling = -1;  // 0 off, 1 on, 2 on and mirrored
  auto draw = [&](const DrawItem& it) {
    // The closed primitives show only their outside: the inside faces need no shading.
    const int cull = it.closed ? (it.mirrored ? 2 : 1) : 0;
    if (cull != culling) {
      if (cull == 0) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(cull == 1 ? kOutsideWinding : (kOutsideWinding == GL_CCW ? GL_CW : GL_CCW));
      }
      culling = cull;
    }
    if (it.variant != current) {
      current = it.variant;
      glUseProgram(meshPrograms_[current].program);
    }
    glUniform4fv(meshPrograms_[current].uDraw, 10, glm::value_ptr(it.draw[0]));
    it.mesh->Draw();
  };
  glDisable(GL_BLEND);
  for (const DrawItem& it : items_)
    if (!it.blended) draw(it);
  glDisable(GL_CULL_FACE);
  culling = 0;
  if (sky) DrawSky(*sky, glm::inverse(viewProj), eye);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  current = -1;
  for (uint32_t i : order_) draw(items_[i]);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  DrawFlat(cam, viewProj);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Sprites, particles and trails: built on the CPU facing the camera, one upload, one draw.
void SceneDraw::DrawFlat(const eng::Camera& cam, const glm::mat4& viewProj) {
  flat_.clear();
  const eng::Node* cn = cam.node();
  const glm::vec3 right = cn->right(), up = cn->up(), eye = cn->position();
  auto quad = [&](const glm::vec3& centre, glm::vec2 half, const glm::vec4& colour, float shape) {
    const glm::vec3 r = right * half.x, u = up * half.y;
    const FlatVertex a{centre - r - u, {0, 0}, colour, shape}, b{centre + r - u, {1, 0}, colour, shape},
        c{centre + r + u, {1, 1}, colour, shape}, d{centre - r + u, {0, 1}, colour, shape};
    flat_.insert(flat_.end(), {a, b, c, a, c, d});
  };

  // Shadows first, flat on the ground just above it, under everything else flat.
  for (const Found::Shadow& sh : found_.shadows) {
    if (!SeenBy(cam, *sh.node)) continue;
    // On the ground under it: a hovering unit's holder (its board cell) stands there.
    glm::vec3 p = sh.node->position();
    if (const eng::Node* holder = sh.node->parent()) {
      const float ground = holder->position().y;
      if (ground < p.y && p.y - ground < 4.0f) p.y = ground;
    }
    p.y += 0.08f;  // over the board's cell plates
    const float r = sh.radius;
    const glm::vec4 colour(0.04f, 0.05f, 0.1f, 0.6f);
    const FlatVertex a{p + glm::vec3(-r, 0, -r), {0, 0}, colour, 3}, b{p + glm::vec3(r, 0, -r), {1, 0}, colour, 3},
        c{p + glm::vec3(r, 0, r), {1, 1}, colour, 3}, d{p + glm::vec3(-r, 0, r), {0, 1}, colour, 3};
    flat_.insert(flat_.end(), {a, b, c, a, c, d});
  }
  const size_t shadowVertices = flat_.size();
  // Sprites lie on their object's XY plane, as the renderer defines them (both sides drawn).
  for (eng::SpriteRenderer* s : found_.sprites) {
    const eng::Node* n = s->node();
    if (s->sprite.empty() || !SeenBy(cam, *n)) continue;
    glm::vec4 colour = s->color;
    if (auto m = s->sharedMaterial(); m && m->HasProperty(eng::Material::kMainColor)) colour *= m->color();
    const float shape = IsRoundSprite(s->sprite) ? 1.0f : 2.0f;
    const glm::vec2 h = 0.5f * s->size;
    const FlatVertex a{n->TransformPoint({-h.x, -h.y, 0}), {0, 0}, colour, shape},
        b{n->TransformPoint({h.x, -h.y, 0}), {1, 0}, colour, shape},
        c{n->TransformPoint({h.x, h.y, 0}), {1, 1}, colour, shape},
        d{n->TransformPoint({-h.x, h.y, 0}), {0, 1}, colour, shape};
    flat_.insert(flat_.end(), {a, b, c, a, c, d});
  }
  for (eng::ParticleSystem* ps : found_.particles) {
    if (!SeenBy(cam, *ps->node())) continue;
    float shape = 4.0f;
    switch (ps->look) {
      case eng::ParticleLook::Glow: shape = 4.0f; break;
      case eng::ParticleLook::Dot: shape = 1.0f; break;
      case eng::ParticleLook::Glint: shape = 5.0f; break;
      case eng::ParticleLook::Puff: shape = 6.0f; break;
    }
    for (const eng::Particle& p : ps->particles()) {
      glm::vec4 colour = p.color;
      const float lived = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
      if (ps->fadeToEndColor) colour = glm::mix(colour, ps->endColor, lived);
      // Particles fade out over the last third of their life.
      colour.a *= std::clamp((1.0f - lived) * 3.0f, 0.0f, 1.0f);
      const float size = p.size * (1.0f + (ps->endSize - 1.0f) * lived);
      quad(p.position, glm::vec2(0.5f * size), colour, shape);
    }
  }
  for (eng::TrailRenderer* t : found_.trails) {
    if (!SeenBy(cam, *t->node())) continue;
    const auto& pts = t->positions();
    if (pts.size() < 2) continue;
    const size_t count = pts.size();
    auto side = [&](size_t i) {
      const glm::vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < count ? i + 1 : i].position;
      glm::vec3 s = glm::cross(b - a, eye - pts[i].position);
      const float len = glm::length(s);
      return len > 1e-6f ? s / len : right;
    };
    // Oldest first: the tail is thin and clear, the head full width and colour.
    for (size_t i = 0; i + 1 < count; ++i) {
      const float f0 = static_cast<float>(i) / static_cast<float>(count - 1);
      const float f1 = static_cast<float>(i + 1) / static_cast<float>(count - 1);
      const glm::vec3 s0 = side(i) * (0.5f * t->width * f0), s1 = side(i + 1) * (0.5f * t->width * f1);
      glm::vec4 c0 = t->color, c1 = t->color;
      c0.a *= f0;
      c1.a *= f1;
      const glm::vec3 p0 = pts[i].position, p1 = pts[i + 1].position;
      const FlatVertex a{p0 - s0, {0, 0}, c0, 0}, b{p0 + s0, {1, 0}, c0, 0}, c{p1 + s1, {1, 1}, c1, 0},
          d{p1 - s1, {0, 1}, c1, 0};
      flat_.insert(flat_.end(), {a, b, c, a, c, d});
    }
  }
  if (flat_.empty()) return;
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat_.size() * sizeof(FlatVertex)), flat_.data(),
               GL_STREAM_DRAW);
  CountUpload(flat_.size() * sizeof(FlatVertex));
  // The shadows with their own program, under the rest.
  const std::pair<size_t, size_t> parts[2] = {{0, shadowVertices}, {shadowVertices, flat_.size()}};
  for (int k = 0; k < 2; ++k) {
    const auto [from, to] = parts[k];
    if (from == to) continue;
    glUseProgram(k == 0 ? shadowProgram_ : flatProgram_);
    glUniformMatrix4fv(k == 0 ? uShadowViewProj_ : uFlatViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
    CountDraw(static_cast<long>(to - from));
  }
}

// ---------------------------------------------------------------- capture

void SceneDraw::ReleaseCaptureTarget() {
  if (!captureFbo_) return;
  glDeleteFramebuffers(1, &captureFbo_);
  glDeleteTextures(1, &captureColour_);
  glDeleteRenderbuffers(1, &captureDepth_);
  captureFbo_ = captureColour_ = captureDepth_ = 0;
  captureW_ = captureH_ = 0;
}

bool SceneDraw::Capture(eng::World& world, eng::Picture& picture, const std::vector<const eng::Camera*>& cameras) {
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0 || !meshProgram_) return false;
  if (!captureFbo_ || w != captureW_ || h != captureH_) {
    if (!captureFbo_) {
      glGenFramebuffers(1, &captureFbo_);
      glGenTextures(1, &captureColour_);
      glGenRenderbuffers(1, &captureDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, captureColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, captureDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, captureFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, captureColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, captureDepth_);
    captureW_ = w;
    captureH_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, captureFbo_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    eng::Log::Warning("camera capture: the offscreen target is incomplete");
    return false;
  }
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Gather(world);
  std::vector<const eng::Camera*> order(cameras.begin(), cameras.end());
  std::erase(order, nullptr);
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (const eng::Camera* cam : order)
    if (cam->node()) DrawCamera(world, *cam, w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows come back bottom first, as the picture keeps them.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A small view captured again and again (the shop's) keeps its target; a
  // screen-sized one (a cut-over's frame, now and then) is megabytes held for nothing.
  if (static_cast<long>(w) * h > kKeptCapturePixels) ReleaseCaptureTarget();
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return true;
}

}  // namespace app
