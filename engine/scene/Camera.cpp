#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace eng {

namespace {

// Cameras of a world that are enabled, in the order they were enabled.
struct CameraList : Service {
  explicit CameraList(World&) {}
  std::vector<Handle<Camera>> cameras;
};

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::function<bool(Picture&, const std::vector<const Camera*>&)> Camera::captureHook;

void Camera::OnEnable() {
  auto& list = world().GetService<CameraList>().cameras;
  std::erase_if(list, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
  list.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = world().GetService<CameraList>().cameras;
  std::erase_if(list, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

Camera* Camera::main(World& world) {
  CameraList* list = world.FindService<CameraList>();
  if (!list) return nullptr;
  for (auto& h : list->cameras)
    if (Camera* c = h.get(); c && c->isActiveAndEnabled() && c->node()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> out;
  if (CameraList* list = world.FindService<CameraList>())
    for (auto& h : list->cameras)
      if (Camera* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::pixelWidth() const { return node() && node()->world() ? node()->world()->app().screenWidth : 0; }
int Camera::pixelHeight() const { return node() && node()->world() ? node()->world()->app().screenHeight : 0; }

float Camera::aspect() const {
  const int w = pixelWidth(), h = pixelHeight();
  return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

glm::vec2 Camera::HalfExtent() const {
  const float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
  return {halfH * aspect(), halfH};
}

Camera::ScreenMap Camera::screenMap() const {
  ScreenMap m;
  m.inverseRotation = glm::inverse(node()->rotation());
  m.position = node()->position();
  m.half = HalfExtent();
  m.orthographic = orthographic;
  m.width = static_cast<float>(pixelWidth());
  m.height = static_cast<float>(pixelHeight());
  return m;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const { return screenMap().Viewport(world); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return screenMap().Screen(world); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const int w = pixelWidth(), h = pixelHeight();
  // A screen without area maps every pixel to its centre line.
  const glm::vec2 ndc(w > 0 ? screen.x / static_cast<float>(w) * 2.0f - 1.0f : 0.0f,
                      h > 0 ? screen.y / static_cast<float>(h) * 2.0f - 1.0f : 0.0f);
  const glm::vec2 half = HalfExtent();
  const float scale = orthographic ? 1.0f : screen.z;
  const glm::vec3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, screen.z);
  return node()->position() + node()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
  if (orthographic) return {origin, node()->forward()};
  return {origin, glm::normalize(origin - node()->position())};
}

std::unique_ptr<Picture> Camera::Capture(const std::vector<const Camera*>& cameras, int width, int height) {
  auto pic = std::make_unique<Picture>(width, height);
  if (captureHook && captureHook(*pic, cameras)) return pic;
  const Camera* first = cameras.empty() ? nullptr : cameras.front();
  const glm::vec4 c = first ? first->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pic->pixels.size(); i += 4) std::copy(px, px + 4, pic->pixels.begin() + static_cast<long>(i));
  return pic;
}

}  // namespace eng
