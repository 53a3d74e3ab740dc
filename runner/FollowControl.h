// FollowControl: a runner manager no flow of the game reaches.
#pragma once

#include "engine/scene/Component.h"
#include "foundation/Singleton.h"

class FollowControl : public Singleton<FollowControl> {
 public:
  const char* TypeName() const override { return "FollowControl"; }
};
