#include "runner/LevelCurvy.h"

#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

void LevelCurvy::Awake() {
  if (lines.empty()) eng::Log::Error(eng::Str("level ", node()->name(), " has no road spline"));
  // The run control and the hero of the scene, when there are any (they may not have woken yet).
  if (auto* run = world().FindObjectOfType<TestCurvy>()) run->lines = lines;
  auto* hero = world().FindObjectOfType<PlayerControl::RunnerPlayerMove>();
  // The board lies beyond each level's own road end: the board camera point follows the level.
  if (eng::Node* p = hero ? hero->endCamPoint.get() : nullptr) {
    p->SetPosition(boardCamPosition);
    if (glm::length(boardCamLookAt - boardCamPosition) > 1e-4f) p->LookAt(boardCamLookAt);
  }
}
