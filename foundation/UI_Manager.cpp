#include "foundation/UI_Manager.h"

#include <climits>

#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/DeviceInfo.h"
#include "foundation/MCoin.h"
#include "foundation/ToolsManager.h"
#include "rewards/ShopPages.h"
#include "rewards/SkinShop.h"
#include "runner/RunnerPlayerMove.h"

namespace {
// Credits coins and reports them; the action outlives the HUD and its pictures.
std::function<void()> CreditLater(int moneyCount, std::string reason, std::string detail) {
  // Everything is captured by value, so the action needs neither this object nor the caller's
  // strings when it runs.
  return [moneyCount, reason = std::move(reason), detail = std::move(detail)] {
    MCoin::GetCoin(moneyCount);
    MCoin::ThinkingSetDate(moneyCount, reason, detail);
  };
}

// The counter shows the stored balance with its punch (coins already credited have landed).
void ShowBalance() { MCoin::GetCoin(0); }

// Runs fn after the coin flight's time, on game time, owned by nothing so it always runs.
void AfterFlight(std::function<void()> fn) {
  eng::tween::Wait(UI_Manager::kCoinFlightDuration).OnComplete(std::move(fn));
}

void Lift(eng::Node* n, float up) {
  if (n) n->SetPosition(n->position() + eng::Vec3(0.0f, up, 0.0f));
}
}  // namespace

eng::Node* UI_Manager::Canvas() const { return node()->child(0); }

void UI_Manager::AddToTally(int moneyCount) {
  // Summed in 64 bits and clamped, so the tally stops at the int limits instead of overflowing.
  const long long sum = static_cast<long long>(levelAllCoinNum) + moneyCount;
  levelAllCoinNum = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void UI_Manager::Init() {
  // Published before the balance is refreshed, so code that reaches the counter through the static
  // handle finds it from here on.
  CoinText = coinText;
  MCoin::GetCoin(0);
  FitLayout();
}

void UI_Manager::FitLayout() {
  const DeviceInfo::DeviceType type = DeviceInfo::CurrentDevice();
  using DT = DeviceInfo::DeviceType;
  if (type == DT::Normal) return;
  eng::RectTransform* pages = ShopPages::instance() ? ShopPages::instance()->node()->GetComponent<eng::RectTransform>()
                                                    : nullptr;
  // A tablet only has its shop pages put back to the anchor; the camera, scaler and caption
  // changes below are for narrow screens.
  if (type == DT::iPad) {
    if (pages) pages->SetAnchoredPosition({0.0f, 0.0f});
    return;
  }
  // AndroidNarrow, SuperNarrow and iPhoneX.
  if (eng::Node* canvas = Canvas())
    if (auto* scaler = canvas->GetComponent<eng::CanvasScaler>())
      scaler->screenMatchMode = eng::CanvasScaler::ScreenMatchMode::Expand;
  if (auto* hero = PlayerControl::RunnerPlayerMove::instance()) Lift(hero->endCamPoint.get(), kNarrowCameraLift);
  if (ToolsManager* tools = ToolsManager::Instance()) {
    // Moves the scene point itself, so the lift reaches the arena view only if ToolsManager::Start
    // has not yet copied the pose.
    Lift(tools->pvpCamTrans.get(), kNarrowCameraLift);
  } else {
    eng::Log::Warning("no tools manager at HUD start-up: the arena camera point keeps its height");
  }
  if (pages) pages->SetSizeDelta(pages->sizeDelta() + eng::Vec2(0.0f, kNarrowShopPagesGrow));
  if (eng::RectTransform* caption = levelTextPanel.get())
    caption->SetAnchoredPosition(caption->anchoredPosition() - eng::Vec2(0.0f, kNarrowLevelCaptionDrop));
  // The other two narrow classes are finished here; iPhoneX gets the shop changes on top of the
  // shared ones.
  if (type != DT::iPhoneX) return;
  if (auto* shop = SkinShop::instance())
    if (eng::Node* mod = shop->modTrans.get()) mod->SetLocalScale(eng::Vec3(kTallShopModelScale));
  if (pages) pages->SetAnchoredPosition(pages->anchoredPosition() + eng::Vec2(0.0f, kTallShopPagesRise));
}

void UI_Manager::GetCoin(eng::Node* insTrans, int moneyCount, bool isShow, bool isAddInAllCoinNum,
                         const std::string& reason, const std::string& _detail) {
  if (isAddInAllCoinNum) AddToTally(moneyCount);
  if (isShow) return;
  FlyFrom(insTrans, CreditLater(moneyCount, reason, _detail));
}

void UI_Manager::FlyFrom(eng::Node* insTrans, std::function<void()> landed) {
  eng::Node* canvas = Canvas();
  eng::Node* picture = nullptr;
  if (eng::Node* tpl = coinImg.get()) picture = world().Instantiate(tpl, canvas ? canvas : node());
  eng::Vec3 start = picture ? picture->position() : (canvas ? canvas->position() : node()->position());

  // World point -> screen point (the game camera) -> point on the canvas plane (the UI camera).
  ToolsManager* tools = ToolsManager::Instance();
  eng::Camera* gameCam = tools && tools->currentCam ? tools->currentCam.get() : eng::Camera::main(world());
  eng::Camera* uiCam = canvas && canvas->child(0) ? canvas->child(0)->GetComponent<eng::Camera>() : nullptr;
  eng::RectTransform* plane = picture ? picture->GetComponent<eng::RectTransform>() : nullptr;
  if (!plane && canvas) plane = canvas->GetComponent<eng::RectTransform>();
  if (insTrans && gameCam && plane) {
    const eng::Vec3 screen = gameCam->WorldToScreenPoint(insTrans->position());
    eng::Vec3 onCanvas;
    if (plane->ScreenPointToWorldPoint({screen.x, screen.y}, uiCam, &onCanvas)) {
      start = onCanvas;
      if (picture) picture->SetPosition(onCanvas);
    }
  }

  if (CoinTweenPanel* panel = coinTweenPanel.get())
    panel->ShowCoins(start, coinTarTrans.get(), 0, kCoinSpreadType, nullptr, kCoinFlightDuration);
  AfterFlight(std::move(landed));

  if (picture) {
    picture->SetActive(false);
    world().Destroy(picture, kCoinImgLifeSeconds);
  }
}

void UI_Manager::GetCoin(eng::RectTransform* rectTransform, int moneyCount, bool isShow, bool isAddInAllCoinNum,
                         const std::string& reason, const std::string& _detail) {
  if (isAddInAllCoinNum) AddToTally(moneyCount);
  if (isShow) return;
  FlyFrom(rectTransform, moneyCount, CreditLater(moneyCount, reason, _detail));
}

void UI_Manager::FlyFrom(eng::RectTransform* rectTransform, int moneyCount, std::function<void()> landed) {
  CoinTweenPanel* panel = coinTweenPanel.get();
  if (!panel) {
    // No coin-fly panel in this scene: the coins still land after the flight's time.
    eng::Log::Warning("no coin-fly panel on the HUD: coins are credited without flying");
    AfterFlight(std::move(landed));
    return;
  }
  const eng::Vec2 from = rectTransform ? rectTransform->anchoredPosition() : eng::Vec2(0.0f);
  panel->ShowCoins(from, coinTarTrans.get(), moneyCount, kCoinSpreadType, std::move(landed), kCoinFlightDuration);
}

void UI_Manager::CreditCoin(int moneyCount, const std::string& reason, const std::string& _detail) {
  MCoin::SetCoin(static_cast<int64_t>(MCoin::Coin()) + moneyCount);
  MCoin::ThinkingSetDate(moneyCount, reason, _detail);
}

void UI_Manager::GrantCoin(eng::Node* insTrans, int moneyCount, const std::string& reason,
                           const std::string& _detail) {
  CreditCoin(moneyCount, reason, _detail);
  FlyFrom(insTrans, ShowBalance);
}

void UI_Manager::GrantCoin(eng::RectTransform* rectTransform, int moneyCount, const std::string& reason,
                           const std::string& _detail) {
  CreditCoin(moneyCount, reason, _detail);
  FlyCoin(rectTransform, moneyCount);
}

void UI_Manager::FlyCoin(eng::RectTransform* rectTransform, int moneyCount) {
  FlyFrom(rectTransform, moneyCount, ShowBalance);
}
