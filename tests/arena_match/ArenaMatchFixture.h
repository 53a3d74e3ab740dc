// The arena on the real game scene: a player offered the arena (displayed
// level 7, outside version A, the name form already confirmed) with a seeded
// roster, who enters through the home screen's arena button and starts a
// match through the start button, both tapped with the pointer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "arena/Arena.h"
#include "arena/ArenaLoading.h"
#include "arena/PVPPanel.h"
#include "engine/core/Prefs.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "tests/foundation/ShellTest.h"

class ArenaMatchFixture : public ShellTest {
 protected:
  ArenaMatchFixture() {
    seedInts = {{"FirstTip", 1}, {"LevelTextString", 7}, {"Level ", 6}, {"AbValuePreKey", 1}, {"FirstArena", 1}};
  }
  void SetSeedInt(const std::string& key, int value) {
    for (auto& [k, v] : seedInts)
      if (k == key) {
        v = value;
        return;
      }
    seedInts.push_back({key, value});
  }

  // Boots to the home screen and lets the arena button slide in.
  void Home() {
    beforeBoot = [this](eng::World& w) { WriteSeeds(w); };
    LaunchToGame();
    world().RunSeconds(0.6);
  }
  // Taps the arena button and waits out the cut-over.
  void Enter() {
    Tap(arena()->openButton->node());
    world().RunSeconds(0.8);
  }
  // Taps the start button and runs until the fight has started.
  void MatchToFight() {
    Tap(arena()->startMatchingButton->node());
    ASSERT_TRUE(world().RunUntil([&] { return hub()->startFighting; }, 15.0)) << "the fight never started";
  }

  Arena* arena() { return Arena::Instance(); }
  ArenaLoading* versus() { return ArenaLoading::Instance(); }
  PVPPanel* hud() { return PVPPanel::Instance(); }
  DinosaurCtr* hub() { return DinosaurCtr::instance(); }
  GridManager* grid() { return GridManager::instance(); }
  float ButtonX() { return arena()->openButtonTrans->anchoredPosition().x; }
  int LiveUnits(const std::vector<eng::Handle<Dinosaur>>& list) {
    int n = 0;
    for (auto& h : list)
      if (h) ++n;
    return n;
  }
};
