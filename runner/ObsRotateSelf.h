// ObsRotateSelf: a road decoration that turns one degree per frame.
#pragma once

#include "engine/scene/Component.h"

class ObsRotateSelf : public eng::Component {
 public:
  void Update() override;
  const char* TypeName() const override { return "ObsRotateSelf"; }
};
