// Follow: a freed dinosaur walking behind the hero, and at the road's end on
// to the board. For now it keeps a place in the column behind the hero, stops
// and walks with the run, and at the road's end walks to the road's last point
// and leaves the follower list (landing on a cell comes with the board's followers).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

class Follow : public eng::Component {
 public:
  static constexpr float kSpeed = 6.0f;       // world units per second while catching up
  static constexpr float kFirstGap = 1.6f;    // world units behind the hero, first follower
  static constexpr float kGap = 0.9f;         // world units between followers
  static constexpr float kSideStep = 0.5f;    // world units left or right of the column

  int level = 0;           // dinosaur level it stands for
  bool isFollow = true;    // walking behind the hero (false: stopped, or walking to the board)

  // Subscribes to the road's end.
  void Start() override;
  // Keeps its place behind the hero.
  void Update() override;
  // Unsubscribes.
  void OnDestroy() override;
  // The road's end: walk to the road's last point, then leave the follower list.
  void OnStopFollow();

  const char* TypeName() const override { return "Follow"; }

 private:
  eng::Event<>::Id stopId_ = 0;
  bool subscribed_ = false;
  bool leaving_ = false;
};
