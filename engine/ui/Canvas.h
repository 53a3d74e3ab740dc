// Canvas: the root of a UI tree and how it reaches the screen.
//
// Screen-space overlay: UI units are pixels divided by the scale factor, the
// tree drawn over every camera. Screen-space camera: the canvas fills the
// view of its camera at planeDistance (an overlay while it has no camera).
// World space: an object in the scene (damage numbers, labels over cages),
// sized by its own rect transform. Root screen-space canvases fit themselves
// to the screen at every raycast, at the frame's input and draw steps, and
// on Refresh; a canvas scaler on the same object sets the scale factor.
// Depends on: RectTransform, Camera, EventSystem (registry).
#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera;             // the camera of a camera or world-space canvas
  float planeDistance = 100.0f;           // world units in front of the camera (camera mode)
  int sortingOrder = 0;                   // higher draws later, on top
  float referencePixelsPerUnit = 100.0f;  // sprite pixels per UI unit at scale 1

  // Screen pixels per UI unit (screen-space canvases).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  // True when no ancestor carries a canvas.
  bool isRootCanvas() const;
  // The outermost canvas this one belongs to (itself when root).
  Canvas* rootCanvas();
  // The camera through which the pointer sees this canvas: nullptr for an
  // overlay; the world camera (or, in world space, the main camera) otherwise.
  Camera* eventCamera() const;
  // Fits a root screen-space canvas to the screen and its camera now (the
  // event system does it every frame).
  void Refresh();
  // Order of registration with the event system (ties in draw order).
  int registrationIndex() const { return registration_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Canvas"; }

 private:
  float scaleFactor_ = 1.0f;
  int registration_ = 0;
  // isRootCanvas as of Node::hierarchyStamp() rootStamp_ (asked every frame).
  mutable bool root_ = true;
  mutable uint64_t rootStamp_ = ~uint64_t(0);
  Handle<RectTransform> rect_;

  // The event system's state for this canvas, found once (a copy starts without).
  friend class EventSystem;
  struct StateLink {
    void* state = nullptr;
    StateLink() = default;
    StateLink(const StateLink&) {}
    StateLink& operator=(const StateLink&) { return *this; }
  };
  StateLink eventState_;
};

}  // namespace eng
