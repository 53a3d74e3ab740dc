// The runner act's objects of the game scene: the run control with the road
// follower, the hero with its models, gun and mounts, the main camera's
// running pose behind the hero, and the board camera point.
#pragma once

#include "engine/scene/World.h"

namespace content {

// Hero's running camera pose behind and above it (local to the run control).
inline constexpr float kRunCamHeight = 6.0f;   // world units
inline constexpr float kRunCamBack = 7.5f;     // world units
inline constexpr float kRunCamPitch = 28.0f;   // degrees
inline constexpr float kLaneHalfWidth = 2.0f;  // world units, RunnerPlayerMove::widthLimit (runner.json)

void BuildRunnerObjects(eng::World& world);

}  // namespace content
