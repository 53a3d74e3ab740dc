// The merge and result panels of the game scene: the buy panel with the
// reward stash, the new-dinosaur panel with its 3D view, the first-merge tip
// (its finger and text; the spotlight is the HUD's), the result panel and the
// higher-level dinosaur offer. Laid out by content/data/ui/panels.json.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

class UI_Manager;

namespace content {

// Builds the panels on the HUD canvas, below the flying coins.
void BuildResultPanels(eng::World& world, eng::Node* canvas, UI_Manager* hud, eng::Node* startPanel);

}  // namespace content
