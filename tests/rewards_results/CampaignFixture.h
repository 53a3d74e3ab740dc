// The campaign played from the home screen as a player plays it: the start
// tap, the road steered with the pointer around what would end the run, the
// board and its panels, and the fight started from the fight button.
#pragma once

#include "merge/StartFight.h"
#include "runner/TestCurvy.h"
#include "testkit/RoadPilot.h"
#include "tests/rewards_results/ResultsFixture.h"

class CampaignFixture : public ResultsFixture {
 protected:
  // A point of the home screen clear of every button, where the start tap happens.
  static constexpr eng::Vec2 kFreePoint{270.0f, 420.0f};

  // The run control and the board's fight button.
  TestCurvy* run() { return TestCurvy::instance(); }
  eng::Node* fightButton() { return StartFight::instance()->button.get(); }

  // Boots on the seeded store (nothing seeded: a fresh data folder) and waits on the home screen.
  void Home() {
    beforeBoot = [this](eng::World& w) { WriteSeeds(w); };
    LaunchToGame();
    world().RunSeconds(0.6);  // the start panel takes no tap for half a second after a panel closes
  }

  // The start tap, then the road steered by the test kit's pilot (the finger
  // held down and swiped round what would end the run), until the merge phase
  // opens; false on a death or a timeout.
  bool PlayRoad(double maxSeconds = 60.0) {
    TapAt(kFreePoint);
    if (GameSettings::GameProcess() != GameSettings::Running) return false;
    testkit::RoadPilot pilot(world());
    const double end = world().time().unscaledTime + maxSeconds;
    bool timedOut = false;
    while (GameSettings::GameProcess() == GameSettings::Running && !run()->die) {
      if (world().time().unscaledTime > end) {
        timedOut = true;
        break;
      }
      pilot.Frame();
      world().Step();
    }
    pilot.Release();
    world().Step();
    if (timedOut || run()->die) return false;
    // The board opens as the last follower lands; the camera flies to it once the road follower stops.
    if (!world().RunUntil([&] { return hub()->startSelect && !run()->ctl->isPlaying(); }, maxSeconds)) return false;
    world().RunSeconds(TestCurvy::kBoardFlightSeconds + 0.1);
    return true;
  }

  // Screen point of the cell a board unit stands on.
  eng::Vec2 UnitPoint(eng::Node* unit) {
    eng::Node* cellNode = unit ? unit->parent() : nullptr;
    return cellNode ? ScreenOf(cellNode->position() + eng::Vec3(0.0f, 0.05f, 0.0f)) : eng::Vec2(0.0f);
  }
  // Closes every new-dinosaur panel that opens, as a player taps them away.
  void CloseNewDinosaurPanels() {
    for (int i = 0; i < 8 && getNew()->isShow; ++i) {
      TapShown(getNew()->normalButton.get());
      world().RunSeconds(0.6);
    }
  }
  // Taps the fight button once the board's controls are up; runs until the
  // battle is decided and its result panel has opened. The level's kill coins
  // are in UI_Manager::levelAllCoinNum then.
  void FightToResult(double maxSeconds = 60.0) {
    ASSERT_TRUE(world().RunUntil([&] { return fightButton()->activeInHierarchy(); }, 5.0)) << "no fight button";
    Tap(fightButton());
    ASSERT_TRUE(hub()->startFighting) << "the tap started no fight";
    ASSERT_TRUE(world().RunUntil([&] { return win()->isShow; }, maxSeconds)) << "no result panel";
    world().RunSeconds(0.3);  // the last dropped coins are counted
  }
  // The base amount the result panel pays for this battle's kill coins.
  static int BaseOf(int tally) { return tally * 10 + 100; }
};
