// LevelCurvy: on every level template; hands the template's road splines to
// the run control when the template wakes, and places the board camera point
// over this level's board.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/motion/Spline.h"

class LevelCurvy : public eng::Component {
 public:
  // The template's road splines; the first is the road.
  std::vector<eng::Handle<eng::Spline>> lines;
  // Where the camera looks at this level's board from, and what it looks at (world).
  eng::Vec3 boardCamPosition{0.0f};
  eng::Vec3 boardCamLookAt{0.0f, 0.0f, 1.0f};

  // Hands the roads to TestCurvy and the board pose to the hero's camera point.
  void Awake() override;

  const char* TypeName() const override { return "LevelCurvy"; }
};
