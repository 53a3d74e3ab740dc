// Font: a typeface texts show by name, and the registry of fonts.
//
// Headless a font is its name and line height; the front end loads the face
// of the same name. A text whose font is not registered still keeps its name.
#pragma once

#include <string>

namespace eng {

struct Font {
  std::string name;
  float lineHeight = 1.15f;  // line spacing as a multiple of the font size

  // Registers (or replaces) a font under its name.
  static void Register(const Font& font);
  // The font of the name, or nullptr.
  static const Font* Find(const std::string& name);
  // Forgets every font (tests).
  static void Clear();
};

}  // namespace eng
