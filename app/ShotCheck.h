// The test-only screenshot programs' run of the window with the screen check:
// with DINO_SCREEN_CHECK=1 in the environment (the render tests set it),
// testkit's ScreenCheck looks at the frame the screenshot is taken from, and
// a finding is printed and fails the run. Without it the window runs as is
// (the gallery script takes its pictures that way).
#pragma once

#include "app/Options.h"
#include "engine/scene/World.h"

namespace app::shot {

// RunWindow, with the screen check on the screenshot's frame when the environment asks for it.
int RunWindowChecked(eng::World& world, const Options& options);

}  // namespace app::shot
