// RandomSkill: a cage by another name; templates may use it as one.
#pragma once

#include "runner/ObsControl.h"

class RandomSkill : public ObsControl {
 public:
  const char* TypeName() const override { return "RandomSkill"; }
};
