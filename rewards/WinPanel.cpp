#include "rewards/WinPanel.h"

#include <cmath>

#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Extend.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "arena/PVPPanel.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "merge/BuyDinosaur.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/StartFight.h"
#include "merge/TrashCan.h"
#include "rewards/DinosaurReward.h"
#include "rewards/LuckyBoxManager.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"

namespace {

constexpr const char* kReason = "winPanel";
constexpr const char* kMoney = "Money";

// Without a ToolsManager fn is dropped rather than run at once.
void After(float seconds, std::function<void()> fn) {
  if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(seconds, std::move(fn));
}

}  // namespace

// The index is also the position of the panel's child: 0 is the campaign win, 2 the campaign loss,
// 3 the arena win and 4 the arena loss. The arena variants have no level label, so users of the
// result must check for null.
WinPanel::Variant WinPanel::VariantOf(int i) const {
  switch (i) {
    case 0: return {btn.get(), coin.get(), luckyCoin1.get(), arrow1.get(), normalButton1.get(), thislevel.get()};
    case 1: return {btn2.get(), coin2.get(), luckyCoin2.get(), arrow2.get(), normalButton2.get(), thislevel2.get()};
    case 2: return {btn3.get(), coin3.get(), luckyCoin3.get(), arrow3.get(), normalButton3.get(), thislevel3.get()};
    case 3: return {btn4.get(), coin4.get(), luckyCoin4.get(), arrow4.get(), normalButton4.get(), nullptr};
    default: return {btn5.get(), coin5.get(), luckyCoin5.get(), arrow5.get(), normalButton5.get(), nullptr};
  }
}

void WinPanel::Awake() {
  Singleton<WinPanel>::Awake();
  // The array lets the loop fill the five handles by child index. It has to run before the
  // handlers below are attached, since they go onto the buttons found here.
  eng::Handle<eng::Button>* videos[] = {&btn, &btn2, &btn3, &btn4, &btn5};
  for (int i = 0; i < 5 && i < node()->childCount(); ++i) {
    eng::Node* child = node()->child(i);
    if (child->childCount() > 0) *videos[i] = child->child(0)->GetComponentInChildren<eng::Button>(true);
  }
  // Clicks and video rewards may arrive after the panel is gone, so the callbacks hold a handle
  // and test it instead of keeping a raw pointer.
  eng::Handle<WinPanel> self = this;
  auto video = [self](const char* name, const char* place, void (WinPanel::*reward)()) {
    return [self, name, place, reward] {
      if (!self) return;
      // The arrow stops before the video starts, so the multiplier read when the reward arrives is
      // the one the player tapped on.
      self->StopArrow();
      if (AdManager* ads = AdManager::Instance())
        ads->ShowReward([self, reward] { if (self) (self.get()->*reward)(); }, name, place);
    };
  };
  if (eng::Button* b = btn.get())
    b->onClick += video("Ad_LevelCompletedCoin", "WinPanelBattleWin", &WinPanel::OnRewardWinClick);
  if (eng::Button* b = btn3.get())
    b->onClick += video("LevelFailedCoinAndRes", "WinPanelBattleFailRes", &WinPanel::ResLoseClick);
  // The arena handlers take a flag telling whether a video was watched, so they cannot go through
  // the helper above, which accepts methods without arguments.
  if (eng::Button* b = btn4.get()) b->onClick += [self] {
    if (!self) return;
    self->StopArrow();
    if (AdManager* ads = AdManager::Instance())
      ads->ShowReward([self] { if (self) self->OnPvpSuccessClick(true); }, "Ad_PVPWinCoin", "WinPanelPkWin");
  };
  if (eng::Button* b = btn5.get()) b->onClick += [self] {
    if (!self) return;
    self->StopArrow();
    if (AdManager* ads = AdManager::Instance())
      ads->ShowReward([self] { if (self) self->OnPvpLoseClick(true); }, "Ad_PVPFailCoin", "WinPanelPkFail");
  };
  if (eng::Button* b = normalButton1.get()) b->onClick += [self] { if (self) self->OnClick(); };
  if (eng::Button* b = normalButton3.get()) b->onClick += [self] { if (self) self->OnLoseClick(); };
  if (eng::Button* b = normalButton4.get()) b->onClick += [self] { if (self) self->OnPvpSuccessClick(false); };
  if (eng::Button* b = normalButton5.get()) b->onClick += [self] { if (self) self->OnPvpLoseClick(false); };
}

// The campaign video buttons follow the availability of a rewarded video, while the arena ones
// stay enabled.
void WinPanel::Update() {
  if (!isShow) return;
  const AdManager* ads = AdManager::Instance();
  const bool video = ads && ads->isRewardedAvailable();
  for (eng::Button* b : {btn.get(), btn2.get(), btn3.get()})
    if (b) b->interactable = video;
  for (eng::Button* b : {btn4.get(), btn5.get()})
    if (b) b->interactable = true;
  if (eng::Node* r = rotateTrans2.get())
    r->SetLocalRotation(r->localRotation() * glm::angleAxis(glm::radians(-kDecorationTurn), eng::Vec3(0.0f, 0.0f, 1.0f)));
  // Once collecting has begun the amount is frozen, so a delayed payout gives what the label
  // showed.
  if (startRun && !collecting_) UpdateLuckyCoin(0, showNum * CheckTargetMulCount(ArrowAngle()));
}

// Maps the arrow's angle, 0 to 360 degrees, to a coin multiplier. The edges 11, 37, 68 and 95
// belong to the band below them and 120 to the band above: 37 gives 4, 37.001 gives 5 and 120
// gives 2. With showNum at 200, an arrow at 50 degrees is worth 1000.
int WinPanel::CheckTargetMulCount(float endValue) {
  const float z = endValue;
  if (z >= 0.0f && z <= 11.0f) return 3;
  if (z > 11.0f && z <= 37.0f) return 4;
  if (z > 37.0f && z <= 68.0f) return 5;
  if (z > 68.0f && z <= 95.0f) return 4;
  if (z > 95.0f && z < 120.0f) return 3;
  if (z >= 120.0f && z <= 140.0f) return 2;
  if (z > 140.0f && z < 325.0f) return 5;
  if (z >= 325.0f && z <= 345.0f) return 2;
  return 3;  // above 345, up to 360
}

// Returns the angle in the 0 to 360 range CheckTargetMulCount expects. Without an arrow it is 0,
// which means a multiplier of 3.
float WinPanel::ArrowAngle() const {
  const eng::Node* a = arrow.get();
  if (!a) return 0.0f;
  // The arrow only turns about its own z: read that angle straight from the rotation.
  const eng::Quat q = a->localRotation();
  // A quaternion and its negative are the same rotation, and both must give one angle. A turn of
  // -20 degrees yields -20 here, or 340 with the signs flipped; the wrap below makes both 340.
  float deg = glm::degrees(2.0f * std::atan2(q.z, q.w));
  deg = std::fmod(deg, 360.0f);
  if (deg < 0.0f) deg += 360.0f;
  // Rounding at a band's edge (11.0000x degrees) must not move the arrow into the next band.
  return std::round(deg * 1000.0f) / 1000.0f;
}

void WinPanel::UpdateLuckyCoin(int startNum, int targetNum) {
  (void)startNum;
  // Stored before the label is looked at, so the payout is right even without a label.
  rewardCoin = targetNum;
  eng::Text* label = luckyCoin.get();
  if (!label) return;
  const std::string text = MCoin::FormatN0(targetNum);
  if (label->text() == text) return;  // the pulse restarts only when the amount changes
  eng::Node* n = label->node();
  // A pulse still running is ended and the scale reset, otherwise the new one would start from a
  // half-grown label.
  eng::tween::Kill(n);
  n->SetLocalScale(eng::Vec3(1.0f));
  // An even number of yoyo loops ends at the starting scale: four times up and four times down,
  // 1.6 seconds in all.
  eng::tween::Scale(n, 1.2f, 0.2f).SetLoops(8, eng::LoopType::Yoyo);
  label->SetText(text);
}

// Starts the arrow swinging between kArrowStart and endRot.z. Without an arrow startRun is not set
// here, and the amount stays at the plain sum from Open.
void WinPanel::RandomMoney(bool success) {
  (void)success;
  eng::Node* a = arrow.get();
  if (!a) return;
  startRun = true;
  eng::tween::Kill(a);
  a->SetLocalEulerAngles({0.0f, 0.0f, kArrowStart});
  eng::Handle<eng::Node> h = a;
  const float from = kArrowStart, to = endRot.z;
  // The swing keeps its angle in its own float, shared by getter and setter, so it need not be
  // recovered from the node's rotation.
  auto angle = std::make_shared<float>(from);
  eng::tween::To(a, [angle] { return *angle; },
                 [angle, h](float z) {
                   *angle = z;
                   // The tween repeats without end, so its setter checks that the node still
                   // exists.
                   if (h) h.get()->SetLocalEulerAngles({0.0f, 0.0f, z});
                 },
                 to, kSwingSeconds)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetTarget(a);
}

void WinPanel::StopArrow() {
  // The swing is bound to the arrow's node, so killing the node's tweens ends it and leaves the
  // arrow at its present angle.
  if (eng::Node* a = arrow.get()) eng::tween::Kill(a);
}

// Shows child i with a fresh payout, unless the start prompt is active or a result is still open.
// The campaign flag adds the analytics event, the level caption and the halt of the runner.
void WinPanel::Open(int i, bool win, bool campaign) {
  if (eng::Node* w = waitStart.get(); w && w->activeSelf()) return;
  // Opened again while showing (or collecting): the result already on screen stands.
  if (isShow || collecting_) return;
  if (campaign)
    GAInitializer::NewDesignEvent((win ? "LevelSuccess" : "LevelFail") + std::to_string(LevelManager::instance()->Level()));
  const Variant v = VariantOf(i);
  // From here on the arrow and amount code works on these two handles, whichever variant is open.
  arrow = v.arrow;
  luckyCoin = v.lucky;
  if (v.normal) {
    // The plain button appears late, leaving the video button alone at first.
    Extend::SetActive(v.normal, false);
    eng::Handle<eng::Button> normal = v.normal;
    if (ToolsManager* tools = ToolsManager::Instance())
      tools->DelayBySecond(kNoVideoButtonDelay, [normal] { Extend::SetActive(normal.get(), true); });
  }
  isShow = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(win ? "Success" : "Fail", 0.1f, false);
  if (campaign && v.levelLabel)
    if (eng::Text* caption = level.get()) v.levelLabel->SetText(caption->text());
  // The tally is read once, here. Later payouts use showNum, so the handlers may zero the tally
  // before a delayed payment is made.
  showNum = UI_Manager::levelAllCoinNum * kTallyFactor + kBaseCoins;
  const std::string base = MCoin::FormatN0(showNum);
  if (v.base) v.base->SetText(base);
  if (v.lucky) v.lucky->SetText(base);
  // The amount starts at the plain sum until Update applies the first multiplier.
  rewardCoin = showNum;
  RandomMoney(win);
  if (i < node()->childCount()) node()->child(i)->SetActive(true);
  if (campaign) PlayerControl::RunnerPlayerMove::instance()->CloseMove(true);
}

void WinPanel::Show() {
  // The counters count requests, including those Open turns away.
  ++shownWins;
  Open(0, true, true);
}
void WinPanel::ShowVersionBLose() {
  ++shownLosses;
  Open(2, false, true);
}
void WinPanel::ShowPvpWin() {
  ++shownPvpWins;
  Open(3, true, false);
}
void WinPanel::ShowPvpLose() {
  ++shownPvpLosses;
  Open(4, false, false);
}

// Returns true for the first collector of an open result and false for a second tap or a late
// video reward. A caller that gets true must later clear isShow and collecting_, or no further
// result can open.
bool WinPanel::BeginCollect() {
  if (!isShow || collecting_) return false;
  collecting_ = true;
  return true;
}

void WinPanel::HideChild(int i) {
  if (i < node()->childCount()) node()->child(i)->SetActive(false);
}

void WinPanel::PayFromHero(int amount, const std::string& detail) {
  UI_Manager* ui = hud.get();
  if (!ui) ui = world().FindObjectOfType<UI_Manager>();
  if (!ui) {
    MCoin::GetCoin(amount);
    return;
  }
  ui->GrantCoin(PlayerControl::RunnerPlayerMove::instance()->node(), amount, kReason, detail);
}

void WinPanel::OnClick() {
  if (!BeginCollect()) return;
  StopArrow();
  // The payment and the advance in one flush: a kill on the screens that follow is after the win.
  eng::Prefs::SpendAndGrant([this] {
    PayFromHero(showNum, "level_end_win_NoAd_GetCoin");
    LevelManager::instance()->StoreAdvance();
  });
  HideChild(0);
  isShow = false;
  collecting_ = false;
  UI_Manager::levelAllCoinNum = 0;
  AfterWin();
}

void WinPanel::OnRewardWinClick() {
  if (!BeginCollect()) return;
  GAInitializer::NewDesignEvent("Ad_GetCoin");
  UpdateLuckyCoin(0, showNum * CheckTargetMulCount(ArrowAngle()));
  UI_Manager::levelAllCoinNum = 0;
  eng::Handle<WinPanel> self = this;
  After(kWinPayDelay, [self] {
    if (!self) return;
    eng::Prefs::SpendAndGrant([&self] {
      self->PayFromHero(self->rewardCoin, "level_end_win_Ad_GetCoin");
      LevelManager::instance()->StoreAdvance();
    });
    self->HideChild(0);
    self->isShow = false;
    self->collecting_ = false;
    self->AfterWin();
  });
}

// A lucky box comes first, then a waiting dinosaur offer, and otherwise the next level. After
// showing a box or an offer this method does not advance the level itself.
void WinPanel::AfterWin() {
  LuckyBoxManager* boxes = LuckyBoxManager::instance();
  if (boxes->keysCount >= kKeysForLuckyBox) {
    After(kLuckyBoxDelay, [] { LuckyBoxManager::instance()->Show(); });
    return;
  }
  After(kAfterWinDelay, [] {
    LevelManager* levels = LevelManager::instance();
    if (levels->isHigherLevelRewardReady) {
      if (DinosaurReward* offer = DinosaurReward::Instance()) {
        // The flag is cleared only when the offer can be shown; without one the reward stays ready
        // for a later win.
        levels->isHigherLevelRewardReady = false;
        offer->Show(kOfferFadeSeconds);
        return;
      }
    }
    AdvanceToNextLevel();
  });
}

namespace {

// Back to the road's start once the next or the same level is built: the start tap's prompt, the road and the hero reset.
void ReturnToRoad(WinPanel* panel) {
  // Activating the start prompt also makes Open refuse results until it is gone. Without a panel
  // the road and the hero are still reset.
  if (panel)
    if (eng::Node* w = panel->waitStart.get()) w->SetActive(true);
  TestCurvy::instance()->ReStart();
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  hero->ToMid();
  hero->Init();
  hero->HideAllRider();
  // Undoes the CloseMove(true) made when the campaign result opened.
  hero->CloseMove(false);
}

}  // namespace

// The displayed level and the level itself move on before the road and hero are reset, so the
// reset meets the new level.
void WinPanel::AdvanceToNextLevel() {
  LevelManager* levels = LevelManager::instance();
  levels->AddLevelText();
  levels->NextLevel();
  ReturnToRoad(instance());
}

void WinPanel::OnLoseClick() {
  if (!BeginCollect()) return;
  StopArrow();
  eng::Prefs::SpendAndGrant([this] { PayFromHero(showNum, "level_end_Lose_Ad_GetCoin"); });
  HideChild(2);
  isShow = false;
  collecting_ = false;
  UI_Manager::levelAllCoinNum = 0;
  eng::Handle<WinPanel> self = this;
  After(kRetryDelay, [self] {
    LevelManager::instance()->RestartLevel();
    ReturnToRoad(self.get());
  });
}

void WinPanel::ResLoseClick() {
  if (!BeginCollect()) return;
  GAInitializer::NewDesignEvent("Ad_GetCoin");
  DinosaurCtr* hub = DinosaurCtr::instance();
  hub->startFighting = false;
  hub->startSelect = false;
  hub->battleOver = false;
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawnAll(kMoney);
  UpdateLuckyCoin(0, showNum * CheckTargetMulCount(ArrowAngle()));
  HideChild(2);
  GridManager::instance()->ShowGridLine(kGridLineSeconds);
  UI_Manager::levelAllCoinNum = 0;
  eng::Handle<WinPanel> self = this;
  After(kRevivePayDelay, [self] {
    if (!self) return;
    eng::Prefs::SpendAndGrant([&self] { self->PayFromHero(self->rewardCoin, "level_end_Lose_Ad_GetCoin"); });
    self->isShow = false;
    self->collecting_ = false;
    DinosaurCtr* hub = DinosaurCtr::instance();
    for (auto* list : {&hub->allSelfDinosaur, &hub->allEnemies})
      for (auto& h : *list)
        if (Dinosaur* d = h.get()) d->Resurrect();
    After(kReviveBoardDelay, [] {
      DinosaurCtr* hub = DinosaurCtr::instance();
      const int highest = hub->DinosaurHighestLevel();
      hub->GiveDinosaur(highest > 0 ? eng::Random::Range(0, highest) : 0, false);
      hub->startSelect = true;
      if (eng::Node* fight = StartFight::instance()->button.get()) fight->SetActive(true);
      if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashCanSeconds);
      GameSettings::SetGameProcess(GameSettings::Merge);
      if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBuyPanelSeconds);
    });
  });
}

void WinPanel::CollectPvp(bool win, bool isPlayAd) {
  if (!BeginCollect()) return;
  StopArrow();
  if (eng::Text* counter = UI_Manager::CoinText.get())
    if (eng::Node* holder = counter->node()->parent()) holder->SetActive(true);
  UpdateLuckyCoin(0, showNum * CheckTargetMulCount(ArrowAngle()));
  ScoreManager* scores = ScoreManager::Instance();
  const int amount = isPlayAd ? rewardCoin : showNum;
  const std::string detail = std::string(isPlayAd ? "playeAd/" : "no_playAd/") + (win ? "Success" : "lose");
  eng::Text* base = win ? coin4.get() : coin5.get();
  UI_Manager* ui = hud.get();
  if (!ui) ui = world().FindObjectOfType<UI_Manager>();
  // The trophies and the coins in one flush.
  eng::Prefs::SpendAndGrant([&] {
    if (scores) scores->AddScore(win ? kPvpWinTrophies : kPvpLoseTrophies);
    if (ui) ui->GrantCoin(base ? base->node()->GetComponent<eng::RectTransform>() : nullptr, amount, kReason, detail);
    else MCoin::GetCoin(amount);
  });
  HideChild(win ? 3 : 4);
  GridManager::instance()->InitGridData();
  DinosaurCtr::instance()->PVPInit();
  if (PVPPanel* pvp = PVPPanel::Instance()) pvp->Hide(kPvpPanelHideSeconds);
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawnAll(kMoney);
  isShow = false;
  collecting_ = false;
  UI_Manager::levelAllCoinNum = 0;
  rewardCoin = 0;
  if (ScoreRank* rank = ScoreRank::Instance()) rank->Open(1.0f);
}

void WinPanel::OnPvpSuccessClick(bool isPlayAd) { CollectPvp(true, isPlayAd); }
void WinPanel::OnPvpLoseClick(bool isPlayAd) { CollectPvp(false, isPlayAd); }
