// SimpleDriver: a plain player for the kill test's session, through the
// pointer only. It looks at the screen (which buttons show) and taps: the
// start tap on the home screen, the revival (or the retry) after a death, the
// fight button on the board, and the buttons that close the result panels,
// the new-dinosaur panel, the offer and the lucky boxes. It never steers.
#pragma once

#include <glm/vec2.hpp>

#include "engine/World.h"

namespace relaunch {

class SimpleDriver {
 public:
  explicit SimpleDriver(eng::World& world) : world_(world) {}
  // Feeds this frame's input; call once before every World::Step.
  void Step();

 private:
  // Presses on the middle of the first showing object of that name; false when none shows.
  bool TapNamed(const char* name);
  void Press(glm::vec2 p);

  eng::World& world_;
  bool held_ = false;    // pressed last frame: release now
  glm::vec2 at_{0.0f};   // where the pointer is pressed
  long frame_ = 0;       // frames seen
};

}  // namespace relaunch
