// CameraBack: a runner component no flow of the game reaches.
#pragma once

#include "engine/scene/Component.h"

class CameraBack : public eng::Component {
 public:
  const char* TypeName() const override { return "CameraBack"; }
};
