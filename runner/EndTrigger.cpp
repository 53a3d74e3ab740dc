#include "runner/EndTrigger.h"

#include <string>

#include "engine/motion/Tween.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/PhysicsLayers.h"
#include "merge/DinosaurCtr.h"
#include "merge/Follow.h"
#include "runner/Rider.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/WeaponController.h"
#include "services/GAInitializer.h"

void EndTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.node()->layer() != kHeroLayer) return;
  GameSettings::SetGameProcess(GameSettings::Merge);
  TestCurvy* run = TestCurvy::instance();
  if (eng::SplineFollower* f = run->ctl.get()) f->orientation = eng::SplineFollower::Orientation::None;
  GAInitializer::NewDesignEvent("LevelRunnerComplete" + std::to_string(LevelManager::instance()->Level()));
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  hero->CloseMove(true);
  eng::tween::LocalMove(hero->node(), eng::Vec3(0.0f), kToMidSeconds);
  if (WeaponController* wc = hero->weaponController.get()) wc->startShoot = false;
  if (eng::Animator* a = run->anm.get()) {
    a->SetBool("Walk", false);
    a->SetBool("Ride", false);
    a->SetBool("NormalWalk", true);
  }
  if (Rider* mount = hero->currentRider.get()) {
    // The mount steps off: a copy of it walks to the board with the followers.
    eng::Node* m = mount->node();
    eng::Node* copy = world().Instantiate(m, m->position(), m->rotation());
    if (copy) {
      copy->SetActive(true);
      if (Rider* r = copy->GetComponent<Rider>()) world().Destroy(r);
      DinosaurCtr::instance()->AddFollowDinosaur(copy, mount->level, true);
    }
    hero->HideAllRider();
  }
  DinosaurCtr* dc = DinosaurCtr::instance();
  for (auto& h : dc->followList)
    if (Follow* f = h.get()) f->node()->SetParent(nullptr, true);
  dc->OnStopFollow.Raise();
  hero->CamEndPreChange();
}
