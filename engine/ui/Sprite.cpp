/*
 * Keeps sprites in one map shared by the whole program, keyed by name.
 */
#include "engine/ui/Sprite.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, Sprite>& Sprites() {
  static std::map<std::string, Sprite> s;
  return s;
}
}  // namespace

void Sprite::Register(const Sprite& sprite) { Sprites()[sprite.name] = sprite; }

// The pointer stays valid until Clear; registering the name again overwrites the sprite it points
// to.
const Sprite* Sprite::Find(const std::string& name) {
  auto it = Sprites().find(name);
  return it == Sprites().end() ? nullptr : &it->second;
}

void Sprite::Clear() { Sprites().clear(); }

}  // namespace eng
