// UILookAtCamera: keeps a world-space interface element (a label over a cage,
// a life bar) facing the same way as the camera.
#pragma once

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

class UILookAtCamera : public eng::Component {
 public:
  eng::Handle<eng::Camera> refCamera;  // the camera to face with; the main camera when left empty
  bool reverFace = false;              // face the other way (a mirrored element)
  eng::Handle<eng::Node> mRoot;        // its own object

  // Takes the main camera when none is set.
  void Awake() override;
  // Turns the element to the camera's facing.
  void Update() override;

  const char* TypeName() const override { return "UILookAtCamera"; }
};
