// The arena's pieces of the game scene: the trophy table, the energy widget,
// the name and flag form, the ranking board with its entry, and the arena's
// back and match buttons, laid out by content/data/ui/arena.json.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content {

// Rows the ranking board shows.
inline constexpr int kRankBoardRows = 10;

// Builds the arena's scene pieces under the HUD's screen canvas; wires them to the Arena object.
void BuildArenaScene(eng::World& world, eng::Node* canvas);

}  // namespace content
