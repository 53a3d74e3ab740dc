#include "runner/RunnerPlayerMove.h"

namespace PlayerControl {

void RunnerPlayerMove::ResetCamToGame1() {
  // The hero has no camera poses yet: nothing to move.
}

}  // namespace PlayerControl
