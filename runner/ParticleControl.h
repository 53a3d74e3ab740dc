// ParticleControl: the shot flags a skill door leaves for the bullets' particles; nothing reads them.
#pragma once

#include "engine/scene/Component.h"

class ParticleControl : public eng::Component {
 public:
  static inline bool lineShot = false;    // a line-shot door was passed
  static inline bool bounceShot = false;  // a bounce-shot door was passed
  bool second = false;                    // the second of a pair

  const char* TypeName() const override { return "ParticleControl"; }
};
