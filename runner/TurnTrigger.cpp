#include "runner/TurnTrigger.h"

#include "foundation/PhysicsLayers.h"
#include "runner/RunnerPlayerMove.h"

void TurnTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.node()->layer() != kHeroLayer) return;
  PlayerControl::RunnerPlayerMove::instance()->ChangeCamera(left);
}
