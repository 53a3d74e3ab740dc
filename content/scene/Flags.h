// The country flags of the arena: one per country id, drawn simply as a
// coloured plate (the sprite "Flag" + id, which has no picture of its own).
// The name and country form, the versus screen, the fight display and the
// ranking board all show flags through these, so a flag looks the same
// everywhere; a flag image is its sprite name and this colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/ui/Image.h"

namespace content {

inline constexpr int kFlagCount = 12;

// The flags' colours, by country id.
inline const std::array<eng::Color, kFlagCount>& FlagColors() {
  static const std::array<eng::Color, kFlagCount> colors{{
      {0.80f, 0.13f, 0.16f, 1.0f}, {0.10f, 0.30f, 0.70f, 1.0f}, {0.05f, 0.55f, 0.30f, 1.0f},
      {0.98f, 0.80f, 0.10f, 1.0f}, {0.95f, 0.50f, 0.10f, 1.0f}, {0.45f, 0.20f, 0.60f, 1.0f},
      {0.10f, 0.65f, 0.80f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, {0.20f, 0.20f, 0.25f, 1.0f},
      {0.60f, 0.10f, 0.30f, 1.0f}, {0.55f, 0.75f, 0.20f, 1.0f}, {0.70f, 0.50f, 0.30f, 1.0f},
  }};
  return colors;
}

// The sprite name of the country's flag.
inline std::string FlagSprite(int id) { return "Flag" + std::to_string(id); }

// Every flag's sprite, in country order (the form's list of flags).
inline std::vector<std::string> AllFlagSprites() {
  std::vector<std::string> out;
  for (int i = 0; i < kFlagCount; ++i) out.push_back(FlagSprite(i));
  return out;
}

// The colour of a flag sprite; white for a sprite that is no flag.
inline eng::Color FlagColorOf(const std::string& sprite) {
  if (sprite.rfind("Flag", 0) != 0) return eng::Color(1.0f);
  int id = -1;
  try {
    id = std::stoi(sprite.substr(4));
  } catch (...) {
    return eng::Color(1.0f);
  }
  return id >= 0 && id < kFlagCount ? FlagColors()[static_cast<size_t>(id)] : eng::Color(1.0f);
}

// Shows the flag sprite on the image.
inline void PaintFlag(eng::Image* img, const std::string& sprite) {
  if (!img) return;
  img->SetSprite(sprite);
  img->SetColor(FlagColorOf(sprite));
}

}  // namespace content
