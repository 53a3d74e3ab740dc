// The widest word of a text in a font, the least width a wrapped text needs:
// the window lays texts out by it, and the tests' screen check measures them
// the same way. Three- and four-byte characters (CJK and beyond) may break
// between any two, so words holding them don't count.
#pragma once

#include <algorithm>
#include <string>

#include <SDL_ttf.h>

namespace app {

inline int WidestWord(const std::string& text, TTF_Font* face) {
  int widest = 0;
  size_t b = 0;
  while (b < text.size()) {
    const size_t e = std::min(text.find_first_of(" \t\n", b), text.size());
    if (e > b) {
      const std::string word = text.substr(b, e - b);
      const bool breaksAnywhere =
          std::any_of(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xE0) == 0xE0; });
      int w = 0, h = 0;
      if (!breaksAnywhere && TTF_SizeUTF8(face, word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    b = e + 1;
  }
  return widest;
}

}  // namespace app
