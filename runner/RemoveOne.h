// RemoveOne: one multiplier plate's trigger. It reads who stepped on it and
// does nothing else: the plates only decorate.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

class RemoveOne : public eng::Component {
 public:
  // Someone stepped on the plate: nothing happens.
  void OnTriggerEnter(eng::Collider& other) override { (void)other.node()->layer(); }

  const char* TypeName() const override { return "RemoveOne"; }
};
