// AnimationParentEvent: passes the egg animation's events to the egg above it.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"

class LuckyBox;

class AnimationParentEvent : public eng::Component {
 public:
  eng::Handle<LuckyBox> box;  // the first egg from this object upwards, taken at wake

  void Awake() override;
  // The burst.
  void PlayEffect();
  // The roll.
  void GetRewards();
  // The animation's events by name.
  bool Call(std::string_view method) override;

  const char* TypeName() const override { return "AnimationParentEvent"; }
};
