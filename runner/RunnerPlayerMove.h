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
  // Puts the hero back in the middle of the road (nothing to move yet).
  void ToMid() {}
  // Readies the hero for a new run (nothing to ready yet).
  void Init() {}
  // Hides every mount (none yet).
  void HideAllRider() {}
  // Locks (true) or frees the steering.
  void CloseMove(bool isClose) { moveClosed = isClose; }
  bool moveClosed = false;  // the steering is locked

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
