#include "rewards/LuckyBoxManager.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "foundation/Extend.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/StringContainer.h"
#include "foundation/TestGame.h"
#include "foundation/ToolsManager.h"
#include "rewards/DinosaurReward.h"
#include "rewards/GroupFade.h"
#include "rewards/LuckyBox.h"
#include "rewards/ShopPages.h"
#include "rewards/Skin.h"
#include "rewards/WinPanel.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

using eng::Prefs;

namespace {

bool DeveloperPanelEnabled() {
  return Prefs::HasKey(TestGame::kTestPlayerKey) && Prefs::GetInt(TestGame::kTestPlayerKey, 0) == 1;
}

}  // namespace

void LuckyBoxManager::Awake() {
  Singleton<LuckyBoxManager>::Awake();
  if (node()->destroyed()) return;
  group = node()->GetComponent<eng::CanvasGroup>();
  eng::Handle<LuckyBoxManager> self(this);
  if (eng::Button* b = AdButton.get())
    b->onClick.Subscribe([self] {
      if (LuckyBoxManager* m = self.get()) m->AddKeyToMax();
    });
  for (eng::Button* b : {normalButton.get(), continueButton.get()})
    if (b)
      b->onClick.Subscribe([self] {
        if (LuckyBoxManager* m = self.get()) m->Hide();
      });
  if (eng::Text* t = keyText.get())
    if (eng::Node* p = t->node()->parent()) keyGroup = p->GetComponent<eng::CanvasGroup>();
  const int stored = Prefs::GetInt(keysCountString, 0);
  // A negative stored count becomes 0 and one above kMaxKeys becomes kMaxKeys. The corrected value
  // is not written back until the keys next change.
  keysCount = std::clamp(stored, 0, kMaxKeys);
  if (keysCount != stored)
    eng::Log::Warning(eng::Str("stored \"", keysCountString, "\" = ", stored, " is outside 0..", kMaxKeys,
                               "; using ", keysCount));
}

void LuckyBoxManager::Start() {
  if (eng::Text* t = keyText.get()) t->SetText(std::to_string(keysCount));
  UpdateKeyShow();
  if (eng::CanvasGroup* g = keyGroup.get()) g->alpha = 0.0f;
}

void LuckyBoxManager::Update() {
  if (isOpen)
    if (eng::Button* b = AdButton.get()) {
      AdManager* ads = AdManager::Instance();
      b->interactable = ads && ads->isRewardedAvailable();
    }
  if (showPending_ && !GameSettings::instance()->isPause) {
    showPending_ = false;
    Show();
  }
  // Testers fill the keys with C; in memory only, the slots are not refreshed.
  if (world().input().keyDown("c") && DeveloperPanelEnabled()) keysCount = kMaxKeys;
}

void LuckyBoxManager::Show() {
  if (GameSettings::instance()->isPause) {
    // The result panel has handed over and has no way back: open once the pause ends.
    showPending_ = true;
    return;
  }
  // A second call while open must not pick another best reward or close eggs already opened.
  if (isOpen) return;
  GAInitializer::NewDesignEvent("OpenLuckyBox");
  if (Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance())
    td->UploadEvent(Vorn::StringContainer::SpecialEvent, Vorn::StringContainer::SpecialEventId, "LuckyBox");
  isOpen = true;
  // The group takes input from the start of the fade-in, and Hide releases it after the fade-out,
  // so taps don't reach what lies beneath in between.
  if (eng::CanvasGroup* g = group.get()) g->blocksRaycasts = true;
  HideAllButton();
  for (auto& box : allLuckyBoxes)
    if (LuckyBox* b = box.get()) b->Init();
  rewards::FadeGroup(group.get(), 1.0f, kScreenFadeSeconds);
  Skin* best = RandomBestReward();
  // Fixed before any egg is tapped: the last egg grants this same skin, so the picture shown and
  // the reward agree.
  bestReward = best;
  if (best && best->skin) {
    if (eng::Image* photo = bestRewardPhoto.get()) {
      photo->SetSprite(best->skin->photo);
      Extend::SetActive(photo->node(), true);
    }
    Extend::SetActive(moneyRewardPhoto.get(), false);
  } else {
    if (eng::Image* photo = bestRewardPhoto.get()) Extend::SetActive(photo->node(), false);
    Extend::SetActive(moneyRewardPhoto.get(), true);
  }
  // Refresh, unlike Init, clears isOpen, so GetLeftBoxCount starts from the full set again.
  for (auto& box : allLuckyBoxes)
    if (LuckyBox* b = box.get()) b->Refresh();
}

void LuckyBoxManager::Hide() {
  // The buttons stay on screen during the fade: a second tap must not advance twice.
  if (!isOpen) return;
  isOpen = false;
  HideAllButton();
  eng::Handle<eng::CanvasGroup> g(group.get());
  eng::Tween fade = rewards::FadeGroup(group.get(), 0.0f, kScreenFadeSeconds);
  auto after = [g] {
    if (eng::CanvasGroup* c = g.get()) c->blocksRaycasts = false;
    if (ToolsManager* tools = ToolsManager::Instance())
      tools->DelayBySecond(kNextStepDelaySeconds, &LuckyBoxManager::NextStep);
    else
      NextStep();
  };
  // FadeGroup returns an empty tween when there is no group; the next step must then run directly,
  // or the game would stay on this screen.
  if (fade)
    fade.OnComplete(after);
  else
    after();
}

// Uses no instance, so the delayed call works even if this manager is gone by then. The offer path
// returns early because the offer advances the level itself when it closes.
void LuckyBoxManager::NextStep() {
  LevelManager* levels = LevelManager::instance();
  if (!levels) return;
  if (levels->isHigherLevelRewardReady) {
    levels->isHigherLevelRewardReady = false;
    if (DinosaurReward* offer = DinosaurReward::Instance()) {
      offer->Show(kDinosaurOfferFade);
      return;
    }
    eng::Log::Error("the dinosaur offer is due but the scene has none; advancing the level instead");
  }
  levels->AddLevelText();
  levels->NextLevel();
  if (WinPanel* win = WinPanel::instance()) Extend::SetActive(win->waitStart.get(), true);
  TestCurvy::instance()->ReStart();
  PlayerControl::RunnerPlayerMove* hero = PlayerControl::RunnerPlayerMove::instance();
  hero->ToMid();
  hero->Init();
  hero->HideAllRider();
  hero->CloseMove(false);
}

void LuckyBoxManager::StoreKeys() {
  Prefs::SetInt(keysCountString, keysCount);
  Prefs::Save();
}

// Negative counts add nothing and the total stops at kMaxKeys, so with one key missing an award of
// 2 raises the count by 1. Callers report the change after this returns, so that the report
// carries the new total.
void LuckyBoxManager::AddKey(int count) {
  keysCount = std::min(keysCount + std::max(count, 0), kMaxKeys);
  UpdateKeyShow();
  if (eng::Text* t = keyText.get()) t->SetText(std::to_string(keysCount));
  StoreKeys();
}

bool LuckyBoxManager::UseKey(int count) {
  if (keysCount < count) {
    NeedKeyTip();
    return false;
  }
  keysCount -= count;
  // Sent after the subtraction because the report includes the remaining count.
  ThinkingSetData(-count);
  if (keysCount <= 0) {
    keysCount = 0;
    eng::Handle<LuckyBoxManager> self(this);
    if (ToolsManager* tools = ToolsManager::Instance())
      tools->DelayBySecond(kButtonsDelaySeconds, [self] {
        LuckyBoxManager* m = self.get();
        if (!m || !m->isOpen) return;
        // Counted when the delay ends, not when the key is spent: the calling egg sets its isOpen
        // after UseKey returns, so an earlier count would still include it. With no egg left, both
        // buttons stay hidden.
        const bool eggsLeft = m->GetLeftBoxCount() > 0;
        Extend::SetActive(m->AdButton.get(), eggsLeft);
        Extend::SetActive(m->normalButton.get(), eggsLeft);
      });
  }
  UpdateKeyShow();
  if (eng::Text* t = keyText.get()) t->SetText(std::to_string(keysCount));
  StoreKeys();
  return true;
}

void LuckyBoxManager::NeedKeyTip() {
  for (auto& slot : keys) {
    eng::Image* img = slot.get();
    if (!img) continue;
    img->node()->SetActive(true);
    img->SetAlpha(0.0f);
    // A blink started by an earlier tap is replaced, whichever target it was bound to.
    eng::tween::Kill(img->node());
    eng::tween::Kill(img);
    eng::Handle<eng::Image> h(img);
    // Two yoyo loops take alpha from 0 to 1 and back to 0. The completion then restores full alpha
    // and deactivates the slot, the state UpdateKeyShow expects of an empty one.
    eng::tween::To(img, [h] { return h ? h->color().a : 0.0f; },
                   [h](float a) {
                     if (eng::Image* i = h.get()) i->SetAlpha(a);
                   },
                   1.0f, kKeyTipSeconds)
        .SetTarget(img)
        .SetLoops(2, eng::LoopType::Yoyo)
        .OnComplete([h] {
          if (eng::Image* i = h.get()) {
            i->SetAlpha(1.0f);
            i->node()->SetActive(false);
          }
        });
  }
}

void LuckyBoxManager::AddKeyToMax() {
  GAInitializer::NewDesignEvent("Ad_AddKey");
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  eng::Handle<LuckyBoxManager> self(this);
  ads->ShowReward(
      [self] {
        LuckyBoxManager* m = self.get();
        if (!m) return;
        // Worked out when the ad has finished, not when it was requested, so a key gained in
        // between is not counted twice.
        const int missing = kMaxKeys - m->keysCount;
        if (missing > 0) {
          m->AddKey(missing);
          m->ThinkingSetData(missing);
        }
        Extend::SetActive(m->AdButton.get(), false);
        Extend::SetActive(m->normalButton.get(), false);
      },
      "Ad_AddKey", "lockBoxManager");
}

void LuckyBoxManager::ShowKeyCount() { rewards::FadeGroup(keyGroup.get(), 1.0f, kShowKeyCountSeconds); }

void LuckyBoxManager::HideKeyCount() { rewards::FadeGroup(keyGroup.get(), 0.0f, kHideKeyCountSeconds); }

// Sends a copy of the key icon from a world position to the key counter. The key is added on
// landing, so the count, the stored value and the report change then and not when the flight
// starts.
void LuckyBoxManager::Fly(eng::Vec3 pos) {
  eng::Node* prefab = keyPrefab.get();
  eng::Node* parent = node()->parent();
  eng::RectTransform* landing = keyImgTrans.get();
  if (!prefab || !parent || !landing) {
    // No icon to fly: the key still counts.
    AddKey(1);
    ThinkingSetData(1);
    return;
  }
  eng::Node* copy = world().Instantiate(prefab, parent);
  copy->SetActive(true);
  if (auto* rt = copy->GetComponent<eng::RectTransform>())
    if (ToolsManager* tools = ToolsManager::Instance())
      rt->SetAnchoredPosition(tools->WorldToUgui(pos, parent->GetComponent<eng::RectTransform>(), nullptr));
  eng::Handle<LuckyBoxManager> self(this);
  eng::Handle<eng::Node> icon(copy);
  eng::tween::Move(copy, landing->node()->position(), kKeyFlySeconds).OnComplete([self, icon] {
    if (LuckyBoxManager* m = self.get()) {
      m->AddKey(1);
      m->ThinkingSetData(1);
    }
    // The icon is destroyed through its own world, so it is removed even if the manager has gone
    // first.
    if (eng::Node* n = icon.get()) n->world()->Destroy(n);
    if (LuckyBoxManager* m = self.get()) m->HideKeyCount();
  });
}

// With closed eggs and keys left no button shows, so the player goes on tapping eggs; with closed
// eggs and no keys the choice is an ad or leaving.
void LuckyBoxManager::ShowAllButton() {
  const int left = GetLeftBoxCount();
  if (left == 0) {
    // Every egg is open: the continue button is the way out, whatever keys are left.
    Extend::SetActive(AdButton.get(), false);
    Extend::SetActive(normalButton.get(), false);
    Extend::SetActive(continueButton.get(), true);
  } else if (keysCount > 0) {
    HideAllButton();
  } else {
    Extend::SetActive(AdButton.get(), true);
    Extend::SetActive(normalButton.get(), true);
  }
}

void LuckyBoxManager::HideAllButton() {
  Extend::SetActive(AdButton.get(), false);
  Extend::SetActive(normalButton.get(), false);
  Extend::SetActive(continueButton.get(), false);
}

int LuckyBoxManager::GetLeftBoxCount() const {
  int n = 0;
  for (auto& box : allLuckyBoxes)
    if (LuckyBox* b = box.get(); b && !b->isOpen) ++n;
  return n;
}

Skin* LuckyBoxManager::RandomBestReward() {
  ShopPages* shop = ShopPages::instance();
  if (!shop) return nullptr;
  // Page 1 is tried first, and page 0 when page 1 has no skin left to win. If neither has one, the
  // nullptr makes the last egg pay coins.
  for (int page : {1, 0}) {
    if (page >= static_cast<int>(shop->allPages.size())) continue;
    Page* p = shop->allPages[static_cast<size_t>(page)].get();
    if (!p) continue;
    std::vector<Skin*> candidates;
    for (auto& s : p->allSkins)
      if (Skin* skin = s.get(); skin && skin->skin && !skin->skin->isGet) candidates.push_back(skin);
    if (!candidates.empty())
      return candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  return nullptr;
}

void LuckyBoxManager::UpdateKeyShow() {
  for (auto& slot : keys)
    if (eng::Image* img = slot.get()) img->node()->SetActive(false);
  for (int i = 0; i < keysCount && i < static_cast<int>(keys.size()); ++i)
    if (eng::Image* img = keys[static_cast<size_t>(i)].get()) {
      // A blink still running would deactivate the slot when it ends, so it is stopped before the
      // slot is shown as filled.
      eng::tween::Kill(img);
      img->SetAlpha(1.0f);
      img->node()->SetActive(true);
    }
}

// A positive n is reported as a gain, anything else as a cost. keysCount goes into the report, so
// it has to be updated before the call.
void LuckyBoxManager::ThinkingSetData(int n, const std::string& _detail) {
  (void)_detail;
  Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance();
  if (!td) return;
  using TD = Vorn::ThinkingDataManager;
  const std::string detail = "_detail/Level:" + std::to_string(LevelManager::instance()->Level());
  td->UploadEvent(n > 0 ? "resource_get" : "resource_cost",
                  TD::ResourceChange("GetAxe", detail, TD::SetResourceInfo("1003", "Axe", 1, keysCount)));
}
