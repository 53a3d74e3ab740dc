#include "runner/LevelUpControl.h"

#include "foundation/LocalizationManager.h"

#include <string>

#include "engine/core/Prefs.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerAnalytics.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

using PlayerControl::RunnerPlayerMove;

namespace {

void SetShown(eng::Button* b, bool shown) {
  if (b) b->node()->SetActive(shown);
}

bool Shown(const eng::Button* b) { return b && b->node()->activeSelf(); }

// The gun reads no level past this one, so none is sold.
bool AtCap(int level) { return level >= Weapon::kMaxUpgradeLevel; }

// The price text at the highest level.
constexpr const char* kMaxText = "Max";

}  // namespace

void LevelUpControl::Awake() {
  Singleton<LevelUpControl>::Awake();
  // The base Awake can leave this node destroyed; such a panel must not wire the buttons or read
  // the levels.
  if (node()->destroyed()) return;
  // The callbacks hold a handle instead of `this`, so a click that arrives after the panel is gone
  // finds null and does nothing.
  eng::Handle<LevelUpControl> self(this);
  auto wire = [self](eng::Button* b, bool video, int n) {
    if (!b) return;
    b->onClick.Subscribe([self, video, n] {
      if (LevelUpControl* p = self.get()) video ? p->OnADBtnClick(n) : p->OnBtnClick(n);
    });
  };
  wire(rateBtn.get(), false, 0);
  wire(damageBtn.get(), false, 1);
  wire(AdRateBtn.get(), true, 0);
  wire(AdDamageBtn.get(), true, 1);
  rateLevel = Weapon::StoredRateLevel();
  damageLevel = Weapon::StoredDamageLevel();
  numberRun = eng::Prefs::GetInt(kRunCountKey, 0);
}

void LevelUpControl::Start() {
  eng::Handle<LevelUpControl> self(this);
  openId_ = UI_Manager::OnOpenUI.Subscribe([self] {
    if (LevelUpControl* p = self.get()) p->canMove = false;
  });
  closeId_ = UI_Manager::OnCloseUI.Subscribe([self] {
    if (LevelUpControl* p = self.get()) {
      // A close that completes after the run began (the book's own close at
      // start-up, under a tap in the first frame) leaves the home screen to the
      // run: freed, it would let the wheel open over the road.
      if (GameSettings::GameProcess() != GameSettings::StartBefore) return;
      p->canMove = true;
      p->clickIntervalTime = kReopenInterval;
      // Back on the home screen (a reset of the run): the panel shows again.
      p->node()->SetActive(true);
    }
  });
  // OnDestroy can come without Start having run; the flag keeps it from unsubscribing ids that
  // were never handed out.
  subscribed_ = true;
}

void LevelUpControl::OnEnable() { RefreshBtn(); }

void LevelUpControl::OnDestroy() {
  if (!subscribed_) return;
  UI_Manager::OnOpenUI.Unsubscribe(openId_);
  UI_Manager::OnCloseUI.Unsubscribe(closeId_);
  subscribed_ = false;
}

void LevelUpControl::RefreshBtn() {
  rateNeedMoney = PriceOf(rateLevel);
  damageNeedMoney = PriceOf(damageLevel);
  if (eng::Text* t = rateNeedMoneyText.get()) t->SetText(AtCap(rateLevel) ? kMaxText : std::to_string(rateNeedMoney));
  if (eng::Text* t = damageNeedMoneyText.get())
    t->SetText(AtCap(damageLevel) ? kMaxText : std::to_string(damageNeedMoney));
  for (auto& h : rateLevelText)
    if (eng::Text* t = h.get()) t->SetText(LocalizationManager::GetStringDict(levelKey) + std::to_string(rateLevel));
  for (auto& h : damageLevelText)
    if (eng::Text* t = h.get()) t->SetText(LocalizationManager::GetStringDict(levelKey) + std::to_string(damageLevel));
  if (!RunnerPlayerMove::isInstanceAlive()) return;
  if (WeaponController* wc = RunnerPlayerMove::instance()->weaponController.get())
    if (Weapon* w = wc->weapon.get()) w->RefreshRateAndDamage();
}

void LevelUpControl::UpdateOffer(eng::Button* coinBtn, eng::Button* adBtn, int price, float& timer,
                                 bool firstLevel, bool capped) {
  // At the highest level the greyed coin button stays: there is nothing to offer a video for.
  if (MCoin::Coin() >= price || firstLevel || capped) {
    SetShown(coinBtn, true);
    SetShown(adBtn, false);
    return;
  }
  if (Shown(adBtn)) return;
  timer += world().time().deltaTime;
  if (timer > kVideoOfferSeconds) {
    timer = 0.0f;
    SetShown(coinBtn, false);
    SetShown(adBtn, true);
  }
}

void LevelUpControl::Update() {
  if (GameSettings::GameProcess() != GameSettings::StartBefore) return;
  const int coins = MCoin::Coin();
  const bool rateCapped = AtCap(rateLevel);
  const bool damageCapped = AtCap(damageLevel);
  if (eng::Button* b = rateBtn.get()) b->interactable = coins >= rateNeedMoney && !rateCapped;
  if (eng::Button* b = damageBtn.get()) b->interactable = coins >= damageNeedMoney && !damageCapped;
  const bool video = AdManager::Instance() && AdManager::Instance()->isRewardedAvailable();
  if (eng::Button* b = AdRateBtn.get()) b->interactable = video && !rateCapped;
  if (eng::Button* b = AdDamageBtn.get()) b->interactable = video && !damageCapped;
  clickIntervalTime -= world().time().deltaTime;
  const bool firstLevel = LevelManager::instance()->Level() == 0;
  UpdateOffer(rateBtn.get(), AdRateBtn.get(), rateNeedMoney, rateTimer, firstLevel, rateCapped);
  UpdateOffer(damageBtn.get(), AdDamageBtn.get(), damageNeedMoney, damageTimer, firstLevel, damageCapped);

  // An open board takes the presses (the merge phase), not the start panel.
  if (DinosaurCtr::isInstanceAlive() && DinosaurCtr::instance()->startSelect) return;
  eng::Input& in = world().input();
  if (!node()->activeInHierarchy() || !canMove || !in.pointerDown() || clickIntervalTime > 0.0f ||
      GameSettings::instance()->isPause)
    return;
  const bool wheelBusy = Spin::Instance() && Spin::Instance()->isUsing;
  const bool shopBusy = SkinShop::isInstanceAlive() && SkinShop::instance()->isUsing;
  if (!GameSettings::IsPointerOverGameObject(in.pointerPosition()) && !wheelBusy && !shopBusy) {
    node()->SetActive(false);
    TestCurvy::instance()->StartGame();
    UI_Manager::OnOpenUI.Raise();
    ThinkingSetData();
  }
  clickIntervalTime = kClickInterval;
}

// The price is taken before the level rises, because it belongs to the step being bought: from
// level 6 it is 30 * 6 + 20 = 200, from level 7 it is 50 * 7 - 135 = 215. The balance is not
// checked here, so callers decide whether the purchase may happen.
int LevelUpControl::LevelUp(int btnNum) {
  int& level = btnNum == 0 ? rateLevel : damageLevel;
  const int price = PriceOf(level);
  ++level;
  eng::Prefs::SetInt(btnNum == 0 ? rateKey : damageKey, level);
  MCoin::GetCoin(-price);
  return price;
}

void LevelUpControl::OnBtnClick(int btnNum) {
  if (GameSettings::instance()->isPause || AtCap(btnNum == 0 ? rateLevel : damageLevel)) return;
  GAInitializer::NewDesignEvent(btnNum == 0 ? "Coin_FirerateLevelUp" : "Coin_DamageLevelUp");
  const int price = LevelUp(btnNum);
  if (btnNum == 0)
    MCoin::ThinkingSetDate(-price, "RateLevelUp", "rateLvUp/rateLv: " + std::to_string(rateLevel) + "no_ad");
  else
    MCoin::ThinkingSetDate(-price, "DamageLevelUp", "damageLvUp/damageLv: " + std::to_string(damageLevel) + "no_ad");
  if (RunnerPlayerMove::isInstanceAlive())
    if (eng::ParticleSystem* fx = RunnerPlayerMove::instance()->upgradeEffect.get()) fx->Play();
  RefreshBtn();
}

void LevelUpControl::OnADBtnClick(int btnNum) {
  if (GameSettings::instance()->isPause || AtCap(btnNum == 0 ? rateLevel : damageLevel)) return;
  const std::string name = btnNum == 0 ? "Ad_FirerateLevelUp" : "Ad_DamageLevelUp";
  GAInitializer::NewDesignEvent(name);
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  eng::Handle<LevelUpControl> self(this);
  ads->ShowReward(
      [self, btnNum] {
        LevelUpControl* p = self.get();
        // A video closing late (the run already started, or a retry) grants nothing.
        if (!p || GameSettings::GameProcess() != GameSettings::StartBefore || !p->node()->activeInHierarchy() ||
            AtCap(btnNum == 0 ? p->rateLevel : p->damageLevel))
          return;
        const int price = p->LevelUp(btnNum);
        if (btnNum == 0)
          MCoin::ThinkingSetDate(-price, "RateLevelUp", "rateLvUp/rateLv: " + std::to_string(p->rateLevel) + "ad");
        else
          MCoin::ThinkingSetDate(-price, "KillLevelUp",
                                 "damageLvUp/damageLv: " + std::to_string(p->damageLevel) + "ad");
        p->RefreshBtn();
      },
      name, kVideoPlacement);
}

void LevelUpControl::ThinkingSetData() {
  allMoney = MCoin::Coin();
  // Asked before the count is stored below; afterwards the key exists and no run would be reported
  // as the first.
  const bool isFirst = !eng::Prefs::HasKey(kRunCountKey);
  ++numberRun;
  eng::Prefs::SetInt(kRunCountKey, numberRun);
  std::string skinId = "0";
  if (RunnerPlayerMove::isInstanceAlive())
    if (PlayerMods* m = RunnerPlayerMove::instance()->currentMod.get()) skinId = std::to_string(m->id);
  runner_analytics::Upload("start_run", Vorn::ThinkingDataManager::SetStartRun(isFirst, skinId));
  if (Vorn::ThinkingDataManager* t = Vorn::ThinkingDataManager::Instance()) t->StartCountEventTime("finish_run");
}
