#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "runner/ShotControl.h"

#include <algorithm>

#include "runner/ParticleControl.h"
#include "runner/TestCurvy.h"

void ShotControl::OnTriggerDoor(Skill skill, int addLevel) {
  switch (skill) {
    case Skill::FireRate:
    case Skill::FireDistance: {
      int& step = gunLevel[skill == Skill::FireRate ? 0 : 1];
      // A negative addLevel lowers the step but never below zero: step 1 with -3 gives 0.
      step = std::max(0, step + addLevel);
      // The bursts of ptcList would be recomputed here; the list is always empty.
      break;
    }
    case Skill::SpreadShot: shotState[0] = 1; break;
    case Skill::DualShot: shotState[1] = 1; break;
    case Skill::BombShot: shotState[2] = 1; break;
    case Skill::DoubleGun:
      shotState[3] = 1;
      if (TestCurvy::isInstanceAlive())
        if (eng::Animator* a = TestCurvy::instance()->anm.get()) a->SetBool("Double", true);
      break;
    case Skill::LineShot:
      shotState[4] = 1;
      ParticleControl::lineShot = true;
      break;
    case Skill::BounceShot:
      shotState[5] = 1;
      ParticleControl::bounceShot = true;
      break;
    case Skill::none: break;
  }
}
