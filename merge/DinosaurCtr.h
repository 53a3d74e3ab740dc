// DinosaurCtr: the hub of the merge board and the battle. For now only what
// the level change calls: the reset before a level is built, and the rise of
// the buy levels.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Handle.h"
#include "foundation/Singleton.h"
#include "merge/Dinosaur.h"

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

  // ---- Analytics (what the event properties read; placeholder until the board and battle land) ----
  // Enemy units of the current battle.
  std::vector<eng::Handle<Dinosaur>> allEnemies;
  // The player's units on the board, in order of creation.
  std::vector<eng::Handle<Dinosaur>> allSelfDinosaur;
  // One text per dinosaur collected since the run started ("Melee3").
  std::vector<std::string> allRunGetDinosaur;
  // Damage dealt by the enemy side and by the player's side since the run started.
  float allenemyDamage = 0.0f;
  float allSelfDamage = 0.0f;
  // Kinds bought since the run started ("Melee1Range1"), none before the first purchase.
  std::optional<std::string> idMonsterStr;
  // Purchases placed on a free cell since the run started.
  int buyNum = 0;
  // Coin balance at the start of the run.
  int allMoney = 0;
  // One text per unit, kind word and level ("Melee:3"); the single text "NULL" for no unit.
  static std::vector<std::string> GetNeedList(const std::vector<eng::Handle<Dinosaur>>& units);
  // The run's purchases: the bought kinds, their count, and the coins spent since the run started.
  std::tuple<std::optional<std::string>, int, int> GetThinkingNeedData() const;

  const char* TypeName() const override { return "DinosaurCtr"; }
};
