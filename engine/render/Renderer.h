// Renderer: what the front end draws, and the materials that colour it.
//
// Offers Material (a colour, named colours, named floats and named textures
// with an offset and scale), the renderer components MeshRenderer (a
// primitive or a custom mesh), SkinnedMeshRenderer (the animated models) and
// SpriteRenderer, and RenderSettings, the world's skybox.
//
// Materials are shared: a template's renderers point at one material, so a
// change through sharedMaterial() shows on every object that uses it.
// Renderer::material() gives the renderer its own copy on first access and
// returns that copy from then on, so greying out one unit leaves the rest
// alone. Headless, nothing is drawn; the front end reads these components.
//
// Depends on: Component, Node (glm vectors), World (services).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace eng {

// RGBA, each channel 0..1.
using Color = Vec4;

// ---------------------------------------------------------------- material

class Material {
 public:
  // The property the main colour lives in.
  static constexpr const char* kMainColor = "_BaseColor";
  // The property the main texture lives in.
  static constexpr const char* kMainTexture = "_BaseMap";

  explicit Material(std::string name = "Material");

  // The material's name (an own copy's ends in " (Instance)").
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // The main colour (white unless set).
  Color color() const { return GetColor(kMainColor); }
  void SetColor(const Color& c) { SetColor(kMainColor, c); }

  // A named colour; (0, 0, 0, 0) when the material has none of that name.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  // A named float ("_dissolve"); 0 when the material has none of that name.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // Name of the texture in a texture property; empty when none.
  std::string GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string textureName);
  // Offset of a texture property in texture units; (0, 0) when unset.
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vec2& offset);
  // Scale (tiling) of a texture property; (1, 1) when unset.
  Vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vec2& scale);
  // The main texture's name.
  std::string mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::string textureName) { SetTexture(kMainTexture, std::move(textureName)); }
  // True when the material holds a property of that name (of any kind).
  bool HasProperty(std::string_view property) const;

  // Every property, for the front end.
  struct Texture {
    std::string name;
    Vec2 offset{0.0f};  // texture units
    Vec2 scale{1.0f};
  };
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Texture, std::less<>>& textures() const { return textures_; }

 private:
  std::string name_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Texture, std::less<>> textures_;
};

// Makes a shared material, the form renderers and the skybox hold.
std::shared_ptr<Material> MakeMaterial(std::string name, const Color& color = Color(1.0f));

// ---------------------------------------------------------------- renderers

// Base of everything drawn. Its enabled flag (Component::SetEnabled) hides it.
class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy shares the source's materials, its own copies included; its own
  // first material() access copies them again.
  Renderer(const Renderer& other);

  // This renderer's own copy of its first material, made on first access
  // (a default white material when it has none). Never null.
  Material* material();
  // Its own copies of every material, made on first access.
  std::vector<Material*> materials();
  // The first material as it is held (the own copy once material() made it); may be null.
  std::shared_ptr<Material> sharedMaterial() const;
  // Points the first slot at a shared material (drops an own copy).
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // Every slot as held.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

 private:
  Material* Own(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  // Per slot: materials_[i] is this renderer's own copy. Filled on the first
  // own copy, so copies of a renderer need no allocation; slots past its end are shared.
  std::vector<bool> owned_;
};

// Built-in shapes the front end can draw, at unit size in the object's space:
// Box 1 x 1 x 1; Sphere diameter 1; Capsule and Cylinder height 2, diameter 1,
// along Y; Cone height 1, base diameter 1, tip up; Plane 10 x 10 on XZ facing
// +Y; Quad 1 x 1 on XY facing -Z. Custom draws the renderer's mesh.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Custom };

// Triangles in the object's space.
struct Mesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;     // one per vertex, or empty
  std::vector<Vec2> uv;          // one per vertex, or empty
  std::vector<uint32_t> indices;  // three per triangle
};

class MeshRenderer : public Renderer {
 public:
  PrimitiveType primitive = PrimitiveType::Box;
  std::shared_ptr<const Mesh> mesh;  // drawn when primitive is Custom
  const char* TypeName() const override { return "MeshRenderer"; }
};

// The animated models; drawn like a mesh renderer (we do not deform them).
class SkinnedMeshRenderer : public Renderer {
 public:
  PrimitiveType primitive = PrimitiveType::Capsule;
  std::shared_ptr<const Mesh> mesh;  // drawn when primitive is Custom
  const char* TypeName() const override { return "SkinnedMeshRenderer"; }
};

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;       // sprite name; empty draws nothing
  Color color{1.0f};        // tint, multiplies the sprite
  Vec2 size{1.0f, 1.0f};    // world units on the object's XY plane
  const char* TypeName() const override { return "SpriteRenderer"; }
};

// A soft round shadow the front end lays on the ground under its object (at
// the object's height, where its feet stand). Characters with an animator get
// one without asking; props that stand on the ground carry this.
class BlobShadow : public Component {
 public:
  float radius = 0.5f;  // world units across the middle, before the object's scale
  const char* TypeName() const override { return "BlobShadow"; }
};

// ---------------------------------------------------------------- render settings

// The world's scene-wide drawing settings.
class RenderSettings : public Service {
 public:
  // Colour properties of a sky material: a vertical gradient.
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kHorizonColor = "_HorizonColor";
  static constexpr const char* kBottomColor = "_BottomColor";

  explicit RenderSettings(World& world);

  // The skybox material now drawn behind the scene (a default sky until set).
  std::shared_ptr<Material> skybox() const { return skybox_; }
  // Replaces the skybox; null keeps a plain clear colour.
  void SetSkybox(std::shared_ptr<Material> m) { skybox_ = std::move(m); }

  // A sky material with the three gradient colours.
  static std::shared_ptr<Material> MakeSky(std::string name, const Color& top, const Color& horizon,
                                           const Color& bottom);

 private:
  std::shared_ptr<Material> skybox_;
};

}  // namespace eng
