#include "runner/TestCurvy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/motion/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/High.h"
#include "merge/StartFight.h"
#include "merge/TrashCan.h"
#include "runner/ReStartPanel.h"
#include "runner/Rider.h"
#include "runner/RunnerAnalytics.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"
#include "services/GAInitializer.h"

using PlayerControl::RunnerPlayerMove;

namespace {
constexpr float kSoundInterval = 0.1f;  // seconds between two plays of the same sound
}

void TestCurvy::Awake() {
  Singleton<TestCurvy>::Awake();
  // The base Awake can leave this node destroyed; returning here keeps such an object from
  // subscribing to the road's end.
  if (node()->destroyed()) return;
  if (eng::Node* cam = world().FindNode("Main Camera")) mainCam = cam->GetComponent<eng::Camera>();
  ctl = node()->GetComponent<eng::SplineFollower>();
  if (eng::SplineFollower* f = ctl.get()) f->onEndReached.Subscribe([this] { Final(); }, this);
  Init();
}

void TestCurvy::Update() {
  // The last step may leave godTime slightly below zero, which is harmless because Die only tests
  // for a value above zero.
  if (godTime > 0.0f) godTime -= world().time().deltaTime;
}

// An empty list and a first handle that no longer resolves both give nullptr, so callers must test
// the result before passing it to SetSpline.
eng::Spline* TestCurvy::FirstLine() {
  eng::Spline* s = lines.empty() ? nullptr : lines.front().get();
  if (!s) eng::Log::Error("the level has no road spline: the hero stays where it is");
  return s;
}

void TestCurvy::SetFlag(const char* name, bool value) {
  if (eng::Animator* a = anm.get()) a->SetBool(name, value);
}

void TestCurvy::Init() {
  // Testing for an empty list here keeps FirstLine from logging an error while no roads are set; a
  // list whose first entry is dead is still logged.
  if (eng::SplineFollower* f = ctl.get(); f && !lines.empty()) {
    if (eng::Spline* s = FirstLine()) f->SetSpline(s);
  }
  battleNumber = eng::Prefs::GetInt(StartBattleKey, 0);
}

void TestCurvy::StartGame() {
  GameSettings::SetGameProcess(GameSettings::Running);
  if (eng::Prefs::GetInt(FirstTapKey, 0) == 0) {
    eng::Prefs::SetInt(FirstTapKey, 1);
    GAInitializer::NewDesignEvent(FirstTapKey);
  }
  GAInitializer::NewDesignEvent("RunnerLevelStart_" + std::to_string(LevelManager::instance()->Level()));
  DinosaurCtr::instance()->ResetThinkingNeedData();
  if (eng::SplineFollower* f = ctl.get()) {
    if (f->orientation != eng::SplineFollower::Orientation::FollowSpline)
      f->orientation = eng::SplineFollower::Orientation::FollowSpline;
    f->speed = kRunSpeed;
    f->Play();
  }
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  hero->ResetSteering();
  if (WeaponController* wc = hero->weaponController.get()) wc->startShoot = true;
  if (eng::Camera* cam = mainCam.get()) {
    eng::Node* c = cam->node();
    eng::tween::Kill(c);
    eng::tween::LocalRotate(c, hero->startCamRot, kCamToRunSeconds);
    eng::tween::LocalMove(c, hero->startCamPos, kCamToRunSeconds);
  }
  die = false;
  SetFlag("Die", false);
  SetFlag("Double", false);
  SetFlag("Walk", true);
  DinosaurCtr::instance()->CreateDinosaur();
  if (WeaponController* wc = hero->weaponController.get())
    if (Weapon* w = wc->weapon.get()) w->RefreshRateAndDamage();
}

void TestCurvy::Die() {
  // Further contacts after the first death change nothing, and neither do hits during the grace
  // time. As godTime starts at 1, the first second after loading is covered as well.
  if (die || godTime > 0.0f) return;
  GameSettings::SetGameProcess(GameSettings::Die);
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio("Fail", kSoundInterval, false);
  die = true;
  if (eng::SplineFollower* f = ctl.get()) f->Pause();
  SetFlag("Die", true);
  DinosaurCtr::instance()->StopAllFollow();
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  if (WeaponController* wc = hero->weaponController.get()) wc->startShoot = false;
  // The death clip is played only on a rider that is currently shown.
  if (Rider* r = hero->currentRider.get(); r && r->node()->activeSelf())
    if (eng::Animator* a = r->anim.get()) a->Play("Die");
  ReStartPanel::instance()->Show();
}

// Undoes Die step by step: the follower is moved back before it plays again, riders in
// goingRiderList are destroyed, and the current rider is shown again if it was hidden. With a step
// of 0.02, a death at relative position 0.50 resumes at 0.48. The grace time covers contact with
// the same obstacle just after the restart.
void TestCurvy::Resurrect() {
  if (eng::SplineFollower* f = ctl.get()) f->SetPosition(f->position() - kReviveStepBack);
  SetFlag("Die", false);
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  for (auto& h : hero->goingRiderList)
    if (eng::Node* n = h.get()) world().Destroy(n);
  // Drops the handles of the riders just destroyed, so the next revival starts with an empty list.
  hero->goingRiderList.clear();
  DinosaurCtr::instance()->ResetAllFollow();
  if (Rider* r = hero->currentRider.get()) {
    if (!r->node()->activeSelf()) hero->ShowRider();
    if (eng::Animator* a = r->anim.get()) a->Play("Walk");
  }
  if (WeaponController* wc = hero->weaponController.get()) wc->startShoot = true;
  die = false;
  GameSettings::SetGameProcess(GameSettings::Running);
  hero->CloseMove(false);
  if (eng::SplineFollower* f = ctl.get()) f->Play();
  godTime = kGodSeconds;
}

void TestCurvy::ReStart() {
  GameSettings::SetGameProcess(GameSettings::StartBefore);
  if (eng::SplineFollower* f = ctl.get()) {
    f->orientation = eng::SplineFollower::Orientation::FollowSpline;
    if (eng::Spline* s = FirstLine()) f->SetSpline(s);
    // Set after the spline, so the position refers to the first road. InitPlayerMove below then
    // pauses the follower, and the hero waits there for StartGame.
    f->SetPosition(0.0f);
  }
  SetFlag("Die", false);
  DinosaurCtr::instance()->ClealFollowList();
  InitPlayerMove();
  die = false;
  UI_Manager::OnCloseUI.Raise();
}

// Leaves the die flag and the game process to the caller; ReStart sets both itself.
void TestCurvy::InitPlayerMove() {
  SetFlag("Walk", false);
  SetFlag("Ride", false);
  SetFlag("NormalWalk", false);
  RunnerPlayerMove* hero = RunnerPlayerMove::instance();
  hero->HideAllRider();
  hero->Init();
  if (eng::SplineFollower* f = ctl.get()) f->Pause();
}

void TestCurvy::Final() {
  InitPlayerMove();
  DinosaurCtr* dc = DinosaurCtr::instance();
  if (dc->followList.empty()) dc->OpenMergePhase();
  RunnerPlayerMove::instance()->ChangeCamToBattlePart(kBoardFlightSeconds, kBoardFlightSeconds, kBoardFlightSeconds,
                                                      [] {
                                                        DinosaurCtr* d = DinosaurCtr::instance();
                                                        // An open board decided on the tip when it opened.
                                                        if (d->startSelect ? d->TipRulesApply() : d->CheckTipAllowed()) {
                                                          d->MergeTip();
                                                          High::instance()->DoFingerTip();
                                                        }
                                                      });
  ThinkingSetData();
}

void TestCurvy::ThinkingSetData() {
  runner_analytics::Upload("finish_run", Vorn::ThinkingDataManager::SetFinishRun("Success", "null"));
  if (Vorn::ThinkingDataManager* t = Vorn::ThinkingDataManager::Instance()) t->StartCountEventTime("finish_battle");
  // Raised and stored at once, so the count survives closing the game: a stored 4 becomes 5 when
  // this run reaches the end.
  ++battleNumber;
  eng::Prefs::SetInt(StartBattleKey, battleNumber);
}
