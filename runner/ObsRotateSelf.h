// ObsRotateSelf: a road decoration that turns one degree per frame.
#pragma once

#include "engine/Component.h"

class ObsRotateSelf : public eng::Component {
 public:
  void Update() override;
  const char* TypeName() const override { return "ObsRotateSelf"; }
};
