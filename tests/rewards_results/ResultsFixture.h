// The merge board and the panels that close the campaign loop, on the real
// game scene. To reach these panels quickly the fixture stands in for the ends
// of the run and of the battle the way they reach them: the start tap hides
// the start panel, the road's end opens the board, and the battle's end opens
// the result panel with the level's coin tally (tests/runner_road and tests/merge_battle
// play those acts themselves).
#pragma once

#include <string>

#include "foundation/GameSettings.h"
#include "sdk/AdMediation.h"
#include "foundation/MCoin.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/GetNew.h"
#include "merge/High.h"
#include "rewards/DinosaurReward.h"
#include "rewards/WinPanel.h"
#include "services/AdManager.h"
#include "tests/merge/BoardFixture.h"

class ResultsFixture : public BoardFixture {
 protected:
  void SetUp() override {
    UI_Manager::levelAllCoinNum = 0;
    GameSettings::SetGameProcess(GameSettings::StartBefore);
  }

  WinPanel* win() { return WinPanel::instance(); }
  BuyDinosaur* buy() { return hub()->buyDinosaur.get(); }
  GetNew* getNew() { return hub()->GetNewPanel.get(); }
  DinosaurReward* offer() { return DinosaurReward::Instance(); }

  // The start tap: the start panel goes away and the run begins.
  void StartRun() { win()->waitStart->SetActive(false); }
  // The road's end: the board of the current level opens in the merge phase, with its
  // controls unless the first-merge tip is due (then the finger and spotlight start).
  void ReachBoard() {
    PoseCameraOverBoard();
    hub()->CreateDinosaur();
    hub()->startSelect = true;
    GameSettings::SetGameProcess(GameSettings::Merge);
    world().RunSeconds(0.7);  // the units grow in
    if (hub()->CheckTipAllowed()) {
      hub()->MergeTip();
      High::instance()->DoFingerTip();
      return;
    }
    TrashCan::Instance()->Show(0.0f);
    buy()->Show(0.0f);
  }
  // Boots with the seeded store and opens the first board after the start tap.
  void OpenLevel() {
    beforeBoot = [this](eng::World& w) { WriteSeeds(w); };
    LaunchToGame();
    StartRun();
    ReachBoard();
  }
  // The battle's end: the result panel opens with the level's tally of kill coins.
  void EndBattle(bool won, int tally) {
    hub()->startSelect = false;
    hub()->startFighting = true;
    hub()->battleOver = true;
    GameSettings::SetGameProcess(GameSettings::Battle);
    UI_Manager::levelAllCoinNum = tally;
    if (won) win()->Show();
    else win()->ShowVersionBLose();
    world().Step();
  }

  // Waits until a video is loaded and the facade knows it (it polls every 5 s).
  void WaitForVideo() {
    ASSERT_TRUE(world().RunUntil(
        [this] {
          return AdManager::Instance() && AdManager::Instance()->isRewardedAvailable() &&
                 sdk::AdMediation::Of(world()).IsRewardedVideoAvailable();
        },
        15.0));
  }
  // Taps a button once it is on screen (the no-video buttons come after 2 s).
  void TapShown(eng::Component* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(world().RunUntil([&] { return button->node()->activeInHierarchy(); }, 5.0));
    Tap(button->node());
  }
  // Runs until the video asked for has closed and its reward ran.
  void RunToVideoClosed() {
    ASSERT_TRUE(world().RunUntil([] { return !AdManager::Instance()->hasPendingReward(); }, 10.0));
  }
  // Two level-4 units merged into the first level 5: its new-dinosaur panel's
  // video is watched to the end (the copy is still on its way).
  void WatchTheNewDinosaursVideo() {
    SeedRoster("4,", "2.");
    OpenLevel();
    ASSERT_NO_FATAL_FAILURE(WaitForVideo());
    Drag(CellPoint(0), CellPoint(1));
    ASSERT_TRUE(getNew()->isShow);
    Tap(getNew()->btnAd->node());
    ASSERT_NO_FATAL_FAILURE(RunToVideoClosed());
  }
  // Every kind counts as seen (the collection book's marks), so placements open no new-dinosaur panel.
  void CollectAllKinds() {
    for (bool isFly : {false, true})
      for (int l = 0; l <= hub()->MaxLevelOf(isFly); ++l)
        if (Dinosaur* t = hub()->TemplateOf(l, isFly)) t->isCollected = true;
  }
  int StoredLevel() { return eng::Prefs::GetInt("Level ", 0); }
  int StoredShownLevel() { return eng::Prefs::GetInt("LevelTextString", 1); }
};
