#include "engine/motion/TweenTargets.h"

#include "engine/scene/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng::tween {

// The setters hold the raw component: the tween is bound to it and ends before it goes.

Tween Fade(CanvasGroup* g, float alpha, float duration) {
  return To(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

Tween Color(Graphic* g, Vec4 end, float duration) {
  return To(g, [g] { return g->color(); }, [g](Vec4 c) { g->SetColor(c); }, end, duration);
}
Tween Fade(Graphic* g, float alpha, float duration) {
  return Fade(Into(g), [g] { return g->color(); }, [g](Vec4 c) { g->SetColor(c); }, alpha, duration);
}

Tween Color(Renderer* r, Vec4 end, float duration) {
  return To(r, [r] { return r->material()->color(); }, [r](Vec4 c) { r->material()->SetColor(c); }, end,
            duration);
}
Tween Fade(Renderer* r, float alpha, float duration) {
  return Fade(Into(r), [r] { return r->material()->color(); }, [r](Vec4 c) { r->material()->SetColor(c); },
              alpha, duration);
}

Tween Color(SpriteRenderer* s, Vec4 end, float duration) {
  return To(s, [s] { return s->color; }, [s](Vec4 c) { s->color = c; }, end, duration);
}
Tween Fade(SpriteRenderer* s, float alpha, float duration) {
  return Fade(Into(s), [s] { return s->color; }, [s](Vec4 c) { s->color = c; }, alpha, duration);
}

Tween FieldOfView(Camera* c, float degrees, float duration) {
  return To(c, [c] { return c->fieldOfView; }, [c](float f) { c->fieldOfView = f; }, degrees, duration);
}

}  // namespace eng::tween
