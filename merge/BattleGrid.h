// BattleGrid: one cell of the merge board, on a child of the level's cell holder.
// For now only the cell's presence; its state and look come with the board.
#pragma once

#include "engine/Component.h"

class BattleGrid : public eng::Component {
 public:
  const char* TypeName() const override { return "BattleGrid"; }
};
