// Builds a level template ("BLevel/BLevel7") from its level file: the board
// ("floor"), the road splines, the runner objects with their colliders,
// triggers and data, and enough scenery to see the level. The layout of the
// result is written down in content/TemplateData.h.
#pragma once

#include "content/LevelData.h"

namespace eng {
class Node;
}

namespace content {

// Builds `level` into `root` (an empty template root).
void BuildLevelTemplate(const LevelData& level, eng::Node& root);

// Registers "BLevel/BLevel1" .. "BLevel/BLevel53"; each reads its file from
// ContentDir() when first loaded (a file that cannot be read logs an error
// and leaves an empty template).
void RegisterLevelLayoutTemplates();

}  // namespace content
