// Image: a sprite (by name) drawn in the rect transform, tinted by the
// colour; optionally sliced by the sprite's border, tiled, or filled
// partly (progress bars, radial timers). Headless the image is its fields;
// the front end draws it. Depends on: Graphic, Sprite.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
  // radial fills 0 bottom, 1 right (Radial360: 1 right, 2 top, 3 left).
  enum FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;          // FillOrigin, per method as above
  bool fillClockwise = true;   // radial fills
  bool preserveAspect = false;
  bool fillCenter = true;      // sliced and tiled: draw the middle part

  // The sprite's name; empty draws a plain rectangle of the colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(const std::string& name);
  // The registered sprite of that name, or nullptr.
  const Sprite* spriteInfo() const { return Sprite::Find(sprite_); }
  // Part shown of a filled image, 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  // Sizes the rect transform to the sprite's pixels over the canvas's pixels per unit.
  void SetNativeSize();
  const char* TypeName() const override { return "Image"; }

 private:
  std::string sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace eng
