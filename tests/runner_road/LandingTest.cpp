// The followers' formation, their walk off the road and their landing on the
// board's cells (or in the stash), and the merge phase that opens after them.
#include <algorithm>
#include <chrono>
#include <map>

#include "RoadTest.h"
#include "testkit/RosterSeed.h"

using namespace eng;

TEST_F(RoadTest, LevelOneFreedDinosaursLandOnTheFirstFreeCellsAndTheBoardOpens) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  ASSERT_TRUE(RunToBoard());
  ASSERT_FALSE(followersAtEnd.empty()) << "the level frees dinosaurs";
  EXPECT_TRUE(dc()->followList.empty()) << "every follower has landed when the board opens";
  EXPECT_TRUE(TrashCan::Instance()->_isShow) << "the trash can shows";
  EXPECT_TRUE(TrashCan::Instance()->canvasGroup->blocksRaycasts) << "and takes drops";
  BuyDinosaur* buy = BuyDinosaur::Instance();
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->isShow) << "the buy panel shows";

  // The landed units fill the board's first cells, one per follower, of their levels.
  // In the order they joined: each takes the first cell still free when it walks off.
  const std::vector<int> board = BoardLevels();
  std::vector<int> landed(board.begin(), board.begin() + static_cast<long>(followersAtEnd.size()));
  EXPECT_TRUE(std::none_of(board.begin() + static_cast<long>(followersAtEnd.size()), board.end(),
                           [](int l) { return l >= 0; }));
  EXPECT_EQ(landed, followersAtEnd);

  // Units stand on their cells at their idle height; the camera reaches the board.
  for (auto& h : GridManager::instance()->allGrids) {
    if (Dinosaur* d = h->dinosaur.get()) {
      EXPECT_EQ(d->node()->parent(), h->node());
      EXPECT_NEAR(d->node()->localPosition().y, d->idleHeight, 1e-4f);
    }
  }
  ASSERT_TRUE(world().RunUntil([&] { return !run()->ctl->isPlaying(); }, 10.0));
  world().RunSeconds(2.1);
  EXPECT_LT(glm::distance(hero()->mainCam->node()->position(), hero()->endCamPoint->position()), 1e-3f);
}


// A board already full: the follower goes into the stash and its photo flies there.
TEST_F(RoadTest, OnAFullBoardAFollowerGoesToTheStash) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("FirstTip", 1);
    testkit::SeedRoster(w.prefs(), "1,", "15.");
  };
  LaunchOnLevel(0);
  BuyDinosaur* buy = BuyDinosaur::Instance();
  ASSERT_NE(buy, nullptr);
  // The ground stash, level by level, before the run.
  std::map<int, int> before;
  for (const auto& e : buy->meleeRewardsDict) before[e.first] = e.second;
  ASSERT_TRUE(RunToBoard());
  ASSERT_EQ(GridManager::instance()->CaculateFreeGridCount(), 0);
  std::map<int, int> expected = before;
  for (int level : followersAtEnd) ++expected[level];
  std::map<int, int> after;
  for (const auto& e : buy->meleeRewardsDict) after[e.first] = e.second;
  EXPECT_EQ(after, expected) << "every follower went into the ground stash";
  const std::vector<int> board = BoardLevels();
  EXPECT_TRUE(std::all_of(board.begin(), board.end(), [](int l) { return l == 1; })) << "the board is untouched";
}

// Late joiners: a cage broken by a bullet still in flight after the end trigger.
TEST_F(RoadTest, AFollowerJoiningAfterTheRoadsEndStillLands) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  TapToStart();
  SteerPastLevelOne();
  ASSERT_TRUE(world().RunUntil([&] { return GameSettings::GameProcess() == GameSettings::Merge; }, 90.0));
  const size_t before = dc()->followList.size();
  Node* late = world().Instantiate(dc()->TemplateOf(2, false)->node(), hero()->node()->position(), Quat(1, 0, 0, 0));
  dc()->AddFollowDinosaur(late, 2, false);
  ASSERT_TRUE(world().RunUntil([&] { return dc()->startSelect; }, 20.0)) << "the board opens: no soft-lock";
  EXPECT_TRUE(dc()->followList.empty());
  const std::vector<int> board = BoardLevels();
  EXPECT_EQ(std::count_if(board.begin(), board.end(), [](int l) { return l >= 0; }), static_cast<long>(before + 1));
  EXPECT_NE(std::find(board.begin(), board.end(), 2), board.end()) << "the late follower stands on the board";
}

// A retry while the followers walk to the board: their walks and landings never run.
TEST_F(RoadTest, FollowersClearedMidWalkNeverLand) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  TapToStart();
  SteerPastLevelOne();
  ASSERT_TRUE(world().RunUntil([&] { return GameSettings::GameProcess() == GameSettings::Merge; }, 90.0));
  ASSERT_FALSE(dc()->followList.empty());
  // Stop and walk again in the same frame as the clearing, as death and revival would.
  dc()->StopAllFollow();
  dc()->ResetAllFollow();
  dc()->ClealFollowList();
  world().RunSeconds(6.0);
  const std::vector<int> board = BoardLevels();
  EXPECT_TRUE(std::none_of(board.begin(), board.end(), [](int l) { return l >= 0; })) << "nothing landed";
  EXPECT_EQ(GridManager::instance()->CaculateFreeGridCount(), static_cast<int>(board.size())) << "no cell reserved";
}

// The landed units are stored as they land: a quit before the fight keeps them.
TEST_F(RoadTest, LandedFollowersOutliveAQuitInTheMergePhase) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  ASSERT_TRUE(RunToBoard());
  ASSERT_FALSE(followersAtEnd.empty());
  beforeBoot = nullptr;
  Relaunch();
  ASSERT_TRUE(RunToGame());
  world().RunSeconds(0.6);
  TapToStart();  // the run's start rebuilds the board from the store
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  std::vector<int> board = BoardLevels();
  board.erase(std::remove(board.begin(), board.end(), -1), board.end());
  std::vector<int> expected = followersAtEnd;
  std::sort(board.begin(), board.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(board, expected);
}
