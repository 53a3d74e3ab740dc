// Harness: a headless game run for tests and tools.
//
// Owns a data folder that outlives the worlds made on it, so a test can play
// a launch, quit, and launch again on the same save (Relaunch), or run a
// launch in a child process and kill it mid-run (RunInChild).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/World.h"

namespace eng {

class Harness {
 public:
  // Makes a temporary data folder (removed at the end) and a first world on it.
  // `setup` runs on each new world before anything else (register scenes, ...).
  explicit Harness(std::function<void(World&)> setup = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  World& world() { return *world_; }
  const std::string& dataFolder() const { return folder_; }
  // Ends the current world as a quit does (flushes the store) and starts a new
  // one on the same data folder, as the next launch of the game.
  World& Relaunch();
  // Ends the current world without a quit: unflushed writes are lost.
  World& RelaunchAfterCrash();
  // Runs fn in a forked child on the same data folder (with a fresh world);
  // returns the raw wait status. fn may raise(SIGKILL) to end mid-run.
  int RunInChild(const std::function<void(World&)>& fn);

 private:
  std::unique_ptr<World> Make();
  std::function<void(World&)> setup_;
  std::string folder_;
  std::unique_ptr<World> world_;
};

}  // namespace eng
