// The game scene's reward panels: the run's key counter, the lucky-box screen
// with its eggs, and the lucky wheel (opened by the home screen's wheel button),
// laid out from content/data/ui/rewards.json.
#pragma once

#include "engine/scene/World.h"

namespace content {

// Builds the panels under the HUD canvas; the home screen's "WheelButton"
// (with its "RedPoint") and "StartPanel" must exist under it already.
void BuildLuckyPanels(eng::World& world, eng::Node* canvas);

}  // namespace content
