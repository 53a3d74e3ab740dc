// Starts the game on a new world: the state of a fresh program start, the
// scenes and the templates, then the loading scene.
#pragma once

#include "engine/scene/World.h"

namespace content {

// Registers scenes and templates and opens the loading scene at once.
void Boot(eng::World& world);

}  // namespace content
