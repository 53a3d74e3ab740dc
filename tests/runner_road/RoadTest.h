// From the road to the board on the real game scene: the start tap, a whole
// run, the followers' landing, the death panel and the start panel's upgrades.
#pragma once

#include <vector>

#include "../runner/RunnerTest.h"
#include "merge/BuyDinosaur.h"
#include "merge/Follow.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "testkit/RoadPilot.h"

class RoadTest : public RunnerTest {
 protected:
  DinosaurCtr* dc() { return DinosaurCtr::instance(); }

  // Levels of the followers in the order they joined, taken as the end trigger fires.
  std::vector<int> followersAtEnd;

  // Level 1 past its obstacles: straight through the first cage (the gun breaks
  // it), right of the second cage, then left of the slot machine.
  void SteerPastLevelOne() { EXPECT_TRUE(testkit::SteerPastLevelOne(world(), FreePoint())) << "the hero stopped short"; }

  // Taps to start, steers level 1 past its obstacles and runs on until the
  // merge phase opens; false on a timeout.
  bool RunToBoard(double maxSeconds = 90.0) {
    TapToStart();
    SteerPastLevelOne();
    bool sawEnd = false;
    return world().RunUntil(
        [&] {
          if (!sawEnd && GameSettings::GameProcess() == GameSettings::Merge) {
            sawEnd = true;
            for (auto& h : dc()->followList)
              if (Follow* f = h.get()) followersAtEnd.push_back(f->level);
          }
          return dc()->startSelect;
        },
        maxSeconds);
  }

  // Levels of the units standing on the board's cells, in board order (-1: a free cell).
  std::vector<int> BoardLevels() {
    std::vector<int> out;
    for (auto& h : GridManager::instance()->allGrids) {
      BattleGrid* g = h.get();
      Dinosaur* d = g ? g->dinosaur.get() : nullptr;
      out.push_back(d ? d->level : -1);
    }
    return out;
  }
};
