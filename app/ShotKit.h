// What the test-only window programs (the screenshot programs of
// app/shots.cmake, window_bench) share: the game's options after the
// program's own leading arguments, a world whose clock stands still at
// start-up, the boot to the game scene, and taps on what the screen shows.
// Not part of the game program.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/Engine.h"

namespace app::shot {

// The game's options after `skip` leading arguments; prints the error and the usage when they don't parse.
std::optional<Options> ParseAfter(int argc, char** argv, int skip);

// A world on the options' data folder, with a clock held at the moment of start-up and the options' seed (7 by default).
std::unique_ptr<eng::World> MakeWorld(const Options& o);

// Boots the game and steps until the game scene runs; false, with a message, when it doesn't come within 15 s.
bool BootToGame(eng::World& world);

// Where the board's cell i stands on the screen.
eng::Vec2 CellPoint(int i);

// Puts the main camera where the current level's board view has it.
void LookAtBoard();

// Presses and releases the pointer on the middle of the named UI object; false when there is none.
bool TapNode(eng::World& world, const std::string& name);

}  // namespace app::shot
