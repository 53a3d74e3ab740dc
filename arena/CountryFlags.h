// CountryFlags: the flags of the arena, one made-up design per country id,
// drawn as pictures of the shared picture registry under their sprite names
// ("Flag0" ...). An image shows a flag by naming it as its sprite; the
// image's colour tints the picture, so flag images stay white.
#pragma once

#include <string>

#include "engine/ui/Image.h"

class CountryFlags {
 public:
  // Number of countries; the id is the index in NameAndCountry::allCountries.
  static constexpr int kCount = 12;

  // The sprite name of the flag of a country id ("Flag0" ...).
  static std::string SpriteName(int id);
  // The country id of a flag sprite name; -1 when it is none.
  static int IdOf(const std::string& sprite);
  // Shows the flag of the sprite name on the image.
  static void Paint(eng::Image* image, const std::string& sprite);
};
