#include "arena/CountryFlags.h"

#include <charconv>

std::string CountryFlags::SpriteName(int id) { return "Flag" + std::to_string(id); }

// Accepts the prefix followed by a number below kCount and nothing else: "Flag7" gives 7, while
// "Flag", "Flag3x" and "Flag12" give -1. A number too large for an int is caught by ec.
int CountryFlags::IdOf(const std::string& sprite) {
  if (sprite.rfind("Flag", 0) != 0 || sprite.size() == 4) return -1;
  int id = -1;
  const char* b = sprite.data() + 4;
  const char* e = sprite.data() + sprite.size();
  auto [ptr, ec] = std::from_chars(b, e, id);
  if (ec != std::errc() || ptr != e || id < 0 || id >= kCount) return -1;
  return id;
}

void CountryFlags::Paint(eng::Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
}
