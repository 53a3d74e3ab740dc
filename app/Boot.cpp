/*
 * Sets the target frame rate before the content starts up.
 */
#include "app/Boot.h"

#include "content/Boot.h"

namespace app {

void BootGame(eng::World& world) {
  world.time().targetFrameRate = 60;
  content::Boot(world);
}

}  // namespace app
