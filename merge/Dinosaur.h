// Dinosaur: the unit component on every dinosaur template; the template is
// also the record of its kind and level that panels and the collection book
// pass around. For now only that record: the battle unit comes later.
#pragma once

#include <string>

#include "engine/Component.h"

class Dinosaur : public eng::Component {
 public:
  // Picture of the kind (sprite name) shown by panels and the book.
  std::string photo;
  // Name of the kind shown by the collection book.
  std::string dinosaurName;
  // The kind is unlocked in the collection book; set on the template by the book.
  bool isCollected = false;
  // Level, from 0.
  int level = 0;
  // A flying fire dragon (ranged); false for a ground dinosaur.
  bool isFireDragon = false;

  // Hit points of this level and kind: 10 x (level + 1)^2.
  float GetHp() const { return 10.0f * static_cast<float>((level + 1) * (level + 1)); }
  // Damage of one attack: (level + 1) x (2 x level + 2), or x (3 x level + 2) when flying.
  float GetAttack() const { return static_cast<float>((level + 1) * ((isFireDragon ? 3 : 2) * level + 2)); }

  const char* TypeName() const override { return "Dinosaur"; }
};
