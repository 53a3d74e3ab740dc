// PerLaunch: lets state held in statics (read-once switches, throttles) start
// afresh with each launch of the game, as a real restart of the program would
// do, also when several launches run one after another in one process.
#pragma once

#include "engine/core/Handle.h"

class PerLaunch {
 public:
  PerLaunch() = default;
  PerLaunch(const PerLaunch&) = delete;
  PerLaunch& operator=(const PerLaunch&) = delete;
  ~PerLaunch() { eng::Life::Release(world_); }

  // True on the first question asked during a launch (a new current world), false after.
  bool IsNewLaunch();

 private:
  eng::Life* world_ = nullptr;  // the launch last seen; held, so its address is not reused
};
