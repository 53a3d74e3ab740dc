#include "rewards/Spin.h"

#include <chrono>

#include "arena/Arena.h"
#include "arena/PVPPanel.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "foundation/AudioManager.h"
#include "foundation/Extend.h"
#include "foundation/GameSettings.h"
#include "foundation/StringContainer.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "rewards/GroupFade.h"
#include "rewards/SkinShop.h"
#include "runner/LevelUpControl.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

using Vorn::CountDown;
using namespace std::chrono;

namespace {

bool Paused() { return GameSettings::instance()->isPause; }

CountDown::LocalTime NowSeconds() { return floor<seconds>(CountDown::Now()); }

void SetUsable(eng::Button* b, bool usable) {
  if (b) b->interactable = usable;
}

void Bind(eng::Button* b, eng::Handle<Spin> self, void (Spin::*fn)()) {
  if (!b) return;
  b->onClick.Subscribe([self, fn] {
    if (Spin* s = self.get()) (s->*fn)();
  });
}

}  // namespace

void Spin::Awake() {
  MonoSingleton<Spin>::Awake();
  eng::Handle<Spin> self(this);
  UI_Manager::OnOpenUI.Subscribe(
      [self] {
        if (Spin* s = self.get()) s->SlideShowButton(s->buttonHomeX_ + s->buttonAway_);
      },
      this);
  UI_Manager::OnCloseUI.Subscribe(
      [self] {
        if (Spin* s = self.get()) s->SlideShowButton(s->buttonHomeX_);
      },
      this);
  spinNum = GetSpinNumber();
  if (eng::Button* b = showButton.get())
    if (auto* r = b->node()->GetComponent<eng::RectTransform>()) {
      buttonHomeX_ = r->anchoredPosition().x;
      // Away means off the nearest screen edge, and back means its own place.
      if (r->anchorMin().x < 0.5f) buttonAway_ = -kButtonAwayX;
    }
}

void Spin::OnDestroy() {
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
}

void Spin::SlideShowButton(float x) {
  eng::Button* b = showButton.get();
  auto* rt = b ? b->node()->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return;
  eng::tween::Kill(rt);
  eng::Handle<eng::RectTransform> h(rt);
  eng::tween::To(rt, [h] { return h ? h->anchoredPosition().x : 0.0f; },
                 [h](float v) {
                   if (eng::RectTransform* r = h.get()) r->SetAnchoredPosition({v, r->anchoredPosition().y});
                 },
                 x, kButtonSlideSeconds)
      .SetEase(eng::Ease::OutBack)
      .SetIndependentUpdate()
      .SetTarget(rt);
}

void Spin::Start() {
  parent = node()->child(0);
  if (eng::Node* p = parent.get()) group = p->GetComponent<eng::CanvasGroup>();
  rectTransform = node()->GetComponent<eng::RectTransform>();
  isActive = false;
  eng::Handle<Spin> self(this);
  Bind(showButton.get(), self, &Spin::Show);
  Bind(closeButton.get(), self, &Spin::Hide);
  Bind(normalButton.get(), self, &Spin::OnClickTurn);
  Bind(videoButton.get(), self, &Spin::OnClickVideo);
  Bind(winSpinBtn.get(), self, &Spin::OnClickWinTurn);
  Bind(winvideoButton.get(), self, &Spin::OnWinClickVideo);
  if (eng::Prefs::HasKey(cutDownKey)) {
    const std::string stored = eng::Prefs::GetString(cutDownKey);
    if (std::optional<CountDown::LocalTime> t = CountDown::ParseDeadlineText(stored)) {
      targetTime = *t;
    } else {
      eng::Log::Warning(eng::Str("free-spin deadline \"", stored, "\" under \"", cutDownKey,
                                 "\" is not a date-time; the free spin is due now"));
      targetTime = NowSeconds();
      StoreDeadline(targetTime, false);
    }
  } else {
    targetTime = NowSeconds();
    StoreDeadline(targetTime, false);
  }
  ClampDeadline();
}

void Spin::StoreDeadline(CountDown::LocalTime t, bool flush) {
  eng::Prefs::SetString(cutDownKey, CountDown::DeadlineText(t));
  if (flush) eng::Prefs::Save();
}

void Spin::ClampDeadline() {
  // A deadline further off than one wait means the clock was set back since it was stored.
  const CountDown::LocalTime now = NowSeconds();
  // With the clock at 11:30 and a stored deadline of 12:08, 38 minutes exceed the 10 allowed, so
  // the deadline becomes 11:40. A deadline in the past gives a negative span and stays as it is.
  if (targetTime - now <= minutes(kFreeSpinMinutes)) return;
  eng::Log::Warning(eng::Str("free-spin deadline ", CountDown::DeadlineText(targetTime),
                             " is more than ", kFreeSpinMinutes, " minutes ahead (clock set back?); waiting ",
                             kFreeSpinMinutes, " minutes from now"));
  targetTime = now + minutes(kFreeSpinMinutes);
  StoreDeadline(targetTime, false);
}

void Spin::Update() {
  if (winShowPending_ && !Paused()) {
    winShowPending_ = false;
    WinTriggerShow();
  }
  AdManager* ads = AdManager::Instance();
  // The wheel's request was dropped without a close (another request took its place).
  if (videoSpinPending_ && (!ads || !ads->hasPendingReward())) EndVideoSpinWait();
  if (!isUsing) return;
  SetUsable(videoButton.get(), !isTurning && !videoSpinPending_ && ads && ads->isRewardedAvailable());
  if (isActive) return;
  ClampDeadline();
  saveTimer -= world().time().deltaTime;
  if (saveTimer < 0.0f) {
    saveTimer = 1.0f;
    StoreDeadline(targetTime, false);
  }
  const std::string left = RemainTime(timeOut);
  if (eng::Text* t = leftTimeText.get()) t->SetText(left);
  if (timeOut) {
    StoreDeadline(NowSeconds(), false);
    ChangeTextState(true);
    isActive = true;
  }
}

void Spin::Show() {
  if (!LevelUpControl::instance()->canMove || Paused()) return;
  if (isUsing) return;
  GAInitializer::NewDesignEvent("OpenLuckyWheel");
  ShowItems(false);
  if (eng::Text* t = nameText.get()) Extend::SetActive(t->node(), false);
  Extend::SetActive(redPoint.get(), false);
  isPk = false;
  isUsing = true;
  UpdateRewardsInfo();
  Extend::SetActive(SkinShop::instance()->node(), false);
  Extend::SetActive(LevelUpControl::instance()->node(), false);
  UI_Manager::OnOpenUI.Raise();
  Extend::SetActive(parent.get(), true);
  rewards::FadeGroup(group.get(), 1.0f, kShowFadeSeconds).SetEase(eng::Ease::Linear).SetIndependentUpdate();
}

void Spin::WinTriggerShow() {
  if (Arena* arena = Arena::Instance()) arena->HideenergyComsumption(false);
  if (Paused()) {
    // The arena win panel follows the wheel: a form refused now would leave the arena without its result.
    winShowPending_ = true;
    return;
  }
  if (isUsing) return;
  isPk = true;
  ShowItems(true);
  if (eng::Text* t = nameText.get()) {
    t->SetText(eng::Prefs::GetString(Vorn::StringContainer::name, ""));
    Extend::SetActive(t->node(), true);
  }
  Extend::SetActive(coinOb.get(), true);
  // Both forms share this deadline, so an arena win also ends the wait of the normal form.
  targetTime = NowSeconds();
  ChangeTextState(true);
  timeOut = true;
  if (PVPPanel* pvp = PVPPanel::Instance()) pvp->HideOrShow(0);
  StoreDeadline(targetTime, false);
  isUsing = true;
  UpdateRewardsInfo();
  Extend::SetActive(parent.get(), true);
  rewards::FadeGroup(group.get(), 1.0f, kShowFadeSeconds).SetEase(eng::Ease::Linear).SetIndependentUpdate();
}

void Spin::Hide() {
  if (Paused()) return;
  // Runs once per opening: the close button and the arena form's delayed close may both come.
  if (!isUsing) return;
  // Drops the delayed close of an arena video spin, so it cannot shut a wheel that was closed by
  // hand and opened again.
  world().scheduler().CancelInvoke(this, "Hide");
  // Copied because isPk is cleared below, while the closing steps may run only after the fade.
  const bool arena = isPk;
  // The home screen comes back with the normal form; the arena keeps its own screen.
  if (!arena) Extend::SetActive(LevelUpControl::instance()->node(), true);
  eng::Handle<Spin> self(this);
  auto after = [self, arena] {
    Spin* s = self.get();
    if (!s) return;
    Extend::SetActive(s->parent.get(), false);
    if (arena) {
      Extend::SetActive(s->coinOb.get(), false);
      if (PVPPanel* pvp = PVPPanel::Instance()) pvp->HideOrShow(1);
      Extend::SetActive(LevelUpControl::instance()->node(), false);
      if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide2();
    } else {
      Extend::SetActive(SkinShop::instance()->node(), true);
      UI_Manager::OnCloseUI.Raise();
    }
  };
  eng::Tween fade = rewards::FadeGroup(group.get(), 0.0f, kHideFadeSeconds);
  if (fade)
    fade.SetEase(eng::Ease::Linear).OnComplete(after);
  else
    after();
  isUsing = false;
  isPk = false;
}

// The name must match the one given to Invoke and CancelInvoke. True means the name is known, not
// that the wheel closed: Hide still refuses during a pause.
bool Spin::Call(std::string_view method) {
  if (method == "Hide") {
    Hide();
    return true;
  }
  return false;
}

void Spin::OnClickTurn() {
  // A refused tap stays counted and reaches the store with the next spin.
  ++spinNum;
  if (isTurning || videoSpinPending_ || Paused()) return;
  thinkingDataSpin(false);
  GAInitializer::NewDesignEvent("Coin_Spin");
  rotateTimer = eng::Random::Range(kMinTurnSeconds, kMaxTurnSeconds);
  TurnTurnTurn(false);
  SetUsable(normalButton.get(), false);
}

void Spin::OnClickWinTurn() {
  ++spinNum;
  if (isTurning || videoSpinPending_ || Paused()) return;
  thinkingDataSpin(false);
  GAInitializer::NewDesignEvent("Coin_Spin");
  rotateTimer = eng::Random::Range(kMinTurnSeconds, kMaxTurnSeconds);
  WinTurn(false);
  SetUsable(winSpinBtn.get(), false);
}

void Spin::OnClickVideo() { VideoSpin(false); }

void Spin::OnWinClickVideo() { VideoSpin(true); }

void Spin::VideoSpin(bool arena) {
  if (isTurning || videoSpinPending_ || Paused()) return;
  ++spinNum;
  thinkingDataSpin(true);
  GAInitializer::NewDesignEvent("Ad_Spin");
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // Until the video has paid, the free spin waits: two turns at once would lose one of them.
  videoSpinPending_ = true;
  winFreeLeft_ = winSpinBtn && winSpinBtn->interactable;
  SetUsable(normalButton.get(), false);
  SetUsable(winSpinBtn.get(), false);
  eng::Handle<Spin> self(this);
  ads->ShowReward(
      [self, arena] {
        Spin* s = self.get();
        if (!s) return;
        s->EndVideoSpinWait();
        if (s->isTurning) {
          eng::Log::Warning("lucky wheel: a video spin paid while the wheel turns; no second turn starts");
          return;
        }
        s->rotateTimer = eng::Random::Range(kMinTurnSeconds, kMaxTurnSeconds);
        if (arena) s->WinTurn(true);
        else s->TurnTurnTurn(true);
        SetUsable(arena ? s->winvideoButton.get() : s->videoButton.get(), false);
      },
      "Ad_Spin", "spinPanel",
      [self] {
        if (Spin* s = self.get()) s->EndVideoSpinWait();
      });
}

void Spin::EndVideoSpinWait() {
  if (!videoSpinPending_) return;
  videoSpinPending_ = false;
  if (isPk) SetUsable(winSpinBtn.get(), winFreeLeft_);
  else SetUsable(normalButton.get(), isActive);
}

void Spin::TurnTurnTurn(bool byWatchVideo) { Turn(byWatchVideo, false); }

void Spin::WinTurn(bool byWatchVideo) { Turn(byWatchVideo, true); }

int Spin::DrawSegment(bool byWatchVideo) {
  ToolsManager* tools = ToolsManager::Instance();
  // Both default tables add up to 100, the total handed to the draw. Segment 0 has 20 percent with
  // a video and 34 for free; segments 6 and 7 have 5 against 1.
  const std::vector<int>& table = byWatchVideo ? rewardsProbability : freeRewardsProbability;
  if (tools) return tools->RandomButUnfair(table, 100);
  return ToolsManager::IndexOfRoll(table, eng::Random::Range(1, 101));
}

std::pair<float, float> Spin::CalculateAngleByCount(int index) {
  switch (index) {
    case 1:
      // Segment 1 lies across the zero angle, so its 45 degrees come in two pieces, 333 to 360 and
      // 0 to 18. An even toss picks the piece, so the narrower one comes up about as often as the
      // wider.
      return eng::Random::value() > 0.5f ? std::pair{333.0f, 360.0f} : std::pair{0.0f, 18.0f};
    case 2: return {18.0f, 62.0f};
    case 3: return {62.0f, 107.0f};
    case 4: return {107.0f, 153.0f};
    case 5: return {153.0f, 198.0f};
    case 6: return {198.0f, 243.0f};
    case 7: return {243.0f, 288.0f};
    default: return {288.0f, 333.0f};
  }
}

void Spin::Turn(bool byWatchVideo, bool arena) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("Spin", kSpinSoundInterval, false);
  const int index = DrawSegment(byWatchVideo);
  rewardIndex = index;
  const auto [min, max] = CalculateAngleByCount(index);
  isTurning = true;
  SetUsable(closeButton.get(), false);
  const float target = eng::Random::Range(min, max) + static_cast<float>(cycleNum) * 360.0f;
  eng::Node* wheel = turntable.get();
  eng::Handle<Spin> self(this);
  auto stopped = [self, index, byWatchVideo, arena] {
    Spin* s = self.get();
    if (!s) return;
    s->isTurning = false;
    SetUsable(s->closeButton.get(), true);
    if (!arena) {
      if (byWatchVideo) {
        SetUsable(s->videoButton.get(), true);
      } else {
        s->isActive = false;
        s->targetTime = NowSeconds() + minutes(kFreeSpinMinutes);
        s->timeOut = false;
        s->StoreDeadline(s->targetTime, false);  // flushed below, with the prize
        s->ChangeTextState(false);
      }
    } else if (byWatchVideo) {
      SetUsable(s->videoButton.get(), true);
      s->world().scheduler().Invoke(s, "Hide", kArenaCloseSeconds);
    } else {
      s->isActive = false;
    }
    // The spin (a free one's deadline) and its prize in one flush; the prize shows a moment later.
    Prize prize;
    eng::Prefs::SpendAndGrant([&] { prize = s->GrantPrize(index); });
    auto show = [self, prize] {
      if (Spin* sp = self.get()) sp->ShowPrize(prize);
    };
    if (ToolsManager* tools = ToolsManager::Instance())
      tools->DelayBySecond(kRewardDelaySeconds, show);
    else
      show();
  };
  if (!wheel) {
    stopped();
    return;
  }
  eng::tween::Kill(wheel);
  eng::tween::LocalRotate(wheel, eng::Vec3(0.0f, 0.0f, target), rotateTimer, eng::RotateMode::FullDifference)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete(stopped);
}

std::string Spin::RemainTime(bool& out) {
  // Whole seconds cut toward zero, so every part carries the sign of the span.
  const long long left = duration_cast<seconds>(targetTime - CountDown::Now()).count();
  const long long d = left / 86400, h = (left / 3600) % 24, m = (left / 60) % 60, s = left % 60;
  // The parts are tested together because a single one can be 0 in a negative span: 60 seconds
  // past gives m = -1 but s = 0.
  out = (d * 24 + h) < 0 || m < 0 || s < 0;
  return eng::Str(m, ":", s);
}

void Spin::ChangeTextState(bool _isActive) {
  SetUsable(normalButton.get(), _isActive && !videoSpinPending_);
  Extend::SetActive(normalObj.get(), _isActive);
  Extend::SetActive(countDownObj.get(), !_isActive);
}

void Spin::ShowItems(bool iswin) {
  if (eng::Image* title = luckyspinTitle.get()) {
    const size_t i = iswin ? 1 : 0;
    if (i < spinTitlesprites.size()) title->SetSprite(spinTitlesprites[i]);
  }
  Extend::SetActive(normalButton.get(), !iswin);
  Extend::SetActive(videoButton.get(), !iswin);
  Extend::SetActive(winSpinBtn.get(), iswin);
  Extend::SetActive(winvideoButton.get(), iswin);
  // Each arena opening makes both of its spins usable again; the normal form's buttons get their
  // state from ChangeTextState and Update.
  SetUsable(winSpinBtn.get(), iswin);
  SetUsable(winvideoButton.get(), iswin);
}

int Spin::GetSpinNumber() { return eng::Prefs::GetInt(spinNumKey, 0); }

void Spin::thinkingDataSpin(bool isAd) {
  // Stored before the analytics lookup, so the count is kept even when that service is absent. The
  // number includes this spin and earlier refused taps on the free-spin buttons.
  eng::Prefs::SetInt(spinNumKey, spinNum);
  Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance();
  if (!td) return;
  sdk::Properties p;
  p.Set("spin_num", spinNum);
  p.Set("spin_type", isAd);
  td->UploadEvent("spin", p);
}
