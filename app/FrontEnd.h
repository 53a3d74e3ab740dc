// FrontEnd: the desktop window. An SDL2 window with an OpenGL 3.3 core
// context; each frame it feeds mouse, touch and keys to the engine's input,
// steps the world, draws it and presents. Focus loss pauses the game (the
// store flushes); closing the window quits cleanly.
#pragma once

#include <functional>
#include <string>

#include "app/Gl.h"
#include "app/Options.h"
#include "engine/scene/World.h"

namespace app {

// Whether a window can be opened here (a display, and not only SDL's
// invisible drivers unless SDL_VIDEODRIVER asks for one); false with the
// message for the user in *why. Creates nothing; run it before the data folder
// is made. Leaves SDL's video started for RunWindow.
bool DisplayAvailable(std::string* why);

// One frame's times in milliseconds: busy is the whole frame without the wait
// for the next one (game step, drawing, present).
struct FrameTime {
  double busy = 0.0, game = 0.0, draw = 0.0, present = 0.0;
  GpuCounts gpu;  // what the frame's drawing sent
};

// A test program's hand on the loop (the window benchmark): it steps the
// world itself, one World::Step a frame, in place of the real clock, and
// hears each frame's times. The loop then runs as fast as it can (no vsync,
// no pacing).
struct WindowDriver {
  std::function<bool()> step;                        // this frame's game step; false ends the loop
  std::function<void(const FrameTime&)> frameDone;   // after the present (may be empty)
  // With a screenshot asked for: whether this frame is the one (in place of --after's seconds).
  std::function<bool()> shootNow;
};

// A test program's look at the screenshot's frame: called on the frame the
// screenshot is written from; what it returns ("" when all is well) is printed
// and makes the run fail (exit code 1).
using ShotCheck = std::function<std::string()>;

// Runs the window until it is closed. Returns the process exit code; 2 when
// no display or no OpenGL 3.3 could be had.
int RunWindow(eng::World& world, const Options& options, const WindowDriver* bench = nullptr,
              const ShotCheck& checkShot = {});

}  // namespace app
