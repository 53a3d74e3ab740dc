// The developer test panel and the frame-rate overlay of the game scene.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content {

// Builds the panel under the HUD canvas (it hides itself unless "TestPlayer"
// reads 1) and, behind the same switch, the frame-rate overlay.
void BuildTestPanel(eng::World& world, eng::Node* canvas);

}  // namespace content
