#include "engine/render/Renderer.h"

namespace eng {

// ---------------------------------------------------------------- material

Material::Material(std::string name) : name_(std::move(name)) {
  colors_.emplace(kMainColor, Color(1.0f));
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color(0.0f) : it->second;
}

void Material::SetColor(std::string_view property, const Color& c) {
  auto it = colors_.find(property);
  if (it == colors_.end()) colors_.emplace(std::string(property), c);
  else it->second = c;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end()) floats_.emplace(std::string(property), value);
  else it->second = value;
}

namespace {
template <class Map>
auto& Slot(Map& m, std::string_view key) {
  auto it = m.find(key);
  if (it == m.end()) it = m.emplace(std::string(key), typename Map::mapped_type{}).first;
  return it->second;
}
}  // namespace

std::string Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? std::string() : it->second.name;
}

void Material::SetTexture(std::string_view property, std::string textureName) {
  Slot(textures_, property).name = std::move(textureName);
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vec2(0.0f) : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
  Slot(textures_, property).offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vec2(1.0f) : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
  Slot(textures_, property).scale = scale;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

std::shared_ptr<Material> MakeMaterial(std::string name, const Color& color) {
  auto m = std::make_shared<Material>(std::move(name));
  m->SetColor(color);
  return m;
}

// ---------------------------------------------------------------- renderer

// Own copies are not inherited as own: the copy would otherwise write into
// the source's copy, and one unit's colour would show on its clone.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_) {}

Material* Renderer::Own(size_t slot) {
  if (owned_.size() <= slot) owned_.resize(materials_.size(), false);
  if (!owned_[slot]) {
    const std::shared_ptr<Material>& src = materials_[slot];
    auto copy = src ? std::make_shared<Material>(*src) : std::make_shared<Material>("Default-Material");
    copy->SetName(copy->name() + " (Instance)");
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
  }
  return materials_[slot].get();
}

Material* Renderer::material() {
  if (materials_.empty()) {
    materials_.emplace_back();
  }
  return Own(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(Own(i));
  return out;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_[0] = std::move(m);
    if (!owned_.empty()) owned_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  materials_ = std::move(ms);
  owned_.clear();
}

// ---------------------------------------------------------------- render settings

RenderSettings::RenderSettings(World& world) {
  (void)world;
  skybox_ = MakeSky("Default-Skybox", Color(0.32f, 0.52f, 0.82f, 1.0f), Color(0.78f, 0.86f, 0.93f, 1.0f),
                    Color(0.42f, 0.40f, 0.37f, 1.0f));
}

std::shared_ptr<Material> RenderSettings::MakeSky(std::string name, const Color& top, const Color& horizon,
                                                  const Color& bottom) {
  auto m = std::make_shared<Material>(std::move(name));
  m->SetColor(kTopColor, top);
  m->SetColor(kHorizonColor, horizon);
  m->SetColor(kBottomColor, bottom);
  return m;
}

}  // namespace eng
