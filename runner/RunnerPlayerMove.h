// PlayerControl::RunnerPlayerMove: the hero of the runner act. For now only
// the camera reset of a level change and the camera pose over the merge
// board, which the HUD lifts on narrow screens.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "runner/PlayerMods.h"

namespace PlayerControl {

class RunnerPlayerMove : public Singleton<RunnerPlayerMove> {
 public:
  // The camera pose over the merge board (scene data).
  eng::Handle<eng::Node> endCamPoint;
  // The hero model in use, whose id the analytics report (placeholder until the hero lands).
  eng::Handle<PlayerMods> currentMod;

  // Puts the camera back to its running pose for a new level.
  void ResetCamToGame1();

  const char* TypeName() const override { return "PlayerControl.RunnerPlayerMove"; }
};

}  // namespace PlayerControl
