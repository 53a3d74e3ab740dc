#include "rewards/DinosaurReward.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "engine/motion/Tween.h"
#include "foundation/Extend.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "rewards/WinPanel.h"
#include "services/AdManager.h"

namespace {

// Appended, not "(" + text: GCC 12 raises a false -Wrestrict alarm on that form.
std::string CountText(int n, int of) {
  std::string t = "(";
  t += std::to_string(n);
  t += '/';
  t += std::to_string(of);
  t += ')';
  return t;
}

}  // namespace

void DinosaurReward::Awake() {
  MonoSingleton<DinosaurReward>::Awake();
  if (node()->childCount() > 0) {
    bg = node()->child(0);
    canvasGroup = node()->child(0)->GetComponent<eng::CanvasGroup>();
  }
  eng::Handle<DinosaurReward> self = this;
  if (eng::Button* b = AdButton.get()) b->onClick += [self] { if (self) self->AdButtonClick(); };
  if (eng::Button* b = normalButton.get()) b->onClick += [self] { if (self) self->Hide(0.0f); };
}

// Polled on each update, because a rewarded ad can become available or run out while the panel is
// open.
void DinosaurReward::Update() {
  if (eng::Button* b = AdButton.get()) {
    const AdManager* ads = AdManager::Instance();
    b->interactable = ads && ads->isRewardedAvailable();
  }
}

void DinosaurReward::Show(float timer) {
  ++showCount;
  ++opening_;
  closing_ = false;
  granted_ = false;
  Extend::SetActive(AdButton.get(), true);
  Extend::SetActive(normalButton.get(), false);
  DinosaurCtr* hub = DinosaurCtr::instance();
  targetDinosaurLevel = std::min(std::max(hub->DinosaurHighestLevel() + 1, kLowestOffer), hub->MaxFlyDinosaurLevel);
  if (KindPhoto* img = photo.get())
    if (const Dinosaur* tpl = hub->TemplateOf(targetDinosaurLevel, true)) img->SetPhoto(tpl->photo);
  adCount = 0;
  if (eng::Text* t = countText.get()) t->SetText(CountText(adCount, rewardCount));
  if (eng::Node* b = bg.get()) b->SetActive(true);
  eng::Handle<DinosaurReward> self = this;
  const int opening = opening_;
  if (ToolsManager* tools = ToolsManager::Instance())
    tools->DelayBySecond(kCloseButtonDelay, [self, opening] {
      if (self && self->opening_ == opening && !self->closing_ && !self->granted_)
        Extend::SetActive(self->normalButton.get(), true);
    });
  if (eng::CanvasGroup* g = canvasGroup.get()) {
    eng::tween::Kill(g);
    eng::Handle<eng::CanvasGroup> h = g;
    eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; }, 1.0f, timer)
        .SetTarget(g);
  }
}

void DinosaurReward::Hide(float timer) {
  // The close button and the granted offer's own close must not both advance.
  if (closing_) return;
  closing_ = true;
  eng::Handle<DinosaurReward> self = this;
  auto done = [self] {
    if (self)
      if (eng::Node* b = self->bg.get()) b->SetActive(false);
    // Outside the handle check on purpose: the level still moves on if the panel is gone by then.
    WinPanel::AdvanceToNextLevel();
  };
  eng::CanvasGroup* g = canvasGroup.get();
  if (!g) {
    if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(timer, done);
    else done();
    return;
  }
  eng::tween::Kill(g);
  eng::Handle<eng::CanvasGroup> h = g;
  eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; }, 0.0f, timer)
      .SetTarget(g)
      .OnComplete(done);
}

void DinosaurReward::AdButtonClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  eng::Handle<DinosaurReward> self = this;
  const int opening = opening_;
  ads->ShowReward(
      [self, opening] {
        // An ad that ends after the offer was closed or reopened adds nothing to the count.
        if (!self || self->opening_ != opening || self->closing_) return;
        self->AddAdCount();
      },
      "Ad_NewDino", "DinosaurRewardPanel");
}

void DinosaurReward::AddAdCount() {
  ++adCount;
  if (eng::Text* t = countText.get()) t->SetText(CountText(adCount, rewardCount));
  if (adCount < rewardCount) return;
  granted_ = true;
  Extend::SetActive(AdButton.get(), false);
  Extend::SetActive(normalButton.get(), false);
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) {
    eng::Prefs::SpendAndGrant([&] { buy->AddReward(targetDinosaurLevel, true); });
    KindPhoto* img = photo.get();
    buy->FlyToRewardButton(img ? img->node()->position() : eng::Vec3(0.0f), img ? img->photo() : std::string(),
                           std::function<void()>());
  }
  eng::Handle<DinosaurReward> self = this;
  const int opening = opening_;
  if (ToolsManager* tools = ToolsManager::Instance())
    tools->DelayBySecond(kGrantedHideDelay, [self, opening] {
      if (self && self->opening_ == opening) self->Hide(0.0f);
    });
}
