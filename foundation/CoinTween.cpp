#include "foundation/CoinTween.h"

#include <algorithm>

#include "foundation/PimTweenColorDriver.h"
#include "foundation/PimTweenExtension.h"
#include "foundation/PimTweenScaleDriver.h"

namespace {
// Stops a landing tween of the driver without running its completion.
void Halt(PimTweenDriverBase* driver) {
  if (!driver) return;
  driver->ClearCompleteAction();
  driver->tweenDuration = 0.0f;
}
}  // namespace

void CoinTween::Awake() { image = node()->GetComponent<eng::Image>(); }

void CoinTween::OnEnable() {
  if (eng::Image* img = image.get()) img->SetAlpha(1.0f);
}

void CoinTween::Move(int index_, eng::Vec3 startPos_, eng::Vec3 midPos_, eng::Node* targetTrans_,
                     float accelerate_, std::function<void()> onComplete_, float tweenDuration_) {
  index = index_;
  startPos = startPos_;
  midPos = midPos_;
  targetTrans = targetTrans_;
  accelerate = accelerate_;
  onComplete = std::move(onComplete_);
  tweenDuration = tweenDuration_;
  // A picture reused while its last landing still faded takes the new flight cleanly.
  Halt(node()->GetComponent<PimTweenScaleDriver>());
  Halt(node()->GetComponent<PimTweenColorDriver>());
  node()->SetActive(true);
  node()->SetLocalScale(eng::Vec3(1.0f));
  node()->SetPosition(startPos);
  tweenTimer = 0.0f;
  inFlight_ = true;
}

bool CoinTween::isFree() const { return !inFlight_ && !node()->activeSelf(); }

void CoinTween::Step(float dt) {
  if (!inFlight_) return;
  // A flight of no length lands on its first step.
  const float t = tweenDuration > 0.0f ? tweenTimer / tweenDuration : 1.0f;
  const eng::Vec3 target = targetTrans ? targetTrans->position() : startPos;
  const float u = 1.0f - t;
  node()->SetPosition(u * u * startPos + 2.0f * t * u * midPos + t * t * target);
  const float f = accelerate == kSpeedByIndex ? 1.0f + kSpeedStepPerIndex * static_cast<float>(index) : accelerate;
  tweenTimer = std::clamp(tweenTimer + dt * f, 0.0f, std::max(tweenDuration, 0.0f));
  if (tweenTimer >= tweenDuration) Land();
}

void CoinTween::Land() {
  inFlight_ = false;
  // The action may start a new flight on this very picture; take it first.
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done();
  if (inFlight_) return;
  // Grows and fades on the in-house drivers (linear, game time); hidden, and so free, once faded.
  PimTweenExtension::PimTweenDoScale(node(), eng::Vec3(kLandScale), kLandFadeDuration);
  eng::Handle<eng::Node> self(node());
  if (eng::Image* img = image.get()) {
    PimTweenExtension::PimTweenDoFade(img, 0.0f, kLandFadeDuration)->OnComplete([self] {
      if (eng::Node* n = self.get()) n->SetActive(false);
    });
  } else {
    node()->SetActive(false);
  }
}
