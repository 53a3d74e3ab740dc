// MonkeyScreen: the screen check (testkit/ScreenCheck.h) on the monkey's game.
// Called after every frame, it looks at each new phase and panel once it has
// settled. The seed picks the screen, 540x960, 1080x2400 or 1536x2048 (set on
// the first frame, as a window resized once): seeds 1, 2, 3 take 1080x2400,
// 1536x2048, 540x960; DINO_SCREEN_SURVEY=1 prints every finding and plays on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/World.h"

// The failures of a screen looked at after this frame ("" when none).
std::string MonkeyScreen(eng::World& world, uint64_t seed);
