// Sprite: a picture the UI shows by name, and the registry of sprites.
//
// Headless a sprite is only its size and slicing; the front end loads the
// pixels of the same name. Images refer to sprites by name, so scene data
// and templates stay plain copies.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace eng {

struct Sprite {
  std::string name;
  float width = 0.0f;             // pixels
  float height = 0.0f;            // pixels
  float pixelsPerUnit = 100.0f;   // pixels per UI unit at reference scale
  glm::vec4 border{0.0f};         // pixels kept unstretched when sliced: left, bottom, right, top
  glm::vec4 outerUV{0, 0, 1, 1};  // texture rectangle: left, bottom, right, top (0..1)

  // Registers (or replaces) a sprite under its name.
  static void Register(const Sprite& sprite);
  // The sprite of the name, or nullptr (also for an empty name).
  static const Sprite* Find(const std::string& name);
  // Forgets every sprite (tests).
  static void Clear();
};

}  // namespace eng
