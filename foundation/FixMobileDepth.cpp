#include "foundation/FixMobileDepth.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

void FixMobileDepth::Awake() {
  if (auto* cam = node()->GetComponent<eng::Camera>()) cam->depthTextureMode |= eng::Camera::Depth;
}
