#include "rewards/ShopPages.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "foundation/AudioManager.h"
#include "foundation/MCoin.h"
#include "rewards/SkinShop.h"
#include "runner/RunnerPlayerMove.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"

int ShopPages::PriceAfter(int64_t purchases) {
  const int64_t n = std::max<int64_t>(purchases, 0);
  // Capping n first keeps the 64-bit product from overflowing, and the result is capped again to
  // fit an int. Three purchases give 2000 + 3 * 2000 = 8000; a negative count is priced as 0.
  const int64_t price = kBasePrice + static_cast<int64_t>(kPriceStep) * std::min<int64_t>(n, std::numeric_limits<int>::max());
  return static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max()));
}

// Gives null for an index outside the list as well as for a page that no longer exists, so callers
// need one test.
Page* ShopPages::PageAt(int index) const {
  if (index < 0 || index >= static_cast<int>(allPages.size())) return nullptr;
  return allPages[static_cast<size_t>(index)].get();
}

void ShopPages::Highlight(eng::Button* tab, bool on) {
  if (tab && tab->node()->childCount() > 0) tab->node()->child(0)->SetActive(on);
}

void ShopPages::Awake() {
  Singleton<ShopPages>::Awake();
  eng::Handle<ShopPages> self(this);
  // The callbacks hold a handle and look the shop up again on a click. The owner passed to
  // Subscribe is what OnDestroy uses to remove them.
  auto bind = [&](eng::Button* b, std::function<void(ShopPages&)> fn) {
    if (b)
      b->onClick.Subscribe([self, fn] {
        if (ShopPages* p = self.get()) fn(*p);
      }, this);
  };
  bind(commonButton.get(), [](ShopPages& p) { p.OnChangeButtonClick(0); });
  bind(rareButton.get(), [](ShopPages& p) { p.OnChangeButtonClick(1); });
  bind(epicButton.get(), [](ShopPages& p) { p.OnChangeButtonClick(2); });
  bind(moneyBuyButton.get(), [](ShopPages& p) { p.OnMoneyBuy(); });
  bind(AdButton.get(), [](ShopPages& p) { p.OnAdBuy(); });
}

void ShopPages::OnDestroy() {
  for (eng::Button* b : {commonButton.get(), rareButton.get(), epicButton.get(), moneyBuyButton.get(), AdButton.get()})
    if (b) b->onClick.UnsubscribeAll(this);
}

void ShopPages::Start() {
  currentPageIndex = 0;
  currentPage = PageAt(0);
  // Only the page shown takes part; the others wait transparent.
  for (int i = 1; i < static_cast<int>(allPages.size()); ++i)
    if (Page* p = PageAt(i))
      if (eng::CanvasGroup* g = p->canvasGroup.get()) {
        g->alpha = 0.0f;
        // Transparency alone would leave a hidden page catching clicks meant for the one shown.
        g->blocksRaycasts = false;
      }
  if (Page* p = currentPage.get()) p->Show(false, 0.0f);
  Highlight(commonButton.get(), true);
  const int stored = eng::Prefs::GetInt(buyCountString, 0);
  if (stored < 0) eng::Log::Warning(eng::Str("skin shop: stored coin unlocks ", stored, " read as 0"));
  buyCount = std::max(stored, 0);
  // The price has to be known before the label and the coin button below are set from it.
  skinPrice = PriceAfter(buyCount);
  if (eng::Text* t = buyMoneyText.get()) t->SetText(std::to_string(skinPrice));
  if (eng::Button* b = moneyBuyButton.get()) b->interactable = MCoin::Coin() >= skinPrice;
  // Before the first unlock the buttons already follow the page's state, so
  // a page without a skin to unlock never offers one.
  UpdateButtons();
}

void ShopPages::Update() {
  if (waitingVideo_) {
    AdManager* ads = AdManager::Instance();
    // A playing video is the player's wait; the clock runs while none has opened.
    if (ads && ads->isVideoShowing()) videoStartReal_ = world().time().realtimeSinceStartup;
    else if (world().time().realtimeSinceStartup - videoStartReal_ > kVideoTimeoutSeconds) {
      eng::Log::Warning("skin shop: the unlock video never opened; the unlock ends without a skin");
      EndVideoWait();
    }
  }
  SkinShop* shop = SkinShop::isInstanceAlive() ? SkinShop::instance() : nullptr;
  if (!shop || !shop->isUsing) return;
  if (intervalTimer < 1.0f) intervalTimer += world().time().deltaTime;
  if (eng::Button* b = moneyBuyButton.get()) b->interactable = MCoin::Coin() >= skinPrice && !isUSing;
  if (eng::Button* b = AdButton.get()) {
    AdManager* ads = AdManager::Instance();
    b->interactable = ads && ads->isRewardedAvailable() && !isUSing;
  }
}

void ShopPages::OnChangeButtonClick(int num) {
  // The unlock draws from the page it started on; the tabs wait for it.
  if (isUSing) return;
  // A missing page leaves the current one showing instead of an empty shop.
  if (num == currentPageIndex || !PageAt(num)) return;
  if (Page* p = currentPage.get()) p->Hide(false, 0.0f);
  currentPageIndex = num;
  currentPage = PageAt(num);
  currentPage->Show(false, 0.0f);
  UpdateButtons();
}

void ShopPages::UpdateButtons() {
  Page* p = currentPage.get();
  // The offer depends on the count of skins left, so this has to run again after a page change and
  // after a grant; Skin::GetSkin calls it for the latter.
  const bool offer = currentPageIndex == 0 && p && p->GetLeftSkinsCount() > 0;
  if (eng::Button* b = moneyBuyButton.get()) b->node()->SetActive(offer);
  if (eng::Button* b = AdButton.get()) b->node()->SetActive(offer);
  Highlight(commonButton.get(), currentPageIndex == 0);
  Highlight(rareButton.get(), currentPageIndex == 1);
  Highlight(epicButton.get(), currentPageIndex == 2);
}

void ShopPages::OnMoneyBuy() {
  if (isUSing) return;
  Page* p = currentPage.get();
  if (!p || p->GetLeftSkinsCount() == 0) {
    eng::Log::Warning("skin shop: no skin left to unlock on this page; no coins taken");
    return;
  }
  if (MCoin::Coin() < skinPrice) return;
  GAInitializer::NewDesignEvent("Coin_Skin");
  isUSing = true;
  // The coins and the skin they buy in one flush, though the roulette shows the skin later.
  eng::Prefs::SpendAndGrant([&] {
    MCoin::GetCoin(-skinPrice);
    unlockPage_ = p;
    RandomSkin(true);
    UpdateBuyInfo();
  });
}

void ShopPages::OnAdBuy() {
  if (isUSing) return;
  Page* p = currentPage.get();
  if (!p || p->GetLeftSkinsCount() == 0) return;
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    eng::Log::Error("skin shop: no rewarded-video service in the scene");
    return;
  }
  GAInitializer::NewDesignEvent("Ad_Skin");
  isUSing = true;
  unlockPage_ = p;
  waitingVideo_ = true;
  videoStartReal_ = world().time().realtimeSinceStartup;
  const int token = ++videoToken_;
  eng::Handle<ShopPages> self(this);
  ads->ShowReward(
      [self, token] {
        ShopPages* s = self.get();
        if (!s || !s->waitingVideo_ || token != s->videoToken_) return;  // ended by the time-out
        s->waitingVideo_ = false;
        eng::Prefs::SpendAndGrant([s] { s->RandomSkin(false); });
      },
      "Ad_Skin", "shoppage",
      [self, token] {
        ShopPages* s = self.get();
        if (!s || !s->waitingVideo_ || token != s->videoToken_) return;
        eng::Log::Info("skin shop: the unlock video did not show; the unlock ends without a skin");
        s->EndVideoWait();
      });
}

void ShopPages::EndVideoWait() {
  waitingVideo_ = false;
  ++videoToken_;  // a late close of this video grants nothing
  EndUnlock();
}

void ShopPages::RandomSkin(bool coinBuy) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("SkinRandom", 0.1f, false);
  randomSkinList.clear();
  Page* page = unlockPage_ ? unlockPage_.get() : currentPage.get();
  if (page)
    for (auto& h : page->allSkins)
      if (Skin* s = h.get(); s && !s->owned()) randomSkinList.emplace_back(s);
  const int n = static_cast<int>(randomSkinList.size());
  if (n == 0) {
    // Won elsewhere meanwhile: nothing is left to draw.
    eng::Log::Warning("skin shop: the unlock found no skin left to grant");
    EndUnlock();
    return;
  }
  if (n == 1) {
    Skin* s = randomSkinList[0].get();
    s->GetSkin(false, false);
    s->ThinkingSetData(coinBuy);
    CoinBuySetData(s, coinBuy);
    EndUnlock();
    return;
  }
  // The highlights are drawn now: the last one is the skin granted, stored at once with what
  // paid for it; the roulette only shows the way there, and marks it owned at its end.
  const int steps = eng::Random::Range(n + 1, 3 * n);
  std::vector<eng::Handle<Skin>> highlights;
  for (int i = 0; i < steps; ++i) highlights.push_back(randomSkinList[static_cast<size_t>(eng::Random::Range(0, n))]);
  for (auto it = highlights.rbegin(); it != highlights.rend(); ++it)
    if (Skin* s = it->get()) {
      eng::Prefs::SetInt(s->StoreKey(), 1);
      break;
    }
  world().scheduler().StartRoutine(node()->life(), Roulette(std::move(highlights)));
}

eng::Routine ShopPages::Roulette(std::vector<eng::Handle<Skin>> highlights) {
  Skin* last = nullptr;
  for (auto& h : highlights) {
    if (Skin* s = h.get()) {
      s->RandomShow();
      last = s;
    }
    co_await eng::Wait::Seconds(kRouletteStepSeconds);
  }
  if (last) {
    last->GetSkin(false, false);
    last->ThinkingSetData(false);
  }
  EndUnlock();
}

void ShopPages::EndUnlock() {
  isUSing = false;
  unlockPage_ = nullptr;
}

void ShopPages::UpdateBuyInfo() {
  // Stops at the largest int instead of wrapping to a negative count.
  buyCount = buyCount < std::numeric_limits<int>::max() ? buyCount + 1 : buyCount;
  eng::Prefs::SetInt(buyCountString, buyCount);
  skinPrice = PriceAfter(buyCount);
  if (eng::Text* t = buyMoneyText.get()) t->SetText(std::to_string(skinPrice));
}

void ShopPages::CoinBuySetData(Skin* skin, bool coinBuy) {
  if (!coinBuy || !skin || !skin->skin) return;
  // The amount is negative because coins were spent; the detail text is the skin's id directly
  // followed by its skinInfo.
  MCoin::ThinkingSetDate(-skinPrice, "buySkin", std::to_string(skin->skin->id) + skin->skin->skinInfo);
}

void ShopPages::SelectCurrentMod(PlayerMods* mod) {
  intervalTimer = 1.0f;
  for (auto& ph : allPages) {
    Page* p = ph.get();
    if (!p) continue;
    for (auto& sh : p->allSkins) {
      Skin* s = sh.get();
      if (s && s->targetMod.get() == mod) {
        s->OnClickButton();
        // Remembered even when OnClickButton did nothing because the skin is not owned; ResetSkin
        // has a branch for that case. The search stops at the first skin with this model.
        originalSkin = s;
        return;
      }
    }
  }
}

// Resets the buttons but leaves selectedSkin as it was, so ResetSkin can still tell what was tried
// on.
void ShopPages::ClearAllSelected() {
  for (auto& ph : allPages)
    if (Page* p = ph.get())
      for (auto& sh : p->allSkins)
        if (Skin* s = sh.get(); s && s->isSelected) s->Init();
}

void ShopPages::ResetSkin() {
  Skin* selected = selectedSkin.get();
  if (!selected || selected->owned()) return;
  Skin* original = originalSkin.get();
  if (!original) return;
  if (original->owned()) {
    // For an owned skin this restores both the selection and the model.
    original->OnClickButton();
    return;
  }
  // The model worn at opening is not owned either (its skin not granted yet): show it again all the same.
  if (PlayerMods* mod = original->targetMod.get()) {
    // OnClickButton returns early for a skin not owned, so the hero and the shop are given the
    // model directly.
    if (auto* hero = PlayerControl::RunnerPlayerMove::instance()) hero->ChangeMod(mod, false);
    if (SkinShop* shop = SkinShop::instance()) shop->SetTargetMod(mod);
  }
}
