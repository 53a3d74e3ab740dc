/*
 * Changes the sprite and fill only on a real difference, so repeated sets cause no rebuild, and
 * sizes the rect from the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetSprite(const std::string& name) {
  if (name == sprite_) return;
  sprite_ = name;
  SetVerticesDirty();
}

void Image::SetFillAmount(float f) {
  // NaN passes through clamp and never equals itself, so it is mapped to 0 first.
  f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
  if (f == fillAmount_) return;
  fillAmount_ = f;
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  const Sprite* s = spriteInfo();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  const Canvas* c = canvas();
  const float ref = c ? c->referencePixelsPerUnit : 100.0f;
  // A sprite at 200 pixels per unit on a canvas at 100 gives 2, so 64 pixels become 32 units.
  const float ppu = s->pixelsPerUnit > 0.0f && ref > 0.0f ? s->pixelsPerUnit / ref : 1.0f;
  // With both anchors equal the parent adds nothing, so the size delta is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({s->width / ppu, s->height / ppu});
}

}  // namespace eng
