// VFXDespawn: sends a pooled effect back to its pool once its particle system
// (with its children) has finished.
#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Particles.h"

class VFXDespawn : public eng::Component {
 public:
  eng::Handle<eng::ParticleSystem> particleSystem;  // the effect's system, taken from its own object at start

  // Takes the particle system of its own object.
  void Start() override;
  // Returns its object to its pool once the effect is no longer alive.
  void Update() override;
};
