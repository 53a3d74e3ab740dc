// A battle starts once and ends: nothing that closes or lands while it runs
// brings the board's controls back. A second start counted the fallen again
// and the battle never ended; a fight started under the paused settings menu
// began frozen.
#include "foundation/GameSettings.h"
#include "merge/StartFight.h"
#include "tests/rewards_results/ResultsFixture.h"

class OneBattleAtATimeTest : public ResultsFixture {
 protected:
  eng::Node* fightButton() { return StartFight::instance()->button.get(); }
  // Runs until the fight button is on screen and taps it.
  void TapFight() {
    ASSERT_TRUE(world().RunUntil([&] { return fightButton()->activeInHierarchy(); }, 5.0));
    Tap(fightButton());
  }
};

TEST_F(OneBattleAtATimeTest, TheSettingsMenuCoversTheFightButton) {
  SeedRoster("0,", "2.");
  OpenLevel();
  CollectAllKinds();
  hub()->OpenMergePhase();  // the road's end, as the followers' landing opens it
  ASSERT_TRUE(world().RunUntil([&] { return fightButton()->activeInHierarchy(); }, 5.0));

  Tap(GameSettings::instance()->openButton->node());
  ASSERT_TRUE(GameSettings::instance()->isPause);
  Tap(fightButton());
  EXPECT_FALSE(hub()->startFighting) << "no battle starts under the paused menu";
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Merge);

  Tap(GameSettings::instance()->closeButton->node());
  ASSERT_FALSE(GameSettings::instance()->isPause);
  TapFight();
  EXPECT_TRUE(hub()->startFighting) << "once the menu is closed the button starts the fight";
}

// The revival reopens the board with a free dinosaur; a kind never seen opens the
// new-dinosaur panel over it. The panel takes the taps until it closes; then the
// fight starts once, and its button does not come back over the battle.
TEST_F(OneBattleAtATimeTest, TheRevivalsNewDinosaurPanelComesBeforeTheFight) {
  seedInts.push_back({DinosaurCtr::kHighestLevelKey, 1});
  SeedRoster("0,", "2.");
  OpenLevel();
  WaitForVideo();
  // Only level 0 is known: the gift (level 0) opens no panel, so mark it unseen.
  if (Dinosaur* t = hub()->TemplateOf(0, false)) t->isCollected = false;
  EndBattle(false, 0);
  Tap(win()->btn3->node());
  RunToVideoClosed();
  ASSERT_TRUE(world().RunUntil([&] { return getNew()->isShow; }, 3.0)) << "the gift is a kind not yet seen";
  if (fightButton()->activeInHierarchy()) Tap(fightButton());
  EXPECT_FALSE(hub()->startFighting) << "the panel over the board takes the tap";

  TapShown(getNew()->btnNoThanks.get());
  ASSERT_TRUE(world().RunUntil([&] { return !getNew()->isShow; }, 3.0));
  TapFight();
  ASSERT_TRUE(hub()->startFighting);
  world().RunSeconds(1.0);
  EXPECT_FALSE(fightButton()->activeInHierarchy()) << "no fight button over a running battle";
  EXPECT_FALSE(buy()->isShow) << "nor the buy panel";
}
