// Starts the game on a fresh world: registers scenes and templates and loads
// the first scene. Shared by the window and the headless run.
#pragma once

#include "engine/scene/World.h"

namespace app {

void BootGame(eng::World& world);

}  // namespace app
