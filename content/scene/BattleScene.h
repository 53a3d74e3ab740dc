// The game scene's battle objects: the fight button on the board, the result
// panel, and the battle's scene values on DinosaurCtr (the hit effect, the
// enemies' life-bar sprite, the highest levels of the two kinds).
#pragma once

namespace eng {
class Node;
class World;
}  // namespace eng

namespace content {

// Adds them under the HUD canvas; DinosaurCtr must already be in the scene.
void BuildBattleObjects(eng::World& world, eng::Node* canvas);

}  // namespace content
