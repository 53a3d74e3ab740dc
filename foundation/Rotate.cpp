#include "foundation/Rotate.h"

#include "engine/motion/Tween.h"
#include "engine/scene/World.h"

eng::Vec3 Rotate::ScalingLimit(ScaleType type, eng::Vec3 s) {
  switch (type) {
    case ScaleType::X: return {s.x, 1.0f, 1.0f};
    case ScaleType::Y: return {1.0f, s.y, 1.0f};
    case ScaleType::Z: return {1.0f, 1.0f, s.z};
    case ScaleType::XY: return {s.x, s.y, 1.0f};
    case ScaleType::XZ: return {s.x, 1.0f, s.z};
    case ScaleType::YZ: return {1.0f, s.y, s.z};
    case ScaleType::XYZ: return s;
  }
  return {1.0f, 1.0f, 1.0f};
}

void Rotate::Start() {
  // Taken before the pulse starts, since the pulse changes this very scale.
  startScale = node()->localScale();
  switch (roteType) {
    case RoteType::X: roteAxis = {1.0f, 0.0f, 0.0f}; break;
    case RoteType::Y: roteAxis = {0.0f, 1.0f, 0.0f}; break;
    case RoteType::Z: roteAxis = {0.0f, 0.0f, 1.0f}; break;
  }
  // A start scale of (2, 3, 4) with type XZ gives (2, 1, 4).
  scalingLimitVec = ScalingLimit(scaleType, startScale);
  if (isScalingTransform)
    eng::tween::Scale(node(), scalingLimitVec * scalePower, scaleOneceTime).SetLoops(-1, eng::LoopType::Yoyo);
  if (isRotate && isYoyo)
    eng::tween::Rotate(node(), node()->eulerAngles() + roteAxis * rotatePower, rotateSpeed)
        .SetSpeedBased()
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void Rotate::Update() {
  // Scaled by frame time: 90 degrees per second over 0.02 seconds turns 1.8 degrees.
  if (isRotate) node()->Rotate(roteAxis, rotateSpeed * world().time().deltaTime, eng::Space::Self);
}
