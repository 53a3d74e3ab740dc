#include "foundation/CoinTweenPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "foundation/AudioManager.h"
#include "foundation/ToolsManager.h"

namespace {
constexpr float kCoinPictureSize = 60.0f;  // UI units
}

void CoinTweenPanel::BuildCoinPicture(eng::Node& root) {
  root.GetOrAddComponent<eng::RectTransform>()->SetSizeDelta({kCoinPictureSize, kCoinPictureSize});
  root.AddComponent<eng::Image>()->SetSprite("Coin");
  root.AddComponent<CoinTween>();
  // Hidden and not in flight is what isFree tests, so a new picture can be taken at once.
  root.SetActive(false);
}

void CoinTweenPanel::Awake() {
  tweenParentTrans = node()->Find("Coins");
  if (eng::Node* t = node()->Find("TempRect")) tempRect = t->GetOrAddComponent<eng::RectTransform>();
  bezierControlPoint = node()->Find("BezierControlPoint");
  coinTweens.clear();
  // The true argument takes in hidden pictures as well, which is the state idle coins rest in.
  for (CoinTween* c : node()->GetComponentsInChildren<CoinTween>(true)) coinTweens.emplace_back(c);
  // The root canvas's mode is preferred over that of a nested one; ControlPoint picks its spread
  // unit by it.
  if (eng::Canvas* canvas = node()->GetComponentInParent<eng::Canvas>())
    canvasRenderMode = canvas->rootCanvas() ? canvas->rootCanvas()->renderMode : canvas->renderMode;
  // Flights are stepped here rather than by each picture, so that they go on
  // while the panel is hidden: a credit waiting on a landing is never stranded.
  eng::Handle<CoinTweenPanel> self(this);
  // The handle lets the callback do nothing if the panel no longer exists when it runs.
  stepSystem_ = world().AddSystem(eng::World::Phase::Tweens, [self] {
    if (CoinTweenPanel* p = self.get()) p->StepFlights();
  });
}

void CoinTweenPanel::OnDestroy() {
  if (stepSystem_) world().RemoveSystem(stepSystem_);
  // Zero means no step system is registered.
  stepSystem_ = 0;
}

void CoinTweenPanel::StepFlights() {
  const float dt = world().time().deltaTime;
  // Index loop: a landing action may add pictures (a new flight).
  for (size_t i = 0; i < coinTweens.size(); ++i)
    if (CoinTween* c = coinTweens[i].get()) c->Step(dt);
}

// Returns exactly kCoinsPerFlight pictures: free ones first, then new ones. Taking a picture does
// not mark it as used; only Move does, so the caller must start them all before this is called
// again.
std::vector<CoinTween*> CoinTweenPanel::TakeCoins() {
  std::vector<CoinTween*> out;
  // A picture in flight is never free, even while the panel is hidden.
  for (auto& h : coinTweens) {
    if (static_cast<int>(out.size()) == kCoinsPerFlight) break;
    if (CoinTween* c = h.get(); c && c->isFree()) out.push_back(c);
  }
  eng::Node* parent = tweenParentTrans ? tweenParentTrans.get() : node();
  while (static_cast<int>(out.size()) < kCoinsPerFlight) {
    eng::Node* made = nullptr;
    if (eng::Node* tpl = coinTemplate.get()) {
      made = world().Instantiate(tpl, parent);
    } else {
      made = world().CreateNode("Coin", parent);
      BuildCoinPicture(*made);
    }
    CoinTween* c = made ? made->GetComponent<CoinTween>() : nullptr;
    // A template without a CoinTween cannot fly, so its copy is destroyed and a plain picture
    // takes its place, which keeps the list at full length and free of nulls.
    if (!c) {
      eng::Log::Error("the coin picture has no CoinTween; coins fly without pictures");
      if (made) world().Destroy(made);
      made = world().CreateNode("Coin", parent);
      BuildCoinPicture(*made);
      c = made->GetComponent<CoinTween>();
    }
    coinTweens.emplace_back(c);
    out.push_back(c);
  }
  return out;
}

eng::Vec3 CoinTweenPanel::ControlPoint(int type) {
  const eng::Vec3 base = bezierControlPoint ? bezierControlPoint->position() : node()->position();
  const float unit =
      canvasRenderMode == eng::Canvas::RenderMode::ScreenSpaceCamera ? kCameraCanvasUnit : kOtherCanvasUnit;
  // Whole numbers from the closed range [lo, hi].
  auto whole = [](int lo, int hi) { return static_cast<float>(eng::Random::Range(lo, hi + 1)); };
  float x = 0.0f, y = 0.0f;
  switch (type) {
    case 1: x = eng::Random::Range(-1.5f, 1.5f); y = whole(-2, -1); break;
    case 2: x = whole(-2, 3); y = whole(-3, -1); break;
    case 3: x = whole(-5, 6); y = whole(-3, 2); break;
    case 4: x = whole(-5, 6); y = whole(-3, -1); break;
    case 5: x = whole(-5, 7); y = whole(-8, -1); break;
    default: break;
  }
  // The offset is scaled by the canvas unit: type 2 spreads x by -2 to 3 units on a camera canvas,
  // and by -200 to 300 on others. Depth stays that of the base point.
  return {base.x + x * unit, base.y + y * unit, base.z};
}

void CoinTweenPanel::ShowCoins(eng::Vec3 startPos, eng::Node* targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
  std::vector<CoinTween*> coins = TakeCoins();
  // The first coin carries the remainder so that nothing is lost: 105 gives a share of 5 and a
  // first amount of 10, and 10 + 19 x 5 = 105.
  const int share = ShareOf(coinAmount);
  const int first = FirstCoinAmount(coinAmount);
  eng::Handle<CoinTweenPanel> self(this);
  for (int i = 0; i < kCoinsPerFlight; ++i) {
    std::function<void()> landed;
    // Coin 0 flies at speed factor 1 and coin 19 at 2.9, so coin 0 lands last and is the one to
    // run the caller's action, after its own share has been reported.
    if (i == 0) {
      landed = [self, first, onComplete] {
        if (CoinTweenPanel* p = self.get()) p->onReceivedCoin.Raise(first);
        if (onComplete) onComplete();
      };
    } else {
      landed = [self, share] {
        if (CoinTweenPanel* p = self.get()) p->onReceivedCoin.Raise(share);
      };
    }
    coins[static_cast<size_t>(i)]->Move(i, startPos, ControlPoint(type), targetTrans, CoinTween::kSpeedByIndex,
                                        std::move(landed), duration);
  }
  auto playSound = [] {
    if (AudioManager* a = AudioManager::Instance()) a->PlayAudio(kCoinSound, 0.1f, false);
  };
  if (ToolsManager* tools = ToolsManager::Instance()) {
    tools->DelayBySecond(duration * kSoundAtFlightFraction, playSound);
  } else {
    // Without a ToolsManager the world's scheduler delays the sound, bound to this node's life.
    world().scheduler().After(node()->life(), duration * kSoundAtFlightFraction, playSound);
  }
}

void CoinTweenPanel::ShowCoins(eng::Vec2 anchorPos, eng::Node* targetTrans, int coinAmount, int type,
                               std::function<void()> onComplete, float duration) {
  eng::Vec3 start = node()->position();
  // Placing the rectangle and reading back its node's position turns the canvas position into a
  // world point. Without the rectangle, coins leave from the panel's own position.
  if (eng::RectTransform* r = tempRect.get()) {
    r->SetAnchoredPosition(anchorPos);
    start = r->node()->position();
  }
  ShowCoins(start, targetTrans, coinAmount, type, std::move(onComplete), duration);
}
