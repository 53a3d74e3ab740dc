// The runner's components on a level template: the road hand-over on the
// root and, on each runner object of "Track", the component its record asks
// for (cages, key boxes, slot machines, gates, turn and end triggers, turning
// decorations), set from that record.
#pragma once

#include "content/LevelData.h"
#include "engine/scene/Node.h"

namespace content {

void AttachRunnerComponents(const LevelData& level, eng::Node& root);

}  // namespace content
