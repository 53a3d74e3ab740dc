#include "rewards/MapPage.h"

#include "engine/motion/TweenShortcuts.h"
#include "rewards/MonsterMap.h"
#include "rewards/ResourceManager.h"

void MapPage::Awake() {
  rect = node()->GetComponent<eng::RectTransform>();
  canvasGroup = node()->GetComponent<eng::CanvasGroup>();
  allAtlas.clear();
  for (int i = 0; i < node()->childCount(); ++i) {
    Atlas* a = node()->child(i)->GetComponent<Atlas>();
    if (!a) continue;
    allAtlas.emplace_back(a);
    // A fixed card shows what the store says of its kind from the start.
    if (Dinosaur* d = a->targetDinosaur.get()) a->isUnlocked = Vorn::ResourceManager::IsStoredUnlocked(*d);
  }
}

void MapPage::SyncFromStore() {
  // A kind unlocked anywhere (the grid, the board) turns its fixed card over; none turns back.
  for (auto& h : allAtlas)
    if (Atlas* a = h.get(); a && !a->isUnlocked)
      if (Dinosaur* d = a->targetDinosaur.get()) a->isUnlocked = Vorn::ResourceManager::IsStoredUnlocked(*d);
}

int MapPage::GetUnlockedAtlasCount() {
  // MonsterMap totals all pages, also those not shown, so the count cannot rely on an earlier
  // refresh.
  SyncFromStore();
  int n = 0;
  for (auto& h : allAtlas)
    if (const Atlas* a = h.get(); a && a->isUnlocked) ++n;
  return n;
}

void MapPage::UpdateThisPage() {
  SyncFromStore();
  for (auto& h : allAtlas)
    if (Atlas* a = h.get()) a->UpdateInfo();
}

void MapPage::SlideX(float to, float timer, eng::Ease ease, std::function<void()> done) {
  eng::RectTransform* r = rect.get();
  if (!r) {
    // Nothing can move, but done still runs, or isFliping would stay set.
    if (done) done();
    return;
  }
  eng::Handle<eng::RectTransform> h(r);
  eng::tween::Kill(node());
  eng::tween::To(node(), [h]() { return h ? h->anchoredPosition().x : 0.0f; },
                 [h](float x) {
                   if (eng::RectTransform* t = h.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                 },
                 to, timer)
      .SetEase(ease)
      .SetTarget(node())
      .OnComplete(std::move(done));
}

void MapPage::Show(bool isNext, float timer) {
  // A forward turn passes isNext = false: the page starts at x = 800 and moves left to 0.
  if (eng::RectTransform* r = rect.get()) r->SetAnchoredPosition({isNext ? -kSlideDistance : kSlideDistance, 0.0f});
  if (eng::CanvasGroup* g = canvasGroup.get()) {
    g->alpha = 1.0f;
    g->blocksRaycasts = true;
  }
  SlideX(0.0f, timer, eng::Ease::OutBack, [] {
    if (MonsterMap* m = MonsterMap::Instance()) m->isFliping = false;
  });
}

void MapPage::Hide(bool isNext, float timer) {
  eng::Handle<MapPage> self(this);
  SlideX(isNext ? kSlideDistance : -kSlideDistance, timer, eng::Ease::Linear, [self] {
    if (MonsterMap* m = MonsterMap::Instance()) m->isFliping = false;
    MapPage* p = self.get();
    if (!p) return;
    if (eng::CanvasGroup* g = p->canvasGroup.get()) {
      // Only after the slide, so the page stays visible while it leaves.
      g->blocksRaycasts = false;
      g->alpha = 0.0f;
    }
  });
}
