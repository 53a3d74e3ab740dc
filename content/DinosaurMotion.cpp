#include "content/DinosaurMotion.h"

#include <algorithm>
#include <cmath>

#include "content/TemplateData.h"

namespace content {

namespace {

using eng::kPi;


// 0 -> 1 up to the hit event, then back to 0 by the clip's end.
float Strike(float t, float hit) {
  // Without a usable hit time the peak moves to mid-clip, which also avoids dividing by zero
  // below. With hit 0.5, t 0.25 gives 0.71, t 0.5 gives 1 and t 0.75 gives 0.5.
  if (hit <= 0.0f) hit = 0.5f;
  if (t < hit) return std::sin(0.5f * kPi * t / hit);
  return std::max(0.0f, 1.0f - (t - hit) / std::max(1e-3f, 1.0f - hit));
}

}  // namespace

const std::vector<DinosaurMotion::StateLook>& DinosaurMotion::LooksOf(const eng::AnimatorController& c) {
  // A controller is shared and never changes once set: its states are read once.
  if (lookedAt_ == &c && looks_.size() == c.states.size()) return looks_;
  lookedAt_ = &c;
  looks_.clear();
  for (const eng::AnimatorState& st : c.states) {
    // The state found by the name it plays under (the first of that name).
    const eng::AnimatorState& named = c.states[static_cast<size_t>(c.StateIndex(st.name))];
    const std::string& name = named.name;
    StateLook l;
    // "CriticalAttack" must be tested before the search for "Attack", which it also contains; a
    // name like "Attack02" is left to that search.
    if (name == "Walk") l.look = Look::Walk;
    else if (name == "Idle") l.look = Look::Idle;
    else if (name == "CriticalAttack") l.look = Look::CriticalAttack;
    else if (name.find("Attack") != std::string::npos) l.look = Look::Attack;
    else if (name == "Roar") l.look = Look::Roar;
    else if (name == "Die") l.look = Look::Die;
    if (!named.clip.events.empty()) l.hitTime = named.clip.events.front().time;
    looks_.push_back(l);
  }
  return looks_;
}

void DinosaurMotion::Awake() {
  anim = node()->GetComponent<eng::Animator>();
  model = node()->Find(kDinosaurModelName);
  wings_.clear();
  if (eng::Node* m = model.get())
    for (auto& child : m->children())
      if (child->name().rfind(kWingPrefix, 0) == 0)
        wings_.push_back({eng::Handle<eng::Node>(child.get()), child->localPosition().x < 0.0f ? -1.0f : 1.0f});
}

void DinosaurMotion::BeatWings(Look look) {
  float beatsPerSecond = 2.2f;
  switch (look) {
    case Look::Walk: beatsPerSecond = 3.0f; break;
    case Look::Attack:
    case Look::Roar: beatsPerSecond = 4.0f; break;
    case Look::CriticalAttack: beatsPerSecond = 5.0f; break;
    case Look::Die: beatsPerSecond = 0.0f; break;
    default: break;
  }
  float angle = -40.0f;  // folded down
  if (beatsPerSecond > 0.0f) {
    beatPhase_ = std::fmod(beatPhase_ + 2.0f * kPi * beatsPerSecond * world().time().deltaTime, 2.0f * kPi);
    angle = kWingLift + kWingBeat * std::sin(beatPhase_);
  }
  for (const Wing& w : wings_)
    if (eng::Node* n = w.node.get()) n->SetLocalEulerAngles({0.0f, 0.0f, w.side * angle});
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
  Look look = Look::Still;
  if (const auto& c = a->controller(); c && a->currentStateIndex() >= 0) {
    const StateLook& l = LooksOf(*c)[static_cast<size_t>(a->currentStateIndex())];
    look = l.look;
    if (l.hitTime >= 0.0f && s.length > 0.0f) hit = l.hitTime / s.length;
  }

  eng::Vec3 offset{0.0f};
  eng::Vec3 euler{0.0f};
  switch (look) {
    case Look::Walk:
      offset.y = kBob * std::fabs(std::sin(2.0f * kPi * n));
      euler.z = 6.0f * std::sin(2.0f * kPi * n);
      break;
    case Look::Idle:
      offset.y = 0.02f * std::sin(2.0f * kPi * n);
      break;
    case Look::CriticalAttack: {
      const float k = Strike(n, hit);
      offset.z = kCriticalLunge * k;
      offset.y = kCriticalRise * std::sin(kPi * std::min(1.0f, n / std::max(hit, 1e-3f)));
      euler.x = -20.0f + 45.0f * k;
      break;
    }
    case Look::Attack: {
      const float k = Strike(n, hit);
      offset.z = kLunge * k;
      euler.x = 20.0f * k;
      break;
    }
    case Look::Roar: {
      const float k = std::sin(kPi * n);
      offset.y = 0.15f * k;
      euler.x = -30.0f * k;
      break;
    }
    case Look::Die:
      euler.z = 90.0f * std::min(1.0f, n * 1.5f);
      offset.y = -0.1f * std::min(1.0f, n * 1.5f);
      break;
    case Look::Still:
      break;
  }
  if (!wings_.empty()) BeatWings(look);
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
