// The merge board as a test sees it: the camera put where the level's layout
// suggests for the board, and the screen point of a cell, for gestures on units.
#pragma once

#include <glm/glm.hpp>

namespace testkit {

// Poses the current camera over the current level's board; false when there is no level, layout or camera.
bool PoseCameraOverBoard();
// Screen point of board cell `i`, `lift` world units above its middle.
glm::vec2 CellPoint(int i, float lift = 0.0f);

}  // namespace testkit
