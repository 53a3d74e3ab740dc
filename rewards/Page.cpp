#include "rewards/Page.h"

#include "engine/motion/TweenShortcuts.h"

void Page::CollectSkins() {
  // This runs at wake and again at start; without the clear each skin would be listed and counted
  // twice.
  allSkins.clear();
  for (int i = 0; i < node()->childCount(); ++i)
    if (Skin* s = node()->child(i)->GetComponent<Skin>()) allSkins.emplace_back(s);
}

void Page::Awake() {
  canvasGroup = node()->GetComponent<eng::CanvasGroup>();
  rectTransform = node()->GetComponent<eng::RectTransform>();
  // The shop may switch pages before they start: their places are known from the wake.
  if (eng::RectTransform* r = rectTransform.get()) showPos = r->anchoredPosition();
  // With showPos.x = 0 the waiting places are x = 750 and x = -750, at the same y.
  readyOutPos = showPos + eng::Vec2(kSideOffset, 0.0f);
  readyInPos = showPos - eng::Vec2(kSideOffset, 0.0f);
  CollectSkins();
}

void Page::Start() { CollectSkins(); }

void Page::Slide(eng::Vec2 from, eng::Vec2 to, float timer, eng::Ease ease, std::function<void()> done) {
  eng::RectTransform* r = rectTransform.get();
  if (!r) {
    if (done) done();
    return;
  }
  // Sets x and y, while the tween moves x alone; that is enough because the three places share one
  // y.
  r->SetAnchoredPosition(from);
  eng::Handle<eng::RectTransform> h(r);
  eng::tween::Kill(node());
  eng::tween::To(node(), [h] { return h ? h->anchoredPosition().x : 0.0f; },
                 [h](float x) {
                   if (eng::RectTransform* t = h.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                 },
                 to.x, timer)
      .SetEase(ease)
      .SetTarget(node())
      .OnComplete(std::move(done));
}

void Page::Show(bool isNext, float timer) {
  if (eng::CanvasGroup* g = canvasGroup.get()) {
    g->alpha = 1.0f;
    g->blocksRaycasts = true;
  }
  Slide(isNext ? readyInPos : readyOutPos, showPos, timer, eng::Ease::OutBack, nullptr);
}

void Page::Hide(bool isNext, float timer) {
  eng::Handle<Page> self(this);
  eng::RectTransform* r = rectTransform.get();
  // Leaves from where the page is now, so hiding it during a Show causes no jump.
  Slide(r ? r->anchoredPosition() : showPos, isNext ? readyOutPos : readyInPos, timer, eng::Ease::Linear, [self] {
    Page* p = self.get();
    if (!p) return;
    if (eng::CanvasGroup* g = p->canvasGroup.get()) {
      g->alpha = 0.0f;
      g->blocksRaycasts = false;
    }
  });
}

int Page::GetLeftSkinsCount() const {
  int n = 0;
  for (auto& h : allSkins)
    if (const Skin* s = h.get(); s && !s->owned()) ++n;
  return n;
}
