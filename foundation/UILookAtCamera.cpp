#include "foundation/UILookAtCamera.h"

#include "engine/scene/World.h"

void UILookAtCamera::Awake() {
  mRoot = node();
  if (!refCamera) refCamera = eng::Camera::main(world());
}

void UILookAtCamera::Update() {
  eng::Camera* cam = refCamera.get();
  eng::Node* self = mRoot.get();
  if (!cam || !self) return;
  const eng::Quat camRot = cam->node()->rotation();
  const eng::Vec3 facing = camRot * (reverFace ? eng::Vec3(0.0f, 0.0f, -1.0f) : eng::Vec3(0.0f, 0.0f, 1.0f));
  // Passing the camera's own up direction makes the element follow camera roll too.
  self->LookAt(self->position() + facing, camRot * eng::Vec3(0.0f, 1.0f, 0.0f));
}
