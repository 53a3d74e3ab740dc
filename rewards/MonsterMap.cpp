#include "rewards/MonsterMap.h"

#include "foundation/GameSettings.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/motion/TweenShortcuts.h"
#include "foundation/UI_Manager.h"
#include "rewards/Atlas.h"
#include "rewards/ResourceManager.h"
#include "runner/LevelUpControl.h"
#include "services/GAInitializer.h"

namespace {

// Starts from the group's present alpha, so a close during an open carries on from there. The
// earlier fade is killed first, or two tweens would write the same alpha. Without a group, done
// runs at once.
void FadeGroup(eng::CanvasGroup* g, float to, float seconds, std::function<void()> done) {
  if (!g) {
    if (done) done();
    return;
  }
  eng::Handle<eng::CanvasGroup> h(g);
  eng::tween::Kill(static_cast<eng::Component*>(g));
  eng::tween::To(static_cast<eng::Component*>(g), [h] { return h ? h->alpha : 0.0f; },
                 [h](float a) {
                   if (eng::CanvasGroup* c = h.get()) c->alpha = a;
                 },
                 to, seconds)
      .SetTarget(static_cast<eng::Component*>(g))
      .OnComplete(std::move(done));
}

// The caller must pass a rectangle that is not null. The tween is returned so that the caller can
// add an ease or a completion step.
eng::Tween SlideX(eng::RectTransform* r, float to, float seconds) {
  eng::Handle<eng::RectTransform> h(r);
  eng::tween::Kill(static_cast<eng::Component*>(r));
  return eng::tween::To(static_cast<eng::Component*>(r), [h] { return h ? h->anchoredPosition().x : 0.0f; },
                        [h](float x) {
                          if (eng::RectTransform* t = h.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                        },
                        to, seconds)
      .SetTarget(static_cast<eng::Component*>(r));
}

}  // namespace

void MonsterMap::SetMapPageIndex(int value) {
  _mapPageIndex = value;
  eng::Prefs::SetInt(kMapPageIndexKey, value);
}

MapPage* MonsterMap::PageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(allMapPages.size())) return nullptr;
  return allMapPages[static_cast<size_t>(index)].get();
}

void MonsterMap::Awake() {
  MonoSingleton<MonsterMap>::Awake();
  if (eng::Node* panel = node()->childCount() > 0 ? node()->child(0) : nullptr) {
    canvasGroup = panel->GetComponent<eng::CanvasGroup>();
    if (panel->childCount() > 2) bookBg = panel->child(2)->GetComponent<eng::RectTransform>();
  }
  eng::Handle<MonsterMap> self(this);
  // Each click finds the book through its handle and does nothing once the book is gone.
  auto bind = [&](eng::Handle<eng::Button>& b, std::function<void(MonsterMap&)> fn) {
    if (eng::Button* button = b.get())
      button->onClick.Subscribe([self, fn] {
        if (MonsterMap* m = self.get()) fn(*m);
      }, this);
  };
  bind(openButton, [](MonsterMap& m) { m.Open(kOpenCloseSeconds); });
  bind(closeButton, [](MonsterMap& m) { m.Close(kOpenCloseSeconds); });
  bind(nextPage, [](MonsterMap& m) { m.NextPage(); });
  bind(prePage, [](MonsterMap& m) { m.PrePage(); });
  // Read before anything slides the button. ControllerEnterButton measures from this x, so
  // repeated opens do not push the button further and further away.
  if (eng::Button* b = openButton.get())
    if (auto* r = b->node()->GetComponent<eng::RectTransform>()) buttonHomeX_ = r->anchoredPosition().x;

  const int pages = static_cast<int>(allMapPages.size());
  int stored = eng::Prefs::GetInt(kMapPageIndexKey, 0);
  if (pages == 0) {
    eng::Log::Error("collection book: no fixed pages in the scene");
    stored = 0;
  } else if (stored < 0 || stored >= pages) {
    eng::Log::Warning(eng::Str("collection book: stored page ", stored, " is not one of the ", pages,
                               " pages; showing the nearest"));
    // With 4 pages, a stored 7 becomes 3 and a stored -1 becomes 0; SetMapPageIndex then writes
    // the corrected value back.
    stored = std::clamp(stored, 0, pages - 1);
  }
  SetMapPageIndex(stored);
  currentMapPage = PageAt(stored);
  // Only the page shown takes part; the others wait out of view.
  for (int i = 0; i < pages; ++i)
    if (MapPage* p = PageAt(i); p && i != stored)
      if (eng::CanvasGroup* g = p->canvasGroup.get()) {
        // This needs the pages to have woken already, because MapPage::Awake is what fills
        // canvasGroup.
        g->alpha = 0.0f;
        g->blocksRaycasts = false;
      }
  // Closes before the two subscriptions below, so an OnCloseUI raised during this call does not
  // slide the home button.
  Close(0.0f);
  UI_Manager::OnOpenUI.Subscribe([self] {
    if (MonsterMap* m = self.get()) m->ControllerEnterButton(true);
  }, this);
  UI_Manager::OnCloseUI.Subscribe([self] {
    if (MonsterMap* m = self.get()) m->ControllerEnterButton(false);
  }, this);
}

void MonsterMap::OnDestroy() {
  // The events are static and outlast the book, so its handlers are removed here by the owner they
  // were subscribed with.
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
}

void MonsterMap::Open(float timer) {
  LevelUpControl* start = LevelUpControl::instance();
  // The request is dropped while canMove is false; with no LevelUpControl at all the book opens.
  if (start && !start->canMove) return;
  GAInitializer::NewDesignEvent("OpenMyCards");
  UI_Manager::OnOpenUI.Raise();
  eng::Handle<eng::CanvasGroup> group = canvasGroup;
  // The panel starts to catch the pointer only when it has fully faded in. Close is the mirror
  // image: the panel goes on catching it until it has faded out.
  FadeGroup(canvasGroup.get(), 1.0f, timer, [group] {
    if (eng::CanvasGroup* g = group.get()) g->blocksRaycasts = true;
  });
  if (eng::RectTransform* bg = bookBg.get()) SlideX(bg, 0.0f, timer);
  if (Vorn::ScrollController* grid = scrollController.get())
    grid->Initialization(Vorn::ResourceManager::kBookSize, mask.get(), typeid(Atlas));
  UpdateMap();
}

void MonsterMap::Close(float timer) {
  eng::Handle<eng::CanvasGroup> group = canvasGroup;
  FadeGroup(canvasGroup.get(), 0.0f, timer, [group] {
    if (eng::CanvasGroup* g = group.get()) g->blocksRaycasts = false;
  });
  if (eng::RectTransform* bg = bookBg.get()) {
    // The close at start-up may end after the first run began: the home buttons stay away then.
    SlideX(bg, kHiddenBookX, timer).OnComplete([] {
      if (GameSettings::GameProcess() == GameSettings::StartBefore) UI_Manager::OnCloseUI.Raise();
    });
  } else {
    UI_Manager::OnCloseUI.Raise();
  }
}

void MonsterMap::Turn(bool forward) {
  // A turn asked for during another is dropped, not queued.
  if (isFliping) return;
  const int pages = static_cast<int>(allMapPages.size());
  if (pages <= 1) {
    // One page has nowhere to go: sliding it out and in at once would lose it.
    UpdateMap();
    return;
  }
  // Set before Hide and Show, because a page without a rectangle finishes inside the call and
  // clears the flag there; setting it afterwards could leave it on for good.
  isFliping = true;
  // The next page leaves to the left; the previous page to the right.
  if (MapPage* old = currentMapPage.get()) old->Hide(!forward, kPageOutSeconds);
  // With 3 pages, forward from index 2 gives 3, which wraps to 0; back from 0 gives -1, which
  // wraps to 2.
  int next = _mapPageIndex + (forward ? 1 : -1);
  if (next >= pages) next = 0;
  if (next < 0) next = pages - 1;
  SetMapPageIndex(next);
  currentMapPage = PageAt(next);
  if (MapPage* p = currentMapPage.get()) {
    p->UpdateThisPage();
    p->Show(!forward, kPageInSeconds);
  } else {
    // No page slides in to clear the flag, so it is released here.
    isFliping = false;
  }
  UpdateMap();
}

void MonsterMap::NextPage() { Turn(true); }
void MonsterMap::PrePage() { Turn(false); }

void MonsterMap::UpdateMap() {
  if (MapPage* p = currentMapPage.get()) p->UpdateThisPage();
  // The index counts from 0 and the text from 1: index 0 of 3 pages reads "1/3".
  if (eng::Text* t = pageIndexText.get())
    t->SetText(std::to_string(_mapPageIndex + 1) + "/" + std::to_string(allMapPages.size()));
  const int unlocked = GetAllUnlockedAltalsCount();
  const int total = GetAllAltalsCount();
  if (eng::Text* t = mapSliderText.get()) t->SetText(std::to_string(unlocked) + "/" + std::to_string(total));
  // No fixed cards: an empty bar rather than 0/0.
  if (eng::Image* s = mapSlider.get())
    s->SetFillAmount(total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f);
  UpdateCradNumber();
}

int MonsterMap::GetAllUnlockedAltalsCount() const {
  int n = 0;
  for (auto& h : allMapPages)
    if (MapPage* p = h.get()) n += p->GetUnlockedAtlasCount();
  return n;
}

int MonsterMap::GetAllAltalsCount() const {
  int n = 0;
  for (auto& h : allMapPages)
    if (const MapPage* p = h.get()) n += p->atlasCount();
  return n;
}

void MonsterMap::UpdateCradNumber() {
  // This progress counts registered kinds against kBookSize, whether or not they have a fixed
  // card. Without a registry it shows 0.
  Vorn::ResourceManager* registry = Vorn::ResourceManager::Instance();
  _unlockNumber = registry ? registry->GetAllUnlockNUmber() : 0.0f;
  const float book = static_cast<float>(Vorn::ResourceManager::kBookSize);
  if (eng::Image* bar = cardBar.get()) bar->SetFillAmount(_unlockNumber / book);
  if (eng::Text* t = textBar.get())
    t->SetText(Atlas::FloatText(_unlockNumber) + "/" + std::to_string(Vorn::ResourceManager::kBookSize));
}

void MonsterMap::AddMonsterMap(Dinosaur* dinosaur) {
  if (!dinosaur) return;
  Atlas* match = nullptr;
  for (auto& ph : allMapPages) {
    MapPage* p = ph.get();
    if (!p) continue;
    for (auto& ah : p->allAtlas) {
      Atlas* a = ah.get();
      Dinosaur* d = a ? a->targetDinosaur.get() : nullptr;
      // A kind is the pair of level and isFireDragon, the same pair that forms the store key, so
      // two separate Dinosaur objects of one kind match.
      if (d && d->level == dinosaur->level && d->isFireDragon == dinosaur->isFireDragon) {
        match = a;
        break;
      }
    }
    if (match) break;
  }
  // The kind is recorded either way; a fixed card of it turns over too.
  const bool known = Vorn::ResourceManager::IsStoredUnlocked(*dinosaur);
  // Unlock reports to analytics on every call, so a kind already stored must not reach it again.
  if (!known) {
    if (Vorn::ResourceManager* registry = Vorn::ResourceManager::Instance())
      registry->Unlock(dinosaur);
    else
      eng::Log::Error("collection book: no registry; a new kind is not recorded");
  }
  // Comes after the recording, since UpdateMap recounts from the store. A kind with no fixed card
  // refreshes nothing here; its count shows at the next UpdateMap, such as the one in Open.
  if (match) {
    match->UnLocked(match->targetDinosaur.get());
    UpdateMap();
  }
}

void MonsterMap::ControllerEnterButton(bool isOpen) {
  eng::Button* b = openButton.get();
  auto* r = b ? b->node()->GetComponent<eng::RectTransform>() : nullptr;
  if (!r) return;
  // With a home x of 100 the button goes to -100, and back to 100 when the panel closes.
  SlideX(r, buttonHomeX_ + (isOpen ? kButtonAwayX : 0.0f), kButtonSlideSeconds)
      .SetEase(eng::Ease::OutBack)
      .SetIndependentUpdate(true);
}
