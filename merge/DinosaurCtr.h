// DinosaurCtr: the hub of the merge board and the battle. For now only what
// the level change calls: the reset before a level is built, and the rise of
// the buy levels.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Node.h"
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

  // Followers
  // The freed dinosaurs walking behind the hero (and on to the board).
  std::vector<eng::Handle<eng::Node>> followList;
  // The board accepts drags (the merge phase).
  bool startSelect = false;
  // Raised at the road's end: every follower walks to the board.
  static inline eng::Event<> OnStopFollow;
  // Levels of the ground dinosaurs freed this run, in order (the roster's share of a freed cage).
  std::vector<int> thinkingGetLevels;
  // One more dinosaur of that level in the roster (ground unless isFly).
  void AddDinosaur(int level, bool isFly);
  // The object joins the followers behind the hero (isRider: a mount stepping off at the road's end).
  void AddFollowDinosaur(eng::Node* obj, int level, bool isRider);
  // Followers stop walking (the hero died).
  void StopAllFollow();
  // Followers walk again (the hero revived).
  void ResetAllFollow();
  // Followers and dinosaurs still moving onto the hero are destroyed (a new run).
  void ClealFollowList();
  // The per-run analytics lists start empty.
  void ResetThinkingNeedData();
  // Rebuilds the board's units from the saved roster.
  void CreateDinosaur();
  // The first-merge tip is due.
  bool CheckTipAllowed();
  // Shows the first-merge tip.
  void MergeTip();
};
