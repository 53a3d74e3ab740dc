// The game scene's service objects: the rewarded-video facade bound to the ad
// mediation, the social network's start and the review prompt.
#pragma once

#include "engine/scene/World.h"

namespace content {

// Adds the service objects to the game scene being built.
void BuildGameServices(eng::World& world);

}  // namespace content
