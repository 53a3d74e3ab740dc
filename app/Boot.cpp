#include "app/Boot.h"

namespace app {

void BootGame(eng::World& world) {
  world.time().targetFrameRate = 60;
}

}  // namespace app
