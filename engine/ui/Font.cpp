/*
 * Keeps the fonts in one process-wide map, so a pointer from Find survives later registrations,
 * sees a replacement under its name, and dangles after Clear.
 */
#include "engine/ui/Font.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, Font>& Fonts() {
  static std::map<std::string, Font> s;
  return s;
}
}  // namespace

void Font::Register(const Font& font) { Fonts()[font.name] = font; }

const Font* Font::Find(const std::string& name) {
  auto it = Fonts().find(name);
  return it == Fonts().end() ? nullptr : &it->second;
}

void Font::Clear() { Fonts().clear(); }

}  // namespace eng
