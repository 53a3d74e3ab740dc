// DinosaurCtr: the hub of the merge board and the battle. For now only what
// the level change calls: the reset before a level is built, and the rise of
// the buy levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Node.h"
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

  // Battle
  static constexpr float kBattleCloseDelay = 0.5f;   // seconds of game time from the decision to the close
  static constexpr float kResultDelay = 2.0f;        // seconds of game time from the close to the result
  static constexpr const char* FirstFightKey = "FirstFight";  // store key: 1 once the first fight started
  int _enemyCount = 0;                              // behind enemyCount()
  int _selfCount = 0;                               // behind selfCount()
  std::vector<eng::Handle<Dinosaur>> allEnemies;    // the enemy units of this battle
  std::vector<eng::Handle<Dinosaur>> allSelfDinosaur;  // the player's units on the board
  bool startSelect = false;                         // the merge phase: dragging allowed
  bool startFighting = false;                       // units act
  bool battleOver = false;                          // the battle is decided
  static inline int BattleFailedCount = 0;          // campaign losses in a row (memory only)
  eng::Handle<eng::Node> attackEffect;              // template of the melee hit effect (scene)
  std::string redLifeBar = "RedLifeBar";            // sprite of an enemy's life bar (scene)
  float allenemyDamage = 0.0f;                      // damage dealt by the enemy side since the run started
  float allSelfDamage = 0.0f;                       // damage dealt by the player's side since the run started
  int MaxDinosaurLevel = 0;                         // highest ground level (scene value)
  int MaxFlyDinosaurLevel = 0;                      // highest flying level (scene value)

  // Living count of the enemy side; setting it to 0 wins the battle.
  int enemyCount() const { return _enemyCount; }
  void SetEnemyCount(int value);
  // Living count of the player's side; setting it to 0 loses the battle.
  int selfCount() const { return _selfCount; }
  void SetSelfCount(int value);
  // Takes the campaign enemies from the level's enemy holder.
  void AddEnemies();
  // Decides the battle; only the first decision of a battle stands.
  void BattleOver(bool isWin);
  // Closes the battle: the survivors roar, the result follows 2 s later.
  void BattleOverOther(bool isWin);
  // The result panel of a win (called by name after the close).
  void ShowWinePanle();
  // The wheel after an arena win (called by name after the close).
  void ShowSpin();
  // Shows the life bars of every enemy, then of every own unit.
  void ShowAllLifeBar();
  // The nearest living unit with the tag, or none.
  static Dinosaur* FindNearlyEnemy(eng::Node* obj, std::string_view tag);
  // Collects the player's units standing on the board cells into allSelfDinosaur.
  void RefreshDinosaursDict();
  // Writes the roster from the board (nothing to write until the roster is stored).
  void SaveData();
  // Forgets the battle (a level change): flags, lists, counts and the pending hand-over.
  void ResetBattle();
  bool Call(std::string_view method) override;

  const char* TypeName() const override { return "DinosaurCtr"; }
};
