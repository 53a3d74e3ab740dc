// The scripted player's own watch: a game that no control can move on is
// reported as soft-locked, with what the player saw, within the budget.
#include <gtest/gtest.h>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "runner/LevelUpControl.h"
#include "testkit/ScriptedPlayer.h"

TEST(ScriptedPlayer, ReportsAHomeScreenThatRefusesTheStartTapAsASoftLock) {
  eng::Harness h([](eng::World& w) { content::Boot(w); });
  eng::World& w = h.world();
  ASSERT_TRUE(w.RunUntil([&] { return w.activeScene() == content::kGameSceneIndex; }, 30.0));
  // A stand-in for a panel left open by mistake: the start panel takes no tap.
  w.RunSeconds(0.6);
  LevelUpControl::instance()->canMove = false;
  testkit::ScriptedPlayer player(w, 3);
  const testkit::LevelResult r = player.PlayLevel(400.0);
  EXPECT_TRUE(r.softLock);
  EXPECT_FALSE(r.won);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.tries, 0);
  EXPECT_NE(r.stuckAt.find("start"), std::string::npos) << r.stuckAt;
  EXPECT_GT(r.gameSeconds, testkit::ScriptedPlayer::kSoftLockSeconds);
  EXPECT_LT(r.gameSeconds, testkit::ScriptedPlayer::kSoftLockSeconds + 5.0);
}
