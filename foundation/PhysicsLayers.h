// The physics layers the runner, the board and the content agree on: the
// content puts the hero, the road's obstacles and the board's cells on them,
// and the triggers and rays of the runner and the board test them.
#pragma once

#include <cstdint>

inline constexpr int kHeroLayer = 8;      // the hero's trigger: end, turn and door triggers test it
inline constexpr int kObstacleLayer = 9;  // cages, key boxes and slot machines: the bullets' ray and the hero's contact
inline constexpr int kCellLayer = 10;     // the board's cells: the drag ray

// The ray mask of one layer.
constexpr uint32_t LayerMask(int layer) { return 1u << layer; }
