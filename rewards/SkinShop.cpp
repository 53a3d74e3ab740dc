#include "rewards/SkinShop.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/motion/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings.h"
#include "foundation/UI_Manager.h"
#include "rewards/ShopPages.h"
#include "rewards/Skin.h"
#include "runner/LevelUpControl.h"
#include "runner/RunnerPlayerMove.h"
#include "services/GAInitializer.h"

bool SkinShop::IsOwned(const PlayerMods* mod) {
  if (!mod) return false;
  for (const auto& h : mod->modSkins)
    if (const Skin* s = h.get(); s && s->owned()) return true;
  return false;
}

PlayerMods* SkinShop::targetMod() const {
  if (PlayerMods* m = _targetMod.get()) return m;
  if (!PlayerControl::RunnerPlayerMove::isInstanceAlive()) return nullptr;
  // With nothing stored the id is 0, so the model with id 0 is picked if there is one. A match is
  // cached for later calls; no match returns null, and the next call searches again.
  const int id = eng::Prefs::GetInt(PlayerModIDString, 0);
  for (auto& h : PlayerControl::RunnerPlayerMove::instance()->allMods)
    if (PlayerMods* m = h.get(); m && m->id == id) {
      _targetMod = m;
      return m;
    }
  return nullptr;
}

// The handle changes for any model, the store only for an owned one. With 2 stored and an unowned
// 5 tried on, targetMod() gives 5 while the store keeps 2. Null empties the handle, so the next
// targetMod() goes back to the stored id.
void SkinShop::SetTargetMod(PlayerMods* mod) {
  _targetMod = mod;
  if (!mod || !IsOwned(mod)) return;
  eng::Prefs::SetInt(PlayerModIDString, mod->id);
  eng::Prefs::Save();
}

void SkinShop::Awake() {
  Singleton<SkinShop>::Awake();
  if (!shopGroup && node()->childCount() > 0) shopGroup = node()->child(0)->GetComponent<eng::CanvasGroup>();
  eng::Handle<SkinShop> self(this);
  if (eng::Button* b = openButton.get()) {
    b->onClick.Subscribe([self] {
      if (SkinShop* s = self.get()) s->Show();
    }, this);
    if (auto* r = b->node()->GetComponent<eng::RectTransform>()) {
      // Read once, before any slide, since slides end relative to it. With a home x of 60 and a
      // left anchor of 0, the button goes to 60 - 200 = -140 when a panel opens and back to 60
      // when it closes.
      buttonHomeX_ = r->anchoredPosition().x;
      // Aside means off the nearest screen edge.
      if (r->anchorMin().x < 0.5f) buttonAway_ = -kButtonAwayX;
    }
  }
  if (eng::Button* b = closeButton.get())
    b->onClick.Subscribe([self] {
      if (SkinShop* s = self.get()) s->Close();
    }, this);
  currentModID = eng::Prefs::GetInt(PlayerModIDString, 0);
  if (auto* hero = PlayerControl::RunnerPlayerMove::instance())
    for (auto& h : hero->allMods)
      if (PlayerMods* m = h.get(); m && m->id == currentModID) SetTargetMod(m);
  UI_Manager::OnOpenUI.Subscribe([self] {
    if (SkinShop* s = self.get()) s->SlideButton(true);
  }, this);
  UI_Manager::OnCloseUI.Subscribe([self] {
    if (SkinShop* s = self.get()) s->SlideButton(false);
  }, this);
}

void SkinShop::OnDestroy() {
  // The events are static and can outlive the shop, so its handlers are removed by the owner given
  // at Subscribe.
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
}

void SkinShop::SlideButton(bool away) {
  eng::Button* b = openButton.get();
  auto* r = b ? b->node()->GetComponent<eng::RectTransform>() : nullptr;
  if (!r) return;
  eng::Handle<eng::RectTransform> h(r);
  // Stops a slide still running, so a quick open and close do not pull the button to two places;
  // the new slide starts from wherever the button is.
  eng::tween::Kill(static_cast<eng::Component*>(r));
  eng::tween::To(static_cast<eng::Component*>(r), [h] { return h ? h->anchoredPosition().x : 0.0f; },
                 [h](float x) {
                   if (eng::RectTransform* t = h.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
                 },
                 buttonHomeX_ + (away ? buttonAway_ : 0.0f), kButtonSlideSeconds)
      .SetEase(eng::Ease::OutBack)
      .SetIndependentUpdate(true)
      .SetTarget(static_cast<eng::Component*>(r));
}

void SkinShop::Update() {
  if (!isUsing) return;
  if (eng::Button* b = closeButton.get()) b->interactable = !ShopPages::instance()->isUSing;
}

void SkinShop::Show() {
  LevelUpControl* start = LevelUpControl::instance();
  if (start && !start->canMove) return;
  if (GameSettings::isInstanceAlive() && GameSettings::instance()->isPause) return;
  if (isUsing) return;
  GAInitializer::NewDesignEvent("OpenSkinShop");
  if (eng::Node* dot = redPoint.get()) dot->SetActive(false);
  isUsing = true;

  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  if (hero)
    if (eng::Camera* cam = hero->playerUICam.get()) cam->node()->SetActive(true);
  if (GameSettings::isInstanceAlive()) GameSettings::instance()->node()->SetActive(false);

  // Must come before SelectCurrentMod, so the pages open on the model the hero has now and not on
  // an older target.
  if (hero && hero->currentMod) SetTargetMod(hero->currentMod.get());
  ShopPages::instance()->SelectCurrentMod(targetMod());

  if (eng::CanvasGroup* g = shopGroup.get()) g->blocksRaycasts = true;
  if (start) start->node()->SetActive(false);
  UI_Manager::OnOpenUI.Raise();
  if (eng::Node* light = showLight.get()) light->SetActive(true);
  if (eng::CanvasGroup* g = shopGroup.get()) {
    eng::Handle<eng::CanvasGroup> h(g);
    eng::tween::Kill(static_cast<eng::Component*>(g));
    eng::tween::To(static_cast<eng::Component*>(g), [h] { return h ? h->alpha : 0.0f; },
                   [h](float a) {
                     if (eng::CanvasGroup* c = h.get()) c->alpha = a;
                   },
                   1.0f, kOpenFadeSeconds)
        .SetTarget(static_cast<eng::Component*>(g));
  }
}

void SkinShop::Close() {
  if (!isUsing) return;
  // Has to run before CloseUI, which passes targetMod() to the hero.
  ShopPages::instance()->ResetSkin();
  CloseUI();
}

void SkinShop::CloseUI() {
  isUsing = false;
  if (eng::Node* light = showLight.get()) light->SetActive(false);
  ShopPages::instance()->ClearAllSelected();
  LevelUpControl* start = LevelUpControl::instance();
  if (start) start->node()->SetActive(true);
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  if (PlayerMods* mod = targetMod(); mod && hero) hero->ChangeMod(mod, false);
  eng::Handle<SkinShop> self(this);
  // These steps wait for the end of the fade, so the panel keeps catching taps until it is gone
  // and the open button slides back only then. Without a panel there is no fade to wait for, and
  // they run at once.
  auto done = [self] {
    SkinShop* s = self.get();
    if (!s) return;
    if (auto* h = PlayerControl::RunnerPlayerMove::instance())
      if (eng::Camera* cam = h->playerUICam.get()) cam->node()->SetActive(false);
    if (GameSettings::isInstanceAlive()) GameSettings::instance()->node()->SetActive(true);
    if (eng::CanvasGroup* g = s->shopGroup.get()) g->blocksRaycasts = false;
    UI_Manager::OnCloseUI.Raise();
  };
  eng::CanvasGroup* g = shopGroup.get();
  if (!g) {
    done();
    return;
  }
  eng::Handle<eng::CanvasGroup> h(g);
  eng::tween::Kill(static_cast<eng::Component*>(g));
  eng::tween::To(static_cast<eng::Component*>(g), [h] { return h ? h->alpha : 0.0f; },
                 [h](float a) {
                   if (eng::CanvasGroup* c = h.get()) c->alpha = a;
                 },
                 0.0f, kCloseFadeSeconds)
      .SetTarget(static_cast<eng::Component*>(g))
      .OnComplete(done);
}
