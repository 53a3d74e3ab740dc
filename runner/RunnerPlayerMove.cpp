#include "runner/RunnerPlayerMove.h"

namespace PlayerControl {

void RunnerPlayerMove::ResetCamToGame1() {
  // The hero has no camera poses yet: nothing to move.
}

void RunnerPlayerMove::ChangeMod(PlayerMods* mod, bool isPlayEffect) {
  (void)isPlayEffect;  // no change effect yet
  if (!mod) return;
  if (PlayerMods* old = currentMod.get(); old && old != mod) old->Init();
  currentMod = mod;
  mod->Show();
}

}  // namespace PlayerControl
