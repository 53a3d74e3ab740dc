// Graphic: something the UI draws in its rect transform: the base of images,
// texts and mesh graphics. It has a colour, may catch the pointer, and may
// refuse a hit at some points of its rectangle (IsRaycastLocationValid).
// Depends on: RectTransform, Camera, Canvas.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Camera;
class Canvas;

class Graphic : public Component {
 public:
  bool raycastTarget = true;  // catches the pointer inside its rectangle

  // Colour and alpha, 0..1 each.
  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c);
  // Alpha only.
  void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }
  // The tint a control's state lays over the colour (a selectable's normal,
  // pressed or disabled colour); white when no control drives the graphic.
  glm::vec4 stateTint() const { return stateTint_; }
  void SetStateTint(const glm::vec4& tint);
  // The colour drawn: the colour times the state tint.
  glm::vec4 drawnColor() const { return color_ * stateTint_; }
  // The colour's alpha times the canvas groups above (what the front end draws).
  float EffectiveAlpha() const;
  // The rect transform on this object.
  RectTransform* rectTransform() const { return rect_.get(); }
  // The root canvas the graphic is drawn on, or nullptr.
  Canvas* canvas() const;

  // Whether a hit at the screen point (inside the rectangle) counts; cam is
  // the canvas's event camera (nullptr for an overlay).
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* cam) {
    (void)screenPoint;
    (void)cam;
    return true;
  }
  // The look changed (colour, size, sprite): mesh graphics rebuild.
  virtual void SetVerticesDirty() {}

  void Awake() override;
  const char* TypeName() const override { return "Graphic"; }

 protected:
  glm::vec4 color_{1.0f};
  glm::vec4 stateTint_{1.0f};
  Handle<RectTransform> rect_;
};

}  // namespace eng
