// TestCurvy: the run control of the runner act. For now only the road
// follower that moves the hero along the road, whose speed the developer
// panel sets.
#pragma once

#include "engine/Handle.h"
#include "engine/SplineFollower.h"
#include "foundation/Singleton.h"

class TestCurvy : public Singleton<TestCurvy> {
 public:
  // The road follower on the same object (scene).
  eng::Handle<eng::SplineFollower> ctl;
  // Runs finished so far, mirroring "startBattle" (placeholder until the run control lands).
  int battleNumber = 0;

  // Puts the road follower back to the road's start for a new run (nothing to move yet).
  void ReStart() { ++restartCount; }
  int restartCount = 0;  // runs restarted

  const char* TypeName() const override { return "TestCurvy"; }
};
