// Follow: a freed dinosaur that follows the hero in its formation slot and, at
// the road's end, walks to the road's last point and then onto the board (or
// into the reward stash when the board is full). The formation and the
// landing itself are the hub's (DinosaurCtrFollow.cpp).
#pragma once

#include "engine/motion/Animator.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class Follow : public eng::Component {
 public:
  static constexpr float kScaleSeconds = 1.0f;      // seconds to grow to the board unit's size
  static constexpr float kWalkBaseSeconds = 2.5f;   // seconds of the first pair's walk to the road's end
  static constexpr float kWalkPairSeconds = 1.0f;   // extra seconds per pair further back

  int level = 0;                  // the dinosaur's level (followers are ground dinosaurs)
  int index = 0;                  // its formation slot, from 0; 0 for the mount stepping off
  eng::Handle<eng::Animator> anim;  // the model's animator, taken when the component starts

  // Takes the animator and listens for the road's end.
  void Start() override;
  // Stops listening; its walks end with it.
  void OnDestroy() override;
  // The walk to the road's end; at its end the hub lands it on the board.
  void EndMove();
  // True once the walk to the road's end has begun (a second call does nothing).
  bool walking() const { return walking_; }

  const char* TypeName() const override { return "Follow"; }

 private:
  eng::Event<>::Id stopId_ = 0;
  bool subscribed_ = false;
  bool walking_ = false;
};
