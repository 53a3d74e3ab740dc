// The unit component of a dinosaur template, filled from its kind's record.
#pragma once

#include "content/DinosaurKinds.h"
#include "engine/scene/Node.h"

namespace content {

// Adds the Dinosaur component to a built template root (after its children exist).
void AddDinosaurUnit(const DinosaurKind& kind, const std::string& fireBallTemplate, eng::Node& root);

}  // namespace content
