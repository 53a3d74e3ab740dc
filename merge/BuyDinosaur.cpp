#include "merge/BuyDinosaur.h"

#include <algorithm>

#include "arena/Arena.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/motion/Tween.h"
#include "foundation/DataSystem.h"
#include "foundation/GameSettings.h"
#include "foundation/MCoin.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ToolsManager.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "rewards/LuckyBoxManager.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"

namespace {

eng::Button* ButtonAt(eng::Node* row, int i) {
  eng::Node* n = row && i < row->childCount() ? row->child(i) : nullptr;
  return n ? n->GetComponent<eng::Button>() : nullptr;
}

// Writes only a change, because SwitchButtons asks for the same state again in each frame.
void SetShown(eng::Button* b, bool on) {
  if (b && b->node()->activeSelf() != on) b->node()->SetActive(on);
}

bool InArena() { return Arena::Instance() && Arena::Instance()->isArena; }

}  // namespace

void BuyDinosaur::Awake() {
  MonoSingleton<BuyDinosaur>::Awake();
  canvasGroup = node()->GetComponent<eng::CanvasGroup>();
}

void BuyDinosaur::Start() {
  eng::Node* content = node()->childCount() > 0 ? node()->child(0) : nullptr;
  parent = content;
  eng::Node* row = content && content->childCount() > 0 ? content->child(0) : nullptr;
  // The children are told apart by position: ground coin, ground video, stash, flying coin, flying
  // video. With fewer than five, none of them is taken here and no click is bound.
  if (row && row->childCount() >= 5) {
    moneyBuyButton = ButtonAt(row, 0);
    videoBuyButton = ButtonAt(row, 1);
    rewardsButton = ButtonAt(row, 2);
    flyMoneyBuyButton = ButtonAt(row, 3);
    FlyVideoBuyButton = ButtonAt(row, 4);
    if (eng::Node* stash = row->child(2); stash && stash->childCount() > 0)
      rewardsImg = stash->child(0)->GetComponent<KindPhoto>();
  }
  if (content && content->childCount() > 1) tip = content->child(1)->GetComponent<eng::CanvasGroup>();
  eng::Handle<BuyDinosaur> self = this;
  auto bind = [&](eng::Button* b, std::function<void()> fn) {
    if (b) b->onClick += [self, fn] { if (self) fn(); };
  };
  bind(moneyBuyButton.get(), [this] { CoinBuy(false); });
  bind(videoBuyButton.get(), [this] { AdBuy(false); });
  bind(flyMoneyBuyButton.get(), [this] { CoinBuy(true); });
  bind(FlyVideoBuyButton.get(), [this] { AdBuy(true); });
  bind(rewardsButton.get(), [this] { GetDinosaurReward(); });
  buyCount = ReadCount(buyCountKey);
  flyBuyCount = ReadCount(flyBuyCountKey);
  UpdatePrice();
  LoadRewardArrayData();
  // Hidden until the merge act opens it.
  if (!isShow) {
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = 0.0f;
    if (eng::Node* p = parent.get()) p->SetActive(false);
  }
  if (eng::CanvasGroup* t = tip.get()) t->alpha = 0.0f;
}

// Brings a stored count into the range 0 to kMaxBuyCount: a stored -3 reads as 0 and gives the
// base price of 200. The store keeps the odd value until the next coin purchase of that kind
// overwrites it.
int BuyDinosaur::ReadCount(const std::string& key) {
  const int stored = eng::Prefs::GetInt(key, 0);
  const int clamped = std::clamp(stored, 0, kMaxBuyCount);
  if (clamped != stored)
    eng::Log::Warning(eng::Str("stored purchase count \"", key, "\" is ", stored, "; read as ", clamped));
  return clamped;
}

void BuyDinosaur::Update() {
  if (!isShow) return;
  const float dt = world().time().deltaTime;
  const AdManager* ads = AdManager::Instance();
  const bool video = ads && ads->isRewardedAvailable();
  if (eng::Button* b = videoBuyButton.get()) b->interactable = video;
  if (eng::Button* b = FlyVideoBuyButton.get()) b->interactable = video;
  // A photo's flight may need the panel outside the merge act, so the hide below waits until this
  // timer, set by FlyToRewardButton, has run down from its 4 seconds.
  if (flyRewardShowingTimer > 0.0f) {
    flyRewardShowingTimer -= dt;
  } else if (GameSettings::GameProcess() != GameSettings::Merge && !InArena()) {
    Hide(0.0f);
    return;
  }
  SwitchButtons(dinosaurPrice, timer, moneyBuyButton.get(), videoBuyButton.get());
  SwitchButtons(flyDinosaurPrice, flyTimer, flyMoneyBuyButton.get(), FlyVideoBuyButton.get());
}

// shortTimer counts how long the coins have been below the price. Up to kShortCoinSeconds the coin
// button stays visible but cannot be pressed, then the video button replaces it. A balance equal
// to the price is enough and clears the timer. The timer is the caller's, so the ground and flying
// pairs wait separately.
void BuyDinosaur::SwitchButtons(int price, float& shortTimer, eng::Button* coin, eng::Button* video) {
  if (MCoin::Coin() < price) {
    shortTimer += world().time().deltaTime;
    if (shortTimer <= kShortCoinSeconds) {
      SetShown(coin, true);
      if (coin) coin->interactable = false;
    } else {
      SetShown(coin, false);
      SetShown(video, true);
    }
    return;
  }
  shortTimer = 0.0f;
  SetShown(coin, true);
  if (coin) coin->interactable = true;
  SetShown(video, false);
}

// Derives both prices from the counts alone, so it has to run after a count changes. At
// kMaxBuyCount the price stops rising.
void BuyDinosaur::UpdatePrice() {
  dinosaurPrice = kBasePrice + kPriceStep * buyCount;
  flyDinosaurPrice = kBasePrice + kPriceStep * flyBuyCount;
  if (eng::Text* t = priceText.get()) t->SetText(std::to_string(dinosaurPrice));
  if (eng::Text* t = flyPriceText.get()) t->SetText(std::to_string(flyDinosaurPrice));
}

void BuyDinosaur::CoinBuy(bool isFly) {
  DinosaurCtr* hub = DinosaurCtr::instance();
  if (!hub->startSelect) return;
  GAInitializer::NewDesignEvent(isFly ? "BuyRanger_Coin" : "BuyMelee_Coin");
  // The event above also reports refused attempts, but the count, its stored copy and the price
  // move only once the hub has accepted the purchase.
  if (!hub->BuyDinosaur(isFly)) return;
  int& count = isFly ? flyBuyCount : buyCount;
  count = std::min(count + 1, kMaxBuyCount);
  eng::Prefs::SetInt(isFly ? flyBuyCountKey : buyCountKey, count);
  UpdatePrice();
}

void BuyDinosaur::AdBuy(bool isFly) {
  if (!DinosaurCtr::instance()->startSelect) return;
  const char* name = isFly ? "Ad_BuyRanger" : "Ad_BuyMelee";
  GAInitializer::NewDesignEvent(name);
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  ads->ShowReward(
      [isFly] {
        ToolsManager* tools = ToolsManager::Instance();
        if (!tools) return;
        // The unit comes kAdBuyDelay after the ad's callback, so the hub's state is read when the
        // wait ends and not at the click.
        tools->DelayBySecond(kAdBuyDelay, [isFly] {
          DinosaurCtr* hub = DinosaurCtr::instance();
          // A battle that started meanwhile would take the unit in uncounted: it waits in the stash.
          if (hub->startFighting) {
            if (BuyDinosaur* panel = BuyDinosaur::Instance())
              panel->AddReward(isFly ? hub->FlyBuyLevel : hub->BuyLevel, isFly);
            return;
          }
          // Charged like a coin purchase (the balance stops at 0); the count does not rise.
          hub->BuyDinosaur(isFly);
        });
      },
      name, "battlepanel");
}

void BuyDinosaur::AddReward(int level, bool isFly) {
  (isFly ? rangeRewardsDict : meleeRewardsDict).Add(level, 1);
  SaveStash(isFly);
}

void BuyDinosaur::AddReward(const Dinosaur* dinosaur) {
  if (dinosaur) AddReward(dinosaur->level, dinosaur->isFireDragon);
}

void BuyDinosaur::SaveStash(bool isFly) {
  DataSystem::SaveByPlayerPrefabsDic(isFly ? rangeRewardsDictKey : meleeRewardsDictKey,
                                     isFly ? rangeRewardsDict : meleeRewardsDict);
}

void BuyDinosaur::LoadRewardArrayData() {
  rangeRewardsDict.clear();
  meleeRewardsDict.clear();
  for (bool isFly : {true, false}) {
    const std::string& key = isFly ? rangeRewardsDictKey : meleeRewardsDictKey;
    if (!DataSystem::SaveFileExists(key)) continue;
    RewardDict read;
    // An unreadable text is kept aside with a log line; the stash starts empty.
    if (!DataSystem::LoadByPlayerPrefabsDic(key, read)) continue;
    const auto negative = std::count_if(read.begin(), read.end(), [](const RewardDict::Entry& e) { return e.second < 0; });
    if (negative > 0)
      eng::Log::Warning(eng::Str("the stash under \"", key, "\" holds ", negative,
                                 " levels with a count below 0; they read as none waiting"));
    (isFly ? rangeRewardsDict : meleeRewardsDict) = read;
  }
}

// Looks through the flying stash before the ground one: with flying {2: 0} and ground {1: 3} the
// result is the ground template of level 1. A level without a template is passed over but keeps
// its count.
Dinosaur* BuyDinosaur::CheckLeftRewards() {
  DinosaurCtr* hub = DinosaurCtr::instance();
  for (bool isFly : {true, false})
    for (const auto& [level, count] : isFly ? rangeRewardsDict : meleeRewardsDict)
      if (count > 0)
        if (Dinosaur* tpl = hub->TemplateOf(level, isFly)) return tpl;
  return nullptr;
}

void BuyDinosaur::UpdatePhoto() {
  const DinosaurCtr* hub = DinosaurCtr::instance();
  auto pick = [](const std::vector<std::string>& photos, int level) {
    return photos.empty() ? std::string() : photos[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(photos.size()) - 1))];
  };
  for (auto& h : normalPhoto)
    if (KindPhoto* img = h.get()) img->SetPhoto(pick(MeleePhotos, hub->BuyLevel));
  for (auto& h : flyPhoto)
    if (KindPhoto* img = h.get()) img->SetPhoto(pick(RemotePhotos, hub->FlyBuyLevel));
  Dinosaur* offered = CheckLeftRewards();
  rewardDinosaur = offered;
  eng::Button* b = rewardsButton.get();
  if (!b) return;
  if (offered) {
    if (KindPhoto* img = rewardsImg.get()) img->SetPhoto(offered->photo);
    b->node()->SetActive(true);
    b->interactable = true;
  } else {
    b->node()->SetActive(false);
  }
}

// A gift fits when a cell is free, or when it can merge with a unit already there. On a full board
// a flying gift of level 2 needs another flying unit of level 2, and that level must be below the
// highest of its kind.
bool BuyDinosaur::CreateRewardCheck() {
  const Dinosaur* offered = rewardDinosaur.get();
  if (!offered) return false;
  if (GridManager::instance()->CaculateFreeGridCount() > 0) return true;
  DinosaurCtr* hub = DinosaurCtr::instance();
  // A unit at the kind's highest level has nothing to become: the gift would only return to the stash.
  if (offered->level >= hub->MaxLevelOf(offered->isFireDragon)) return false;
  for (auto& h : hub->allSelfDinosaur)
    if (const Dinosaur* d = h.get(); d && d->isFireDragon == offered->isFireDragon && d->level == offered->level)
      return true;
  return false;
}

void BuyDinosaur::GetDinosaurReward() {
  DinosaurCtr* hub = DinosaurCtr::instance();
  if (!hub->startSelect) return;
  if (!CreateRewardCheck()) {
    Tip();
    return;
  }
  const Dinosaur* offered = rewardDinosaur.get();
  const int level = offered->level;
  const bool isFly = offered->isFireDragon;
  if (eng::Button* b = rewardsButton.get()) b->interactable = false;
  (isFly ? rangeRewardsDict : meleeRewardsDict).Add(level, -1);
  // The count is lowered before this call, so a gift that found no place and came back through
  // AddReward would end at its old number. UpdatePhoto and SaveStash then see the final stash.
  hub->GiveDinosaur(level, isFly);
  UpdatePhoto();
  SaveStash(isFly);
}

// Each call starts again from alpha 0. The fade-in starts the fade-out when it completes, and both
// have the group as target, so the Kill here stops whichever of the two is running.
void BuyDinosaur::Tip() {
  ++tipCount;
  eng::CanvasGroup* g = tip.get();
  if (!g) return;
  eng::tween::Kill(g);
  g->alpha = 0.0f;
  eng::Handle<eng::CanvasGroup> h = g;
  auto get = [h] { return h ? h->alpha : 0.0f; };
  auto set = [h](float a) { if (h) h.get()->alpha = a; };
  eng::tween::To(g, get, set, 1.0f, kTipFadeSeconds).SetTarget(g).OnComplete([h, get, set] {
    if (!h) return;
    eng::tween::To(h.get(), get, set, 0.0f, kTipFadeSeconds).SetDelay(kTipHoldSeconds).SetTarget(h.get());
  });
}

// Returns the tween so that the caller can give it an id. Stopping an earlier fade is the caller's
// task. done runs even without a canvas group: after the same seconds, or at once if there is no
// ToolsManager.
eng::Tween BuyDinosaur::FadeTo(float alpha, float seconds, std::function<void()> done) {
  eng::CanvasGroup* g = canvasGroup.get();
  if (!g) {
    // Without a group the fade is only its wait.
    if (done) {
      if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(seconds, std::move(done));
      else done();
    }
    return eng::Tween();
  }
  eng::Handle<eng::CanvasGroup> h = g;
  eng::Tween t = eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; },
                                alpha, seconds)
                     .SetTarget(g);
  if (done) t.OnComplete(std::move(done));
  return t;
}

void BuyDinosaur::Show(float timer, std::function<void()> action) {
  if (!isShow) UpdatePhoto();
  isShow = true;
  if (eng::Node* f = flyImg.get()) f->SetActive(false);
  if (eng::Node* p = parent.get()) p->SetActive(true);
  // A hide still fading would deactivate the panel just shown.
  eng::tween::KillById(kHideTweenId);
  if (eng::CanvasGroup* g = canvasGroup.get()) eng::tween::Kill(g);
  FadeTo(1.0f, timer, std::move(action));
}

void BuyDinosaur::Hide(float timer, std::function<void()> action) {
  if (!isShow) return;
  // Cleared when the fade begins, not when it ends, so Update stops at once and a second Hide
  // returns without running its action.
  isShow = false;
  if (eng::CanvasGroup* g = canvasGroup.get()) eng::tween::Kill(g);
  eng::Handle<BuyDinosaur> self = this;
  FadeTo(0.0f, timer, [self, action = std::move(action)] {
    // Show may have reopened the panel since. The wait FadeTo uses without a canvas group cannot
    // be killed through a tween, so this test is what keeps it from switching the new panel off;
    // action is dropped too.
    if (!self || self->isShow) return;
    if (eng::Node* p = self->parent.get()) p->SetActive(false);
    if (LuckyBoxManager::isInstanceAlive() && LuckyBoxManager::instance()->isOpen)
      LuckyBoxManager::instance()->ShowAllButton();
    if (action) action();
  }).SetId(kHideTweenId);
}

// isShow stays true, so Update keeps running, a later Show skips the photo refresh and a later
// Hide still does its full work.
void BuyDinosaur::Hide2() {
  if (eng::CanvasGroup* g = canvasGroup.get()) eng::tween::Kill(g);
  FadeTo(0.0f, kHide2Seconds, nullptr);
}

void BuyDinosaur::FlyToRewardButton(eng::Vec3 startPos, const std::string& dinosaurPhoto, std::function<void()> action) {
  // Has to be set before Show, or Update could hide the panel again in the next frame outside the
  // merge act.
  flyRewardShowingTimer = kFlyShowSeconds;
  eng::Node* model = flyImg.get();
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  eng::Node* copy = model && pools ? pools->Spawn(model, model->position(), model->rotation(), model->parent(), 0.0f)
                                   : nullptr;
  if (copy) copy->SetActive(false);
  eng::Handle<BuyDinosaur> self = this;
  eng::Handle<eng::Node> c = copy;
  Show(1.0f, [self, c, startPos, dinosaurPhoto, action = std::move(action)]() mutable {
    if (!self) return;
    if (eng::Node* n = c.get()) n->SetPosition(startPos);
    self->Fly(c.get(), dinosaurPhoto, std::move(action));
  });
}

void BuyDinosaur::FlyToRewardButton(eng::Vec2 startPos, const std::string& dinosaurPhoto, float timer) {
  flyRewardShowingTimer = kFlyShowSeconds;
  eng::Node* model = flyImg.get();
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  eng::Node* copy = model && pools ? pools->Spawn(model, model->position(), model->rotation(), model->parent(), 0.0f)
                                   : nullptr;
  if (copy) copy->SetActive(false);
  eng::Handle<BuyDinosaur> self = this;
  eng::Handle<eng::Node> c = copy;
  Show(timer, [self, c, startPos, dinosaurPhoto] {
    if (!self) return;
    if (eng::Node* n = c.get())
      if (auto* rt = n->GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(startPos);
    self->Fly(c.get(), dinosaurPhoto, nullptr);
  });
}

void BuyDinosaur::Fly(eng::Node* copy, const std::string& photo, std::function<void()> action) {
  eng::Button* stash = rewardsButton.get();
  eng::Handle<BuyDinosaur> self = this;
  eng::Handle<eng::Node> c = copy;
  // Runs when the jump ends, or straight away when there is no copy or stash button. action comes
  // before the test of self, so it runs even if the panel is gone, and a gift it adds to the stash
  // is seen by the closing UpdatePhoto.
  auto land = [self, c, photo, action = std::move(action)] {
    if (action) action();
    if (!self) return;
    if (eng::Node* n = c.get())
      if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawn(n);
    eng::Button* b = self->rewardsButton.get();
    if (!b) {
      self->UpdatePhoto();
      return;
    }
    eng::Node* bn = b->node();
    bn->SetActive(true);
    eng::tween::Kill(bn);
    if (KindPhoto* img = self->rewardsImg.get()) img->SetPhoto(photo);
    bn->SetLocalScale(eng::Vec3(1.0f));
    eng::Handle<eng::Node> bh = bn;
    // The button shows the landed photo while it pulses, and UpdatePhoto then replaces it with the
    // gift really on offer. The extra tween to 1 matters when kPulseHalves is odd, because a yoyo
    // then ends at kPulseScale.
    eng::tween::Scale(bn, kPulseScale, kPulseHalfSeconds)
        .SetLoops(kPulseHalves, eng::LoopType::Yoyo)
        .OnComplete([self, bh] {
          if (!bh) return;
          eng::tween::Scale(bh.get(), 1.0f, kPulseHalfSeconds).OnComplete([self] {
            if (self) self->UpdatePhoto();
          });
        });
  };
  if (!copy || !stash) {
    land();
    return;
  }
  if (auto* img = copy->GetComponentInChildren<KindPhoto>(true)) img->SetPhoto(photo);
  copy->SetActive(true);
  const eng::Vec3 to = stash->node()->position() + eng::Vec3(0.0f, kFlyLandLift, 0.0f);
  eng::tween::Jump(copy, to, kFlyJumpHeight, 1, kFlyJumpSeconds).OnComplete(std::move(land));
}
