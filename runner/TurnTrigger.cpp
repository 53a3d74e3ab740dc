/*
 * Passes the bend's direction to the hero's camera, ignoring colliders outside the hero's layer.
 */
#include "runner/TurnTrigger.h"

#include "content/TemplateData.h"
#include "runner/RunnerPlayerMove.h"

void TurnTrigger::OnTriggerEnter(eng::Collider& other) {
  if (other.node()->layer() != content::kHeroLayer) return;
  PlayerControl::RunnerPlayerMove::instance()->ChangeCamera(left);
}
