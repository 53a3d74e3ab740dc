// tween:: shortcuts for the properties of components: group alpha, interface
// and sprite colours, material colour and camera field of view. Each tween is
// bound to the component it writes into: it ends when that component (or its
// object) is destroyed, and tween::Kill of the object or the component ends it.
// Depends on the tween library, UI graphics, renderers and cameras.
#pragma once

#include "engine/motion/TweenShortcuts.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Renderer;
class SpriteRenderer;
class Camera;

namespace tween {

// A group's alpha (0..1), which multiplies every graphic below it.
Tween Fade(CanvasGroup* group, float alpha, float duration);
// An interface graphic's colour (images, texts) or only its alpha.
Tween Color(Graphic* graphic, Vec4 end, float duration);
Tween Fade(Graphic* graphic, float alpha, float duration);
// A renderer's own material colour (the main colour), or only its alpha.
Tween Color(Renderer* renderer, Vec4 end, float duration);
Tween Fade(Renderer* renderer, float alpha, float duration);
// A sprite's tint, or only its alpha.
Tween Color(SpriteRenderer* sprite, Vec4 end, float duration);
Tween Fade(SpriteRenderer* sprite, float alpha, float duration);
// A camera's vertical field of view, in degrees.
Tween FieldOfView(Camera* camera, float degrees, float duration);

}  // namespace tween
}  // namespace eng
