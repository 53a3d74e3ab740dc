// The coin wallet: the stored balance, its floor and ceiling, the counter and
// its punch, and the coin reports.
#include <climits>

#include "tests/foundation/CoinTestScene.h"

namespace {

class CoinWalletTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};
};

TEST_F(CoinWalletTest, OverSpendStoresZeroAndReportsTheFullAmount) {
  CoinScene scene(w);
  scene.ui->Init();
  eng::Prefs::SetInt("Coin", 30);
  MCoin::GetCoin(-50);
  MCoin::ThinkingSetDate(-50, "buyDinosaur", "level3");
  EXPECT_EQ(eng::Prefs::GetInt("Coin", -1), 0);
  EXPECT_EQ(scene.counter->text(), "0");
  auto costs = scene.Events("resource_cost");
  ASSERT_EQ(costs.size(), 1u);
  const auto& p = costs[0]["properties"];
  EXPECT_EQ(p["change_reason"], "buyDinosaur");
  EXPECT_EQ(p["change_detail"], "level3");
  EXPECT_EQ(p["resource_info"]["id"], "1001");
  EXPECT_EQ(p["resource_info"]["type"], "coin");
  EXPECT_EQ(p["resource_info"]["change_num"], -50);
  EXPECT_EQ(p["resource_info"]["after_num"], 0);
}

TEST_F(CoinWalletTest, ReportKindFollowsTheSign) {
  CoinScene scene(w);
  MCoin::ThinkingSetDate(5, "r", "d");
  MCoin::ThinkingSetDate(0, "r", "d");
  MCoin::ThinkingSetDate(-5, "r", "d");
  EXPECT_EQ(scene.Events("resource_get").size(), 1u);
  EXPECT_EQ(scene.Events("resource_cost").size(), 2u) << "a change of 0 counts as a cost";
}

TEST_F(CoinWalletTest, BalanceSaturatesInsteadOfWrapping) {
  struct Case {
    int stored;
    int add;
    int expected;
  } cases[] = {
      {INT_MAX - 5, 100, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {10, INT_MIN, 0},
      {0, -1, 0},
      {1234, 0, 1234},
  };
  for (const Case& c : cases) {
    eng::Prefs::SetInt("Coin", c.stored);
    MCoin::GetCoin(c.add);
    EXPECT_EQ(eng::Prefs::GetInt("Coin", -1), c.expected) << c.stored << " + " << c.add;
  }
}

TEST_F(CoinWalletTest, FirstReadCreatesTheBalanceAndFlushes) {
  ASSERT_FALSE(eng::Prefs::HasKey("Coin"));
  EXPECT_EQ(MCoin::Coin(), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("Coin"));
  EXPECT_EQ(w.prefs().PendingCount(), 0u) << "the new balance is flushed at once";
}

TEST_F(CoinWalletTest, NegativeStoredBalanceReadsAsZero) {
  eng::Prefs::SetInt("Coin", -40);
  EXPECT_EQ(MCoin::Coin(), 0);
  MCoin::GetCoin(15);
  EXPECT_EQ(eng::Prefs::GetInt("Coin", -1), 15) << "a damaged balance is not subtracted from";
}

TEST_F(CoinWalletTest, GetCoinBeforeTheHudChangesOnlyTheBalance) {
  eng::Prefs::SetInt("Coin", 7);
  MCoin::GetCoin(3);  // no HUD in this world
  EXPECT_EQ(MCoin::Coin(), 10);
}

TEST_F(CoinWalletTest, CounterShowsThousandsSeparators) {
  CoinScene scene(w);
  scene.ui->Init();
  eng::Prefs::SetInt("Coin", 1234567);
  MCoin::GetCoin(0);
  EXPECT_EQ(scene.counter->text(), "1,234,567");
  EXPECT_EQ(MCoin::FormatN0(999), "999");
  EXPECT_EQ(MCoin::FormatN0(1000), "1,000");
}

TEST_F(CoinWalletTest, InitShowsTheStoredBalance) {
  eng::Prefs::SetInt("Coin", 2500);
  CoinScene scene(w);
  scene.ui->Init();
  EXPECT_EQ(scene.counter->text(), "2,500");
}

TEST_F(CoinWalletTest, SecondChangeWithinThePunchRestartsItFromOne) {
  CoinScene scene(w);
  scene.ui->Init();
  w.RunSeconds(0.5);  // the start-up punch is over
  EXPECT_FLOAT_EQ(scene.icon->localScale().x, 1.0f);

  MCoin::GetCoin(1);
  w.RunFrames(6);  // 0.1 s into the growing half
  const float grown = scene.icon->localScale().x;
  EXPECT_GT(grown, 1.05f);
  MCoin::GetCoin(1);
  w.Step();
  EXPECT_LT(scene.icon->localScale().x, grown) << "the new punch starts again from scale 1";

  // Only the second punch is left: it peaks at 0.2 s and ends at 1 at 0.4 s.
  float peak = 0.0f;
  for (int i = 0; i < 30; ++i) {
    w.Step();
    peak = std::max(peak, scene.icon->localScale().x);
  }
  EXPECT_NEAR(peak, 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(scene.icon->localScale().x, 1.0f);
  w.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(scene.icon->localScale().x, 1.0f) << "no half of the first punch is still pulling";
}

}  // namespace
