// TestCurvy: the run control of the runner act. For now only the road
// follower that moves the hero along the road, whose speed the developer
// panel sets.
#pragma once

#include "engine/Animator.h"
#include "engine/Handle.h"
#include "engine/SplineFollower.h"
#include "foundation/Singleton.h"

class TestCurvy : public Singleton<TestCurvy> {
 public:
  // The road follower on the same object (scene).
  eng::Handle<eng::SplineFollower> ctl;
  // The hero's animator (scene).
  eng::Handle<eng::Animator> anm;
  // Runs finished so far, mirroring "startBattle" (placeholder until the run control lands).
  int battleNumber = 0;

  const char* TypeName() const override { return "TestCurvy"; }
};
