// The road's own objects of the game scene: the followers' formation points
// behind the hero, the start panel's upgrade buttons and the death panel.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content {

// Formation points: world units behind the hero and to each side.
inline constexpr float kFollowBack = 1.8f;
inline constexpr float kFollowSide = 0.7f;

// Builds them; canvas is the HUD canvas holding the start panel.
void BuildRoadObjects(eng::World& world, eng::Node* canvas);

}  // namespace content
