/*
 * Adds the depth flag beside those already set; without a camera, nothing happens.
 */
#include "foundation/FixMobileDepth.h"

#include "engine/Camera.h"
#include "engine/Node.h"

void FixMobileDepth::Awake() {
  if (auto* cam = node()->GetComponent<eng::Camera>()) cam->depthTextureMode |= eng::Camera::Depth;
}
