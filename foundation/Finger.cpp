#include "foundation/Finger.h"

#include "engine/motion/Tween.h"
#include "engine/scene/World.h"

void Finger::Start() { node()->SetActive(false); }

void Finger::Update() {
  const eng::Input& in = world().input();
  const glm::vec2 p = in.pointerPosition();
  node()->SetPosition({p.x, p.y, node()->position().z});
  if (in.pointerDown())
    eng::tween::PunchScale(node(), eng::Vec3(kPunch), kPunchDuration, kPunchVibrato, kPunchElasticity);
}
