// Camera: a view of the scene. Converts between world points and screen
// pixels (origin bottom-left), makes rays through screen points, and captures
// what one or more cameras see into a Picture.
//
// The camera looks along its object's forward (+Z) with its up (+Y) as up;
// the object's scale is ignored. Several cameras may be enabled at once; the
// main camera is the first enabled one tagged "MainCamera". Headless, a
// capture is a picture of the right size in the first camera's clear colour;
// the front end fills real pixels through Camera::captureHook.
// Depends on: Component, Node, World (screen size), Picture, Ray.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/core/Picture.h"
#include "engine/core/Ray.h"

namespace eng {

class World;

class Camera : public Component {
 public:
  // What the camera clears its target to before drawing.
  enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
  // Extra depth buffers the camera makes for shaders (bit flags).
  enum DepthTextureMode : uint32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

  float fieldOfView = 60.0f;        // degrees, vertical
  float nearClipPlane = 0.3f;       // world units
  float farClipPlane = 1000.0f;     // world units
  bool orthographic = false;
  float orthographicSize = 5.0f;    // world units, half the view height
  float depth = 0.0f;               // draw order: higher draws later, on top
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // RGBA 0..1, the clear colour
  uint32_t cullingMask = 0xFFFFFFFFu;                   // one bit per layer drawn
  uint32_t depthTextureMode = None;                     // DepthTextureMode bits

  // The main camera: the first enabled camera, on an active object, tagged
  // "MainCamera" (in the order cameras were enabled); nullptr when none.
  static Camera* main(World& world);
  // Every enabled camera on an active object, in draw order (depth, then enable order).
  static std::vector<Camera*> allCameras(World& world);

  // Screen size in pixels (the world's screen).
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height; 1 while the screen has no area.
  float aspect() const;

  // Screen point of a world point: x, y in pixels (origin bottom-left), z the
  // distance in world units in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // World point at screen pixel (x, y) and z world units in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Ray from the near plane through a screen pixel; direction of unit length.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // Viewport point (0..1 across the screen) of a world point; z as WorldToScreenPoint.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  // WorldToScreenPoint with the camera's pose and view read once, for many
  // points in a row (the same arithmetic, so the same results).
  struct ScreenMap {
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the camera's world rotation, inverted
    glm::vec3 position{0.0f};                           // the camera's world position
    glm::vec2 half{1.0f};                               // HalfExtent()
    bool orthographic = false;                          // no division by depth
    float width = 0.0f, height = 0.0f;                  // screen pixels
    // The viewport point of a world point (WorldToViewportPoint).
    glm::vec3 Viewport(const glm::vec3& world) const {
      const glm::vec3 local = inverseRotation * (world - position);
      const float scale = orthographic ? 1.0f : local.z;
      const glm::vec2 ndc(local.x / (scale * half.x), local.y / (scale * half.y));
      return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
    }
    // The screen point of a world point (WorldToScreenPoint).
    glm::vec3 Screen(const glm::vec3& world) const {
      const glm::vec3 v = Viewport(world);
      return {v.x * width, v.y * height, v.z};
    }
  };
  // The map for the camera as it stands now.
  ScreenMap screenMap() const;

  // Renders the cameras in order into a new picture of width x height pixels
  // and returns it; the caller owns it. Headless (no hook) the picture holds
  // the first camera's clear colour.
  static std::unique_ptr<Picture> Capture(const std::vector<const Camera*>& cameras, int width, int height);
  // Set by the front end: draws the cameras into the picture (already sized);
  // returns false to fall back to the headless fill.
  static std::function<bool(Picture&, const std::vector<const Camera*>&)> captureHook;

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Camera"; }

 private:
  // Half extents of the view at one world unit of distance (perspective) or
  // in world units (orthographic).
  glm::vec2 HalfExtent() const;
};

}  // namespace eng
