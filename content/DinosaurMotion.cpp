#include "content/DinosaurMotion.h"

#include <algorithm>
#include <cmath>

#include "content/TemplateData.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

// 0 -> 1 up to the hit event, then back to 0 by the clip's end.
float Strike(float t, float hit) {
  if (hit <= 0.0f) hit = 0.5f;
  if (t < hit) return std::sin(0.5f * kPi * t / hit);
  return std::max(0.0f, 1.0f - (t - hit) / std::max(1e-3f, 1.0f - hit));
}

}  // namespace

void DinosaurMotion::Awake() {
  anim = node()->GetComponent<eng::Animator>();
  model = node()->Find(kDinosaurModelName);
}

void DinosaurMotion::LateUpdate() {
  eng::Animator* a = anim.get();
  eng::Node* m = model.get();
  if (!a || !m) return;
  if (!based_) {
    basePos_ = m->localPosition();
    based_ = true;
  }
  const eng::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo();
  const float n = s.loop ? s.normalizedTime - std::floor(s.normalizedTime) : std::clamp(s.normalizedTime, 0.0f, 1.0f);
  float hit = 0.5f;
  if (const auto& c = a->controller()) {
    const int i = c->StateIndex(s.name);
    if (i >= 0 && !c->states[static_cast<size_t>(i)].clip.events.empty() && s.length > 0.0f)
      hit = c->states[static_cast<size_t>(i)].clip.events.front().time / s.length;
  }

  eng::Vec3 offset{0.0f};
  eng::Vec3 euler{0.0f};
  if (s.name == "Walk") {
    offset.y = kBob * std::fabs(std::sin(2.0f * kPi * n));
    euler.z = 6.0f * std::sin(2.0f * kPi * n);
  } else if (s.name == "Idle") {
    offset.y = 0.02f * std::sin(2.0f * kPi * n);
  } else if (s.name == "CriticalAttack") {
    const float k = Strike(n, hit);
    offset.z = kCriticalLunge * k;
    offset.y = kCriticalRise * std::sin(kPi * std::min(1.0f, n / std::max(hit, 1e-3f)));
    euler.x = -20.0f + 45.0f * k;
  } else if (s.name.find("Attack") != std::string::npos) {
    const float k = Strike(n, hit);
    offset.z = kLunge * k;
    euler.x = 20.0f * k;
  } else if (s.name == "Roar") {
    const float k = std::sin(kPi * n);
    offset.y = 0.15f * k;
    euler.x = -30.0f * k;
  } else if (s.name == "Die") {
    euler.z = 90.0f * std::min(1.0f, n * 1.5f);
    offset.y = -0.1f * std::min(1.0f, n * 1.5f);
  }
  // Written only when it changes: every transform write makes physics refresh its poses.
  const eng::Vec3 pos = basePos_ + offset;
  if (pos != lastPos_ || euler != lastEuler_) {
    m->SetLocalPosition(pos);
    m->SetLocalEulerAngles(euler);
    lastPos_ = pos;
    lastEuler_ = euler;
  }
}

}  // namespace content
