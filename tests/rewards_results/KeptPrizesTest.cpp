// A kill right after a result, an egg or a copy is paid: the relaunch finds
// what paid for it and what it granted together (a win's coins with its level
// advance, the arena's trophies with its coins, the video's copy on the
// board), never one without the other and never the same win twice.
#include <string>

#include "arena/ScoreManager.h"
#include "foundation/LevelManager.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxManager.h"
#include "tests/rewards_results/ResultsFixture.h"

namespace {

class KeptPrizes : public ResultsFixture {
 protected:
  // A kill: the world ends without a quit, the next launch boots on what was flushed.
  void KillAndRelaunch() {
    seedInts.clear();  // the relaunch finds only what the game kept
    seedTexts.clear();
    RelaunchAfterCrash();
    ASSERT_TRUE(RunToGame());
  }
  static int StoredCoins() { return eng::Prefs::GetInt("Coin", 0); }
};

// ---------------------------------------------------------------- a win

TEST_F(KeptPrizes, AWinKilledOnTheLuckyBoxScreenIsPaidOnceWithItsAdvance) {
  seedInts.push_back({"KeysCount", 3});
  SeedRoster("0,", "1.");
  OpenLevel();
  const int coins = MCoin::Coin();
  EndBattle(true, 4);
  const int paid = 4 * 10 + 100;
  TapShown(win()->normalButton1.get());
  LuckyBoxManager* boxes = LuckyBoxManager::instance();
  ASSERT_TRUE(world().RunUntil([&] { return boxes->isOpen; }, 3.0));
  world().RunSeconds(0.7);
  // An egg spends a key, which is stored at once: the win's payment must not go with it alone.
  LuckyBox* egg = boxes->allLuckyBoxes[0].get();
  Tap(egg->node());
  world().RunSeconds(3.0);
  ASSERT_TRUE(egg->isOpen);
  const int eggCoins = MCoin::Coin() - coins - paid;
  EXPECT_EQ(LevelManager::instance()->Level(), 0) << "the screen still plays on the level won";
  KillAndRelaunch();
  EXPECT_EQ(StoredLevel(), 1) << "the win's advance was stored with its payment";
  EXPECT_EQ(StoredShownLevel(), 2);
  EXPECT_EQ(StoredCoins(), coins + paid + eggCoins);
  EXPECT_EQ(LevelManager::instance()->Level(), 1) << "the relaunch builds the next level";
}

TEST_F(KeptPrizes, AWinCollectedBeforeTheKillIsNotPlayedAgainAndTheNextLevelGoesOn) {
  SeedRoster("0,", "1.");
  OpenLevel();
  const int coins = MCoin::Coin();
  EndBattle(true, 2);
  TapShown(win()->normalButton1.get());
  world().RunSeconds(0.3);  // coins in flight, the advance not yet built
  KillAndRelaunch();
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(StoredCoins(), coins + 120);
  // The game goes on from there: the next win advances one more level, once.
  StartRun();
  ReachBoard();
  EndBattle(true, 0);
  TapShown(win()->normalButton1.get());
  world().RunSeconds(2.5);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(StoredShownLevel(), 3);
  EXPECT_EQ(MCoin::Coin(), coins + 120 + 100);
}

TEST_F(KeptPrizes, ALossPaidBeforeTheKillKeepsItsCoins) {
  SeedRoster("0,", "1.");
  OpenLevel();
  const int coins = MCoin::Coin();
  EndBattle(false, 3);
  TapShown(win()->normalButton3.get());
  world().RunSeconds(2.0);
  ASSERT_EQ(MCoin::Coin(), coins + 130);
  KillAndRelaunch();
  EXPECT_EQ(StoredCoins(), coins + 130);
  EXPECT_EQ(StoredLevel(), 0);
}

// ---------------------------------------------------------------- the arena's result

TEST_F(KeptPrizes, TheArenaResultsTrophiesAndCoinsAreKeptTogether) {
  SeedRoster("0,", "1.");
  OpenLevel();
  ScoreManager* scores = ScoreManager::Instance();
  scores->playerData.Score = 100;
  scores->rankingList.push_back(scores->playerData);
  const int coins = MCoin::Coin();
  UI_Manager::levelAllCoinNum = 1;
  win()->ShowPvpWin();
  world().Step();
  TapShown(win()->normalButton4.get());
  world().RunSeconds(2.0);
  ASSERT_EQ(MCoin::Coin(), coins + 110);
  const int trophies = scores->playerData.Score;
  KillAndRelaunch();
  EXPECT_EQ(StoredCoins(), coins + 110) << "the coins went with the trophies";
  const auto stored = nlohmann::json::parse(eng::Prefs::GetString(ScoreManager::PlayerDataKey, "{}"), nullptr, false);
  EXPECT_EQ(stored.value("Score", -1), trophies);
}

// ---------------------------------------------------------------- the new dinosaur's copy

TEST_F(KeptPrizes, TheVideosCopyOfTheNewDinosaurIsKept) {
  ASSERT_NO_FATAL_FAILURE(WatchTheNewDinosaursVideo());
  world().RunSeconds(0.7);
  ASSERT_EQ(hub()->allSelfDinosaur.size(), 2u) << "the copy is on the board";
  KillAndRelaunch();
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey"), "5,");
  EXPECT_EQ(eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey), "2.") << "both level-5 units are stored";
}

}  // namespace
