// The game's two scenes, built by functions: the loading scene (build index 0)
// with the analytics starters and the loading panel, and the game scene
// (build index 1) with the managers, the HUD and the settings menu.
#pragma once

#include "engine/scene/World.h"

namespace content {

inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

// Wake order in the scenes: the localisation table loads first; the tools
// manager registers before the bootstrap wakes, and the bootstrap (which
// spawns the level) wakes before the run control, which takes the level's
// road; the sound manager wakes last, when every button of the scene and of
// the spawned level exists, so each of them clicks. Everything else keeps 0.
inline constexpr int kLocalizationManagerWakeOrder = -30;
inline constexpr int kToolsManagerWakeOrder = -20;
inline constexpr int kMainControlWakeOrder = -10;
inline constexpr int kAudioManagerWakeOrder = 10;

// Builds the loading scene's objects into the world.
void BuildLoadingScene(eng::World& world);
// Builds the game scene's objects into the world.
void BuildGameScene(eng::World& world);
// Registers both scenes by build index and the scenes' wake orders.
void RegisterScenes(eng::World& world);

}  // namespace content
