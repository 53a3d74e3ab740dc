#include "foundation/PerLaunch.h"

#include "engine/scene/World.h"

bool PerLaunch::IsNewLaunch() {
  eng::World* w = eng::World::CurrentOrNull();
  eng::Life* now = w ? w->life() : nullptr;
  if (now && now == world_ && now->alive) return false;
  // Acquired before the release, because both can be the same Life when it is no longer alive.
  eng::Life::Acquire(now);
  eng::Life::Release(world_);
  world_ = now;
  return true;
}
