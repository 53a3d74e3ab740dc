// Arrow: a marker a level may carry: it spins 50 degrees a second and bobs
// between 0.5 and 0.5 + 2 x moveRange units, rising for moveSpeed seconds and
// sinking for as long.
#pragma once

#include "engine/scene/Component.h"

class Arrow : public eng::Component {
 public:
  float moveSpeed = 2.0f;   // seconds of one rise (and of one fall)
  float moveRange = 0.2f;   // world units risen per second

  // Spins and bobs with the game time since the start.
  void Update() override;

  const char* TypeName() const override { return "Arrow"; }

 private:
  float time_ = 0.0f;  // seconds of game time since the start
};
