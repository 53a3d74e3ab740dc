/*
 * Takes the run from the hero's death to a retry or a revival. Show opens the panel and locks
 * steering; the retry button goes through an ad into Retry, which resets level, road and hero,
 * while the revive button resumes the same run after a video. Only the first child is switched on
 * and off, so this component's own node is left active while the panel is hidden.
 */
#include "runner/ReStartPanel.h"

#include <string>

#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "services/AdManager.h"
#include "services/GAInitializer.h"

using PlayerControl::RunnerPlayerMove;

namespace {

// The index counts from zero: a body with three children yields a button for 2 at most, and null
// for 3.
eng::Button* ButtonOfChild(eng::Node* body, size_t i) {
  if (!body || body->children().size() <= i) return nullptr;
  return body->children()[i]->GetComponent<eng::Button>();
}

}  // namespace

eng::Node* ReStartPanel::Body() const {
  return node()->children().empty() ? nullptr : node()->children().front().get();
}

bool ReStartPanel::isShowing() const {
  eng::Node* b = Body();
  return b && b->activeSelf();
}

void ReStartPanel::Awake() {
  Singleton<ReStartPanel>::Awake();
  // If registering the singleton left this node destroyed, no buttons are looked up or wired.
  if (node()->destroyed()) return;
  eng::Node* body = Body();
  btn = ButtonOfChild(body, 2);
  resBtn = ButtonOfChild(body, 3);
  eng::Handle<ReStartPanel> self(this);
  if (eng::Button* b = btn.get())
    b->onClick.Subscribe([self] {
      if (ReStartPanel* p = self.get()) p->OnClick();
    });
  if (eng::Button* b = resBtn.get())
    b->onClick.Subscribe([self] {
      if (ReStartPanel* p = self.get()) p->OnResClick();
    });
}

void ReStartPanel::Update() {
  if (eng::Button* b = resBtn.get()) b->interactable = AdManager::Instance() && AdManager::Instance()->isRewardedAvailable();
}

void ReStartPanel::Show() {
  if (eng::Node* w = waitStart.get(); w && w->activeSelf()) return;
  GAInitializer::NewDesignEvent("LevelRoadFail" + std::to_string(LevelManager::instance()->Level()));
  if (eng::Text* t = thislevel.get())
    if (eng::Text* l = level.get()) t->SetText(l->text());
  if (eng::Node* b = Body()) b->SetActive(true);
  // Besides locking steering, this clears isRide, so the body stops following the mount.
  RunnerPlayerMove::instance()->CloseMove(true);
}

void ReStartPanel::OnClick() {
  // The menu over the game is open: the panel underneath takes no press.
  if (GameSettings::instance()->isPause) return;
  eng::Handle<ReStartPanel> self(this);
  if (AdManager* ads = AdManager::Instance())
    ads->ShowInter([self] {
      if (ReStartPanel* p = self.get()) p->Retry();
    }, kRetryPlacement);
  else
    Retry();
  // Runs as soon as ShowInter returns, without waiting for the ad's callback.
  DinosaurCtr::instance()->ClealFollowList();
}

void ReStartPanel::Retry() {
  UI_Manager::levelAllCoinNum = 0;
  LevelManager::instance()->RestartLevel();
  // Hiding the body makes isShowing false, which is how a revive video that closes later is
  // ignored.
  if (eng::Node* b = Body()) b->SetActive(false);
  if (eng::Node* w = waitStart.get()) w->SetActive(true);
  TestCurvy::instance()->ReStart();
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  hero->ToMid();
  // Init puts the body back in its recorded pose and drops the mount choice, but the mount model
  // stays visible until HideAllRider. Steering is unlocked last, once the hero is reset.
  hero->Init();
  hero->HideAllRider();
  hero->CloseMove(false);
}

void ReStartPanel::OnResClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  eng::Handle<ReStartPanel> self(this);
  ads->ShowReward(
      [self] {
        ReStartPanel* p = self.get();
        TestCurvy* run = TestCurvy::instance();
        // A video closing after a retry (or a second close) revives nothing.
        if (!p || !run->die || !p->isShowing()) return;
        run->Resurrect();
        if (eng::Node* b = p->Body()) b->SetActive(false);
      },
      kReviveEvent, kRevivePlacement);
}
