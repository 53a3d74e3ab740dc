// PlayerControl::RunnerPlayerMove: the hero of the runner act. For now only
// the camera reset of a level change and the camera pose over the merge
// board, which the HUD lifts on narrow screens.
#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"
#include "runner/PlayerMods.h"

namespace PlayerControl {

class RunnerPlayerMove : public Singleton<RunnerPlayerMove> {
 public:
  // The camera pose over the merge board (scene data).
  eng::Handle<eng::Node> endCamPoint;
  // Puts the camera back to its running pose for a new level.
  void ResetCamToGame1();

  // Every hero model (scene data).
  std::vector<eng::Handle<PlayerMods>> allMods;
  // The model of the default skin (scene data).
  eng::Handle<PlayerMods> defaultMod;
  // The model in use.
  eng::Handle<PlayerMods> currentMod;
  // The camera that shows the hero in the skin shop (scene data).
  eng::Handle<eng::Camera> playerUICam;
  // Switches the hero model: the current one is hidden, the new one shown.
  void ChangeMod(PlayerMods* mod, bool isPlayEffect);

  const char* TypeName() const override { return "PlayerControl.RunnerPlayerMove"; }
};

}  // namespace PlayerControl
