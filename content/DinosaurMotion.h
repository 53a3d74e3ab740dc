// DinosaurMotion: moves a unit's model by what its animator plays, so the
// clips show: a bob while idle and walking, a lunge that peaks at the clip's
// hit event (bigger for the critical strike), rearing up for the roar and
// falling on the side for the death. Only the "Model" child moves; the unit
// itself stays where the battle puts it. Wings (the model's children named
// "Wing...") beat about their shoulders, faster in a fight, and fold in death.
#pragma once

#include <vector>

#include "engine/motion/Animator.h"
#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace content {

class DinosaurMotion : public eng::Component {
 public:
  static constexpr float kLunge = 0.35f;         // local units forward at a normal blow
  static constexpr float kCriticalLunge = 0.7f;  // local units forward at a critical blow
  static constexpr float kCriticalRise = 0.35f;  // local units up before a critical blow
  static constexpr float kBob = 0.08f;           // local units of the walk's bob
  static constexpr float kWingBeat = 30.0f;      // degrees either side of the wing's rest
  static constexpr float kWingLift = 5.0f;      // degrees the wings rest above level

  eng::Handle<eng::Animator> anim;  // the unit's animator
  eng::Handle<eng::Node> model;     // the moved child

  void Awake() override;
  void LateUpdate() override;
  const char* TypeName() const override { return "DinosaurMotion"; }

 private:
  // How each of the controller's states moves the model, found from its name once.
  enum class Look { Still, Walk, Idle, CriticalAttack, Attack, Roar, Die };
  struct StateLook {
    Look look = Look::Still;
    float hitTime = -1.0f;  // seconds into the clip of its first event; -1: none
  };
  void BeatWings(Look look);
  const std::vector<StateLook>& LooksOf(const eng::AnimatorController& c);
  const eng::AnimatorController* lookedAt_ = nullptr;
  std::vector<StateLook> looks_;

  struct Wing {
    eng::Handle<eng::Node> node;
    float side = 1.0f;  // +1 right of the body, -1 left: which way is up
  };
  std::vector<Wing> wings_;
  float beatPhase_ = 0.0f;  // radians

  eng::Vec3 basePos_{0.0f};
  eng::Vec3 lastPos_{-1e9f};    // the pose last written
  eng::Vec3 lastEuler_{-1e9f};
  bool based_ = false;
};

}  // namespace content
