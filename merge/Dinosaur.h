// Dinosaur: one dinosaur kind and level, and a unit of the board or of the
// battle. For now only the kind and level that the analytics lists read.
#pragma once

#include "engine/Component.h"

class Dinosaur : public eng::Component {
 public:
  // Level, from 0 (shown to the player as level + 1).
  int level = 0;
  // A flying fire dragon (ranged); false for a ground dinosaur.
  bool isFireDragon = false;

  const char* TypeName() const override { return "Dinosaur"; }
};
