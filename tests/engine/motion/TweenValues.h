// The object the tween tests' plain values belong to: a value tween is always
// made with the object it writes into.
#pragma once

#include "engine/scene/World.h"

inline eng::Node* Values() {
  eng::World& w = eng::World::Current();
  if (eng::Node* n = w.FindNode("values")) return n;
  return w.CreateNode("values");
}
