// The merge board's pieces of the game scene: the hub's scene values (the
// highest levels, the merge effect) and the trash can on the HUD canvas.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content {

// Resource path of the merge effect template.
inline constexpr const char* kMergeEffectPath = "Effects/MergeEffect";

// Builds the board's scene pieces; `canvas` is the HUD's screen canvas.
void BuildBoardScene(eng::World& world, eng::Node* canvas);

}  // namespace content
