// The arena's match in the game scene: its scenery, cells, camera poses and
// riders, and on the HUD the cut-over overlay, the versus screen and the
// fight display.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

class Arena;

namespace content {

// Builds the arena's match around the home screen's arena button (`arena`) under the HUD canvas.
void BuildArenaMatchScene(eng::World& world, eng::Node* canvas, Arena* arena);

}  // namespace content
