// DinosaurCtr: the hub of the merge board and the battle. Owns the roster
// (how many dinosaurs of each kind and level the player owns, stored in the
// preferences store), the units on the board and in the battle, the phase
// flags other parts poll, the followers of the runner act and a few per-run
// analytics counters. The board's drag input runs here every frame while
// the merge phase is open (`startSelect`).
//
// Split by concern: DinosaurCtr.cpp (start, frame, level change),
// DinosaurCtrRoster.cpp (the roster and its stored form), DinosaurCtrBoard.cpp
// (rebuild, drag, merge, swap, delete), DinosaurCtrBuy.cpp (gifts, purchases,
// buy levels), DinosaurCtrFollow.cpp (the runner's followers and their landing
// on the board), DinosaurCtrBattle.cpp (the living counts, the enemies, the
// battle's end), DinosaurCtrArena.cpp (the arena's army) and DinosaurCtrTip.cpp
// (the first-merge tip).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "foundation/Singleton.h"
#include "merge/BattleGrid.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurDict.h"

class BuyDinosaur;
class Follow;
class GetNew;

class DinosaurCtr : public Singleton<DinosaurCtr> {
 public:
  // Store keys of the buy levels.
  static constexpr const char* buyLevelStringKey = "BuyLevel";
  static constexpr const char* flyBuyLevelStringKey = "FlyBuyLevel";
  static constexpr int kMaxBuyLevel = 15;     // highest ground buy level
  static constexpr int kMaxFlyBuyLevel = 12;  // highest flying buy level
  // Store keys of the counts of each kind on their own (the level-list keys of
  // the two kinds can be the same text; these never are).
  static constexpr const char* kGroundCountsKey = "dinosaursDictCounts";
  static constexpr const char* kFlyCountsKey = "flyDinosaursDictCounts";
  // Other stored values of the board.
  static constexpr const char* kHighestLevelKey = "DinosaurHighestLevel";
  static constexpr const char* kMergeMaxLevelKey = "MergeMaxLevel";        // + level: reached by merging
  static constexpr const char* kFlyMergeMaxLevelKey = "FlyMergeMaxLevel";  // + level, flying
  static constexpr const char* kFirstMergeKey = "firstMerge";
  static constexpr const char* kFirstTipKey = "FirstTip";
  static constexpr const char* kGridTipTag = "GridTip";  // the first-merge tip's cells
  static constexpr const char* kMergeSound = "Merge";
  // Drag and placement.
  static constexpr float kDragHeight = 1.5f;          // world units: a lifted unit's height
  static constexpr float kArenaDragHeight = 1000.5f;  // world units, on the arena's board
  static constexpr float kArenaScale = 0.8f;          // units stand smaller in the arena
  static constexpr float kScaleInSeconds = 0.5f;      // seconds of game time a new unit grows
  static constexpr float kSettleSeconds = 0.2f;       // seconds of game time a dropped unit settles
  static constexpr float kGetNewDelay = 0.5f;         // seconds of game time before the new-dinosaur panel
  static constexpr float kBuyPanelHideSeconds = 0.1f; // seconds of game time

  int MaxDinosaurLevel = 0;                    // highest ground level (scene)
  int MaxFlyDinosaurLevel = 0;                 // highest flying level (scene)
  DinosaurDict dinosaursDict;                  // ground roster: level to count
  DinosaurDict flyDinosaursDict;               // flying roster: level to count
  eng::Handle<Dinosaur> selectDinosaur;        // the unit the player drags, or none
  std::vector<eng::Handle<Dinosaur>> allEnemies;      // enemy units of the current battle
  std::vector<eng::Handle<Dinosaur>> allSelfDinosaur; // the player's units on the board, in order of creation
  std::vector<std::string> allRunGetDinosaur;  // analytics: one text per AddDinosaur since the run started
  int _enemyCount = 0;                         // living enemies
  float allenemyDamage = 0.0f;                 // damage dealt by enemy units since the run started
  float allSelfDamage = 0.0f;                  // damage dealt by the player's units since the run started
  eng::Handle<GetNew> GetNewPanel;             // the new-dinosaur panel (scene)
  int _selfCount = 0;                          // living own units
  bool startSelect = false;                    // the merge phase is open: drags, purchases, stash and trash can work
  bool tipPhase = false;                       // the merge phase opened under the first-merge tip
  bool startFighting = false;                  // the battle is running
  std::vector<eng::Handle<Follow>> followList; // the hero's followers in order of joining
  std::vector<eng::Handle<eng::Node>> followPointList;  // formation points; the scene gives the first two
  eng::Event<> OnStopFollow;                   // the end of the road
  std::vector<int> airLevel;                   // follower levels that float 1 unit up
  std::string redLifeBar;                      // life-bar sprite of a unit made an enemy (scene)
  eng::Handle<eng::Node> mergeEffect;          // effect template spawned where a merge happens (scene)
  eng::Handle<eng::Node> attackEffect;         // melee hit effect template (scene)
  int BattleFailedCount = 0;                   // campaign losses in a row; memory only
  int BuyLevel = 0;                            // level of a bought ground dinosaur; stored
  std::string buyLevelString = buyLevelStringKey;        // its key
  int FlyBuyLevel = 0;                         // level of a bought flying dinosaur; stored
  std::string flyBuyLevelString = flyBuyLevelStringKey;  // its key
  eng::Handle<::BuyDinosaur> buyDinosaur;      // the buy panel and reward stash (scene)
  int mergeCount = 0;                          // drops onto an occupied cell this merge phase
  std::string DinosaurString = "Dinosaur";     // resource prefix of ground templates
  std::string FlyDinosaurString = "FlyDinosaur";  // resource prefix of flying templates
  std::string thinkingDinosaurString = "Melee";   // analytics word of the ground kind
  std::string thinkingFlyDinosaurString = "Range";  // analytics word of the flying kind
  std::string EnemyBloodSprite;                // a second enemy life-bar sprite (scene)
  bool NeedFirstTip = false;                   // the first-merge tip is still due
  bool battleOver = false;                     // the battle's result is decided
  int selfDinosaurCapacity = 0;                // arena strength of the player's army
  int enemyDinosaurCapacity = 0;               // arena strength of the enemy army
  eng::Handle<eng::ParticleSystem> pvpCreateEffect;  // played when the arena army appears (scene)
  std::string idMonsterStr;                    // analytics: "Melee1"/"Range1" per purchase this run ("": none)
  int buyNum = 0;                              // analytics: purchases placed on a free cell this run
  int allMoney = 0;                            // coin balance when the run started
  int mergeNum = 0;                            // merges this run
  std::string key = "dinosaursDictKey";        // store key of the ground level list
  std::string flyKey = "flyDinosaursDictKey";  // store key of the flying level list

  // Units the last rebuild found no cell for: they stay in the stored roster.
  DinosaurDict unplacedDict;
  DinosaurDict unplacedFlyDict;

  DinosaurCtr();
  // Out of line, so the panels and followers it refers to need not be known here.
  DinosaurCtr(const DinosaurCtr& other);
  ~DinosaurCtr() override;

  // ---- start, frame, level change ----
  // Registers the hub.
  void Awake() override;
  // Reads the buy levels and whether the first-merge tip is due.
  void Start() override;
  // The drag input while the merge phase is open.
  void Update() override;
  // Clears the board and battle state before a level is built.
  void Init();
  // The highest level obtained, as stored (0 when none).
  int DinosaurHighestLevel() const;
  // Stores the highest level obtained.
  void SetDinosaurHighestLevel(int value);

  // ---- the roster ----
  // Counts one more dinosaur of the kind and level, and notes it for the run's analytics.
  void AddDinosaur(int level, bool isFly);
  // Counts `count` dinosaurs fewer (the count may go below 0); a level without an entry is only logged.
  void RemoveDinosaur(int level, bool isFly, int count);
  // Empties both roster tables.
  void ClearDinosaurDict();
  // Makes the tables what stands on the board (plus the units the last rebuild had no cell for).
  void RefreshDinosaursDict();
  // Writes the tables to the store.
  void SaveData();
  // The board changed (a merge, move, trash or landing): the roster stored is the board now.
  void StoreBoard();
  // Reads the stored tables into the roster (adding to what it holds).
  void GetData();
  // One "Melee:3"/"Range:0" text per unit, or the single text "NULL" for none.
  std::vector<std::string> GetNeedList(const std::vector<eng::Handle<Dinosaur>>& units) const;
  // What the battle's finish event reports of this run.
  struct ThinkingNeedData {
    std::string idMonsterStr;  // the bought kinds ("": none)
    int buyNum = 0;            // purchases placed on a free cell
    int coinSpent = 0;         // coins at the run's start minus coins now
  };
  ThinkingNeedData GetThinkingNeedData() const;
  // Starts the run's analytics counters afresh.
  void ResetThinkingNeedData();

  // ---- the board ----
  // Rebuilds the board from the stored roster: flying dinosaurs on the first free cells, then ground ones.
  void CreateDinosaur();
  // Places one new unit on the cell (marked taken); returns it, or none without a template.
  Dinosaur* CreateDinosaur(int level, BattleGrid* cell, bool isFly, bool isNew);
  // Picks up the unit on the cell under the pointer.
  void SelectOn();
  // Drops the unit being dragged: merge, swap, move, or back to its cell.
  void PutDown();
  // Merges the dragged unit into the other when they are equal and below the maximum, else swaps them.
  void MergeDinosaur(Dinosaur* dinosaur1, Dinosaur* dinosaur2);
  // Swaps the cells of two units at once.
  void ExchangePos(Dinosaur* dinosaur1, Dinosaur* dinosaur2);
  // Takes a unit off the board and destroys it (the roster learns it at the next save).
  void DeleteDinosaur(Dinosaur* dinosaur);
  // A dinosaur of a new kind or level was obtained: milestones, the book, the new-dinosaur panel.
  void ShowGetNew(Dinosaur* dinosaur);
  // True while the first-merge tip applies (first level, two equal units on cells 0 and 1).
  bool CheckTipAllowed() const;
  // The tip's rules for drags: decided when the merge phase opens, so a unit bought or
  // given into the tip's cells later does not lock a board that opened without the tip.
  bool TipRulesApply() const;

  // Tip and arena result
  // Hands the first two units on the board to the first-merge tip as its pair (DinosaurCtrTip.cpp).
  void MergeTip();

  // Battle
  static constexpr float kBattleCloseDelay = 0.5f;   // seconds of game time from the decision to the close
  static constexpr float kResultDelay = 2.0f;        // seconds of game time from the close to the result
  static constexpr const char* FirstFightKey = "FirstFight";  // store key: 1 once the first fight started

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
  // Forgets the battle (a level change): the enemies start afresh, flags, lists, counts and the pending hand-over go.
  void ResetBattle();
  bool Call(std::string_view method) override;

  // ---- gifts and purchases ----
  // Buys a dinosaur of the kind at its buy level for coins; false when there is no room.
  bool BuyDinosaur(bool isFly);
  // True when a purchase of the kind has room; else shows the no-room tip.
  bool BuyCheck(bool isFly);
  // True when the board has a free cell, or else a unit of the kind at its buy level to merge into.
  bool IsFreeRoom(bool isFly) const;
  // Places a dinosaur of the record's kind and level.
  void GiveDinosaur(const Dinosaur* dinosaur);
  // Places a dinosaur of the kind and level.
  void GiveDinosaur(int level, bool isFly);
  // Raises both buy levels by one, up to their caps.
  void AddBuyLevel();
  // Reports an arena result: the finish event, then the trophy change.
  void ThinkingSetData(int n, const std::string& eventName, const std::string& _reason);

  // Followers
  // The object joins the followers behind the hero (isRider: a mount stepping off at the road's end).
  void AddFollowDinosaur(eng::Node* obj, int level, bool isRider);
  // Followers stop walking (the hero died).
  void StopAllFollow();
  // Followers walk again (the hero revived).
  void ResetAllFollow();
  // Followers and dinosaurs still moving onto the hero are destroyed (a new run).
  void ClealFollowList();
  // The formation slot of a follower's index; slots beyond the scene's two are made as needed.
  eng::Node* GetFollowPoint(int index);
  // A follower at the road's end walks onto the first free cell, or goes into the stash on a full board.
  void GotoGrid(Follow* follow);
  // Takes the follower out of the follower list.
  void RemoveFollowList(Follow* follow);
  // The merge phase opens: the controls show unless the first-merge tip or the new-dinosaur panel holds them.
  void OpenMergePhase();
  // A follower reached its cell: a board unit takes its place.
  void LandOnCell(Follow* follow, BattleGrid* cell);

  // ---- kinds ----
  // The template's unit record of a kind and level, or none.
  Dinosaur* TemplateOf(int level, bool isFly) const;
  // The highest level of a kind.
  int MaxLevelOf(bool isFly) const { return isFly ? MaxFlyDinosaurLevel : MaxDinosaurLevel; }
  // The analytics word of a kind.
  const std::string& KindWord(bool isFly) const { return isFly ? thinkingFlyDinosaurString : thinkingDinosaurString; }

  // Arena
  // Builds the arena opponent's army from the player's roster, scaled by the trophies.
  void CreatePVPEnemyDinosaur();
  // Own dinosaurs of a kind in the roster (flying for true), negative counts taken as 0.
  int GetDictDinosCount(bool isFly) const;
  // The highest level among the player's units on the board, both kinds; 0 when none.
  int GetCurrentSelfMaxLevel() const;
  // Sets both sides' fighting capacities: the sum of level x (level + 1) + 1 over each army.
  void CalculateCapacity();
  // Clears both armies and the battle state after an arena result.
  void PVPInit();
  // Places one enemy unit of the template on a random free enemy cell; false when no cell is free.
  bool CreatePVPEnemy(const std::string& templateName);

  const char* TypeName() const override { return "DinosaurCtr"; }

 private:
  // Steps shared by the three ways a unit is made: load, place on the cell, grow in.
  Dinosaur* PlaceUnit(int level, BattleGrid* cell, bool isFly);
  // The unit goes back onto its own cell.
  void SnapBack(Dinosaur* unit);
  // The cell a unit stands on, or none.
  BattleGrid* CellOf(const Dinosaur* unit) const;
  // Board placement of a gift or purchase on a full board: replaces the first
  // equal unit below the maximum by one a level higher; false when there is none.
  bool MergeIntoEqual(int level, bool isFly);
  // The first own unit of the kind and level below the kind's maximum, or none.
  Dinosaur* FirstEqualBelowMax(int level, bool isFly) const;
  // Reads one kind's stored form into its table.
  void ReadKind(const std::string& listKey, const char* countsKey, const std::string& otherListKey,
                const char* otherCountsKey, DinosaurDict& table);
  // Writes one kind's stored form; the row of its previous list goes unless the other kind still uses it.
  void WriteKind(const std::string& listKey, const char* countsKey, const std::string& otherListKey,
                 const DinosaurDict& table);
};
