// Rider: one mount model under the hero's mount holder; entry n of the hero's
// mounts stands for dinosaur level n.
#pragma once

#include "engine/motion/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

class Rider : public eng::Component {
 public:
  // Where the default model sits.
  eng::Handle<eng::Node> ridePoint;
  // Where any other model sits.
  eng::Handle<eng::Node> skinRidePoint;
  // The mount's animator, taken from its own object.
  eng::Handle<eng::Animator> anim;
  // The dinosaur level this mount stands for.
  int level = 0;

  void Awake() override;
  const char* TypeName() const override { return "Rider"; }
};
