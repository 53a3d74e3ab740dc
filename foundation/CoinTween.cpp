#include "foundation/CoinTween.h"

#include <algorithm>

#include "engine/Ease.h"
#include "engine/Tween.h"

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
  eng::tween::Kill(node());
  if (eng::Image* img = image.get()) eng::tween::Kill(img);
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
  eng::tween::Scale(node(), kLandScale, kLandFadeDuration).SetEase(eng::Ease::Linear);
  eng::Handle<eng::Node> self(node());
  if (eng::Image* img = image.get()) {
    eng::tween::Fade([img] { return img->color(); }, [img](eng::Vec4 c) { img->SetColor(c); }, 0.0f,
                     kLandFadeDuration)
        .SetTarget(img)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self] {
          if (eng::Node* n = self.get()) n->SetActive(false);
        });
  } else {
    node()->SetActive(false);
  }
}
