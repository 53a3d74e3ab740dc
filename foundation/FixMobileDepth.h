// FixMobileDepth: makes the camera on its object render a depth texture,
// which the game's soft-edged effects read.
#pragma once

#include "engine/scene/Component.h"

class FixMobileDepth : public eng::Component {
 public:
  // Adds the depth texture to its camera.
  void Awake() override;

  const char* TypeName() const override { return "FixMobileDepth"; }
};
