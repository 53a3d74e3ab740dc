// CountryFlags: the flags of the arena, drawn simply: three stripes in the
// country's colours, one picture per country id, made once and shared. An
// image that shows a flag carries the flag's sprite name and a full-size
// picture child ("FlagPicture") the front end draws over it.
#pragma once

#include <memory>
#include <string>

#include "engine/Picture.h"
#include "engine/ui/Image.h"

class CountryFlags {
 public:
  // Number of countries; the id is the index in NameAndCountry::allCountries.
  static constexpr int kCount = 12;
  // Name of the picture child an image of a flag carries.
  static constexpr const char* kPictureChild = "FlagPicture";

  // The sprite name of the flag of a country id ("Flag0" ...).
  static std::string SpriteName(int id);
  // The country id of a flag sprite name; -1 when it is none.
  static int IdOf(const std::string& sprite);
  // The picture of a country id (the first country's for an id out of range).
  static std::shared_ptr<const eng::Picture> PictureOf(int id);
  // Shows the flag of the sprite name on the image (its picture child made when missing).
  static void Paint(eng::Image* image, const std::string& sprite);
};
