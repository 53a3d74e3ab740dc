#include "merge/TrashCan.h"

#include "foundation/GameSettings.h"
#include "merge/DinosaurCtr.h"

void TrashCan::Awake() {
  MonoSingleton<TrashCan>::Awake();
  canvasGroup = node()->GetComponent<eng::CanvasGroup>();
  // This works because `_isShow` starts true; were it false, Hide would return early and leave the
  // can visible. The group must already be taken, since Fade needs it.
  Hide(0.0f);
}

void TrashCan::Update() { CheckRelease(); }

void TrashCan::Fade(float alpha, float timer) {
  eng::CanvasGroup* g = canvasGroup.get();
  if (!g) return;
  // A fade-out still running would fight the fade-in (and later let the pointer through a shown can).
  eng::tween::Kill(g);
  eng::Handle<eng::CanvasGroup> h = g;
  eng::Tween t = eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; },
                                alpha, timer)
                     .SetTarget(g);
  if (alpha > 0.0f) {
    showTween = t;
  } else {
    eng::Handle<TrashCan> self = this;
    // The pointer is let through only once the fade-out has ended, and only if the can wasn't
    // shown again meanwhile.
    t.OnComplete([h, self] {
      if (h && self && !self->_isShow) h.get()->blocksRaycasts = false;
    });
  }
}

void TrashCan::Show(float timer) {
  if (showTween.IsActive()) showTween.Kill();
  if (_isShow) return;
  _isShow = true;
  if (eng::Node* c = closeImg.get()) c->SetActive(true);
  if (eng::Node* o = openImg.get()) o->SetActive(false);
  // Set at once rather than after the fade, so a unit can be dropped on the can while it is still
  // appearing.
  if (eng::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = true;
  Fade(1.0f, timer);
}

void TrashCan::Hide(float timer) {
  if (showTween.IsActive()) showTween.Kill();
  if (!_isShow) return;
  _isShow = false;
  Fade(0.0f, timer);
}

void TrashCan::OnPointerEnter(eng::PointerEventData& e) {
  (void)e;
  Dinosaur* dragged = DinosaurCtr::instance()->selectDinosaur.get();
  if (!dragged) return;
  if (eng::Node* c = closeImg.get()) c->SetActive(false);
  if (eng::Node* o = openImg.get()) o->SetActive(true);
  // Ends a scaling still in progress, so quick entering and leaving doesn't run two against each
  // other.
  eng::tween::Kill(node());
  eng::tween::Scale(node(), kOpenScale, kScaleSeconds);
  selectedDinosaur = dragged;
}

void TrashCan::OnPointerExit(eng::PointerEventData& e) {
  (void)e;
  CloseLid();
}

void TrashCan::CloseLid() {
  if (eng::Node* c = closeImg.get()) c->SetActive(true);
  if (eng::Node* o = openImg.get()) o->SetActive(false);
  eng::tween::Kill(node());
  eng::tween::Scale(node(), 1.0f, kScaleSeconds);
  selectedDinosaur = nullptr;
}

void TrashCan::CheckRelease() {
  Dinosaur* unit = selectedDinosaur.get();
  // Only the unit still being dragged: one dropped back while the game was paused stays.
  if (!unit || !world().input().pointerUp() || DinosaurCtr::instance()->selectDinosaur.get() != unit) return;
  if (world().time().timeScale == 0.0f || (GameSettings::isInstanceAlive() && GameSettings::instance()->isPause)) return;
  if (!GameSettings::IsPointerContainGameObject(world().input().pointerPosition(), node())) return;
  DinosaurCtr::instance()->DeleteDinosaur(unit);
  DinosaurCtr::instance()->StoreBoard();
  selectedDinosaur = nullptr;
  CloseLid();
}
