// DinosaurCtr: the hub of the merge board and the battle. For now only what
// the level change calls: the reset before a level is built, and the rise of
// the buy levels.
#pragma once

#include "foundation/Singleton.h"

class DinosaurCtr : public Singleton<DinosaurCtr> {
 public:
  // Store keys of the buy levels.
  static constexpr const char* buyLevelString = "BuyLevel";
  static constexpr const char* flyBuyLevelString = "FlyBuyLevel";
  static constexpr int kMaxBuyLevel = 15;     // highest ground buy level
  static constexpr int kMaxFlyBuyLevel = 12;  // highest flying buy level

  // Clears the board and battle state before a level is built.
  void Init();
  // Raises the levels of the dinosaurs offered for coins by one (up to their caps).
  void AddBuyLevel();

  const char* TypeName() const override { return "DinosaurCtr"; }
};
