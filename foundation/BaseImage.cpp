/*
 * Swaps an image's sprite names and derives its layout size from the sprite shown. The setters
 * dirty the graphic only when the name differs. The preferred size is sprite pixels over
 * pixelsPerUnit: 200 pixels at ratio 2 give 100 units, and an unknown sprite gives 0.
 */
#include "foundation/BaseImage.h"

#include "engine/ui/Canvas.h"
#include "foundation/SetPropertyUtilityExt.h"

void BaseImage::SetSprite(const std::string& name) {
  if (SetPropertyUtilityExt::SetClass(m_Sprite, name)) SetAllDirty();
}

void BaseImage::SetOverrideSprite(const std::string& name) {
  if (SetPropertyUtilityExt::SetClass(m_OverrideSprite, name)) SetAllDirty();
}

float BaseImage::pixelsPerUnit() const {
  const eng::Sprite* s = eng::Sprite::Find(m_Sprite);
  const float spritePpu = s ? s->pixelsPerUnit : kDefaultPixelsPerUnit;
  const eng::Canvas* c = canvas();
  const float canvasPpu = c ? c->referencePixelsPerUnit : kDefaultPixelsPerUnit;
  return spritePpu / canvasPpu;
}

float BaseImage::preferredWidth() const {
  const eng::Sprite* s = eng::Sprite::Find(overrideSprite());
  return s ? s->width / pixelsPerUnit() : 0.0f;
}

float BaseImage::preferredHeight() const {
  const eng::Sprite* s = eng::Sprite::Find(overrideSprite());
  return s ? s->height / pixelsPerUnit() : 0.0f;
}
