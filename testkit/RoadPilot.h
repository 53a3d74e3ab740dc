// The road's steering for tests, benchmarks and screenshot programs: the
// pilot that looks at the road, and a fixed script for level 1.
//
// RoadPilot: the player's thumb on the road. Every frame of a run it looks at
// the road objects ahead of the hero (as a person watches the screen), picks
// a spot across the lane that runs through good gates and into cages and slot
// machines the gun can still break, and clear of every obstacle (and of any
// cage that is still whole close ahead), then holds the finger down and
// swipes towards that spot.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/TemplateData.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "testkit/Touch.h"


namespace testkit {

class RoadPilot {
 public:
  explicit RoadPilot(eng::World& world) : world_(world), touch_(world) {}

  // Feeds this frame's finger input for the run (call before the frame runs, only while running).
  void Frame();
  // Lifts the finger (the run ended or a panel came up); the swipe is let die away first when asked.
  void Release();
  // True while the finger is on the screen.
  bool down() const { return down_; }
  // Where across the lane the pilot last aimed (world units from the middle).
  float target() const { return target_; }

 private:
  // A road object as the pilot sees it.
  struct Seen {
    float ahead;   // world units ahead of the hero
    float across;  // lane offset of its middle
    float half;    // half its width across the road
  };
  // Reads the level's road objects once per level.
  void Scan();
  // True when the gun can still break the cage or slot machine `ahead` units away before the hero must dodge it.
  bool CanBreak(const eng::Node* n, float ahead) const;
  // The best lane offset for what lies ahead.
  float Choose(float x, float limit);

  // The world steered in.
  eng::World& world_;
  Touch touch_;  // the finger: each frame's event is fed as soon as it is chosen
  eng::Handle<eng::Node> level_;                          // the level the list belongs to
  std::vector<eng::Handle<content::LevelObjectData>> objects_;  // its road objects
  bool down_ = false;    // finger on the screen
  glm::vec2 finger_{0.0f};  // its position
  float target_ = 0.0f;  // lane offset aimed at
};

// Level 1 past its obstacles by a fixed script, for a run already started:
// straight through the first cage (the gun breaks it), a swipe right of the
// second cage, then one left of the slot machine, each swipe from `finger`.
// Steps the world until the last swipe has let go; false when the hero did not
// reach a swipe's mark within 30 seconds.
bool SteerPastLevelOne(eng::World& world, glm::vec2 finger = {270.0f, 420.0f});

}  // namespace testkit
