#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "runner/Arrow.h"

#include <cmath>

void Arrow::Update() {
  time_ += world().time().deltaTime;
  const float t = time_;
  node()->SetLocalEulerAngles({0.0f, std::fmod(t / 0.02f, 360.0f), 0.0f});
  const float r = std::fmod(t, 2.0f * moveSpeed);
  eng::Vec3 p = node()->localPosition();
  p.y = r <= moveSpeed ? 0.5f + moveRange * r : 0.5f + 4.0f * moveRange - moveRange * r;
  node()->SetLocalPosition(p);
}
