// RawImage: a texture drawn in the rect transform: a picture in memory (a
// camera capture) or a texture by name, showing the uv rectangle of it.
// Depends on: Graphic, Picture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Picture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace eng {

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Picture> texture;  // shown when set
  std::string textureName;                 // else a texture by name; both empty: the colour
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};      // part of the texture shown, 0..1
  const char* TypeName() const override { return "RawImage"; }
};

}  // namespace eng
