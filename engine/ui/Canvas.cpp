#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Canvas::Awake() { rect_ = node()->GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  // Fitting waits for the frame's input step, so the creator can set the mode first.
  registration_ = world().GetService<EventSystem>().RegisterCanvas(this);
}

void Canvas::OnDisable() { world().GetService<EventSystem>().UnregisterCanvas(this); }

void Canvas::SetScaleFactor(float f) {
  // Refresh divides by the factor, so a zero, negative or non-finite value is ignored and the last
  // one stays.
  if (f > 0.0f && std::isfinite(f)) scaleFactor_ = f;
}

bool Canvas::isRootCanvas() const {
  // The walk up the parents runs again only once the hierarchy stamp has moved.
  if (rootStamp_ == Node::hierarchyStamp()) return root_;
  root_ = true;
  for (const Node* n = node()->parent(); n && root_; n = n->parent())
    if (n->GetComponent<Canvas>()) root_ = false;
  rootStamp_ = Node::hierarchyStamp();
  return root_;
}

Canvas* Canvas::rootCanvas() {
  Canvas* found = this;
  // No early stop: the last canvas met on the way up is the outermost.
  for (const Node* n = node()->parent(); n; n = n->parent())
    if (Canvas* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

Camera* Canvas::eventCamera() const {
  switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera: {
      Camera* c = worldCamera.get();
      // No fallback to the main camera here: on nullptr, Refresh fits the canvas as an overlay.
      return c && c->isActiveAndEnabled() ? c : nullptr;
    }
    case RenderMode::WorldSpace:
    default:
      if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
      return Camera::main(world());
  }
}

void Canvas::Refresh() {
  RectTransform* rt = rect_.get();
  if (!rt || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  const AppInfo& app = world().app();
  const int w = app.screenWidth, h = app.screenHeight;
  if (const CanvasScaler* s = node()->GetComponent<CanvasScaler>(); s && s->enabled()) {
    if (auto f = s->ComputeScaleFactor(w, h)) SetScaleFactor(*f);
    referencePixelsPerUnit = s->referencePixelsPerUnit;
  }
  const float sf = scaleFactor_;
  const Vec2 size(static_cast<float>(w) / sf, static_cast<float>(h) / sf);
  if (rt->anchorMin() != Vec2(0.0f) || rt->anchorMax() != Vec2(0.0f)) rt->SetAnchors(Vec2(0.0f), Vec2(0.0f));
  if (rt->pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
  Node* n = node();
  const Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? eventCamera() : nullptr;
  if (!cam) {
    n->SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The pivot is the middle, so the node goes to the screen's centre. At 1920x1080 and factor 2
    // the size is 960x540, and scaling by 2 covers the screen around (960, 540).
    n->SetPosition(Vec3(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f));
    n->SetLocalScale(Vec3(sf));
  } else {
    // The canvas fills the camera's view at planeDistance.
    const float viewH = cam->orthographic ? 2.0f * cam->orthographicSize
                                          : 2.0f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    // World units per UI unit: an orthographicSize of 5 gives a view height of 10, and over 540 UI
    // units a scale of about 0.0185. A screen of no height would divide by zero.
    const float scale = h > 0 ? viewH / size.y : 1.0f;
    const Node* cn = cam->node();
    n->SetRotation(cn->rotation());
    n->SetPosition(cn->position() + cn->forward() * planeDistance);
    n->SetLocalScale(Vec3(scale));
  }
  rt->SetSizeDelta(size);  // lays the tree out again when the size changed
}

}  // namespace eng
