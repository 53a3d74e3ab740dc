// The coin-fly panel: twenty coins per flight with their shares, the landing
// order, the reused picture set, hidden panels, flights of no length, pauses,
// the landing's growth and fade.
#include <algorithm>

#include "tests/foundation/CoinTestScene.h"

namespace {

class CoinFlyTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};
  CoinScene scene{w};
  std::vector<int> received;

  void SetUp() override {
    scene.panel->onReceivedCoin.Subscribe([this](int n) { received.push_back(n); });
  }
  int InFlight() const {
    return static_cast<int>(std::count_if(scene.panel->coinTweens.begin(), scene.panel->coinTweens.end(),
                                          [](const eng::Handle<CoinTween>& c) { return c && c->inFlight(); }));
  }
};

TEST_F(CoinFlyTest, SharesOfTheAmount) {
  struct Case {
    int amount, first, share;
  } cases[] = {{47, 9, 2}, {0, 0, 0}, {20, 1, 1}, {19, 19, 0}, {-47, -9, -2}};
  for (const Case& c : cases) {
    EXPECT_EQ(CoinTweenPanel::FirstCoinAmount(c.amount), c.first) << c.amount;
    EXPECT_EQ(CoinTweenPanel::ShareOf(c.amount), c.share) << c.amount;
  }
}

TEST_F(CoinFlyTest, CoinsLandFastestFirstAndTheLastRunsTheAction) {
  int done = 0;
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 47, 1, [&] { ++done; }, 1.0f);
  w.RunSeconds(2.0);
  ASSERT_EQ(received.size(), 20u);
  EXPECT_EQ(received.back(), 9) << "coin 0, the slowest, lands last with share + remainder";
  EXPECT_EQ(std::count(received.begin(), received.end(), 2), 19);
  EXPECT_EQ(done, 1);

  // Coin i flies duration / (1 + 0.1 i): coin 19 lands after about 0.345 s.
  received.clear();
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 0, 1, nullptr, 1.0f);
  w.RunFrames(20);  // 0.333 s
  EXPECT_TRUE(received.empty());
  w.RunFrames(1);  // 0.35 s: coin 18 needs 0.357 s
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(CoinFlyTest, CoinsFollowAMovingTarget) {
  w.Step();  // the canvas is laid out
  // Spread type 0 puts the control point on its base; with start and base at the
  // origin a coin stands at t^2 x the target's current position.
  scene.panel->bezierControlPoint->SetPosition(eng::Vec3(0.0f));
  scene.icon->SetPosition({300.0f, 600.0f, 0.0f});
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 20, 0, nullptr, 1.0f);
  CoinTween* coin0 = scene.panel->coinTweens[0].get();
  ASSERT_EQ(coin0->index, 0);
  w.RunFrames(31);  // the 31st step places the coin at t = 0.5
  EXPECT_NEAR(coin0->node()->position().x, 75.0f, 0.1f);
  EXPECT_NEAR(coin0->node()->position().y, 150.0f, 0.1f);
  scene.icon->SetPosition({-400.0f, 200.0f, 0.0f});
  w.RunFrames(29);  // the 60th step places it at t = 59/60, then it lands
  const float t = 59.0f / 60.0f;
  EXPECT_NEAR(coin0->node()->position().x, -400.0f * t * t, 0.5f);
  EXPECT_NEAR(coin0->node()->position().y, 200.0f * t * t, 0.5f);
}

TEST_F(CoinFlyTest, PictureSetGrowsToTheMostInFlightAndIsReused) {
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 10, 1, nullptr, 1.0f);
  w.RunSeconds(0.5);
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 10, 1, nullptr, 1.0f);
  EXPECT_EQ(scene.panel->coinTweens.size(), 40u);
  w.RunSeconds(3.0);
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 10, 1, nullptr, 1.0f);
  EXPECT_EQ(scene.panel->coinTweens.size(), 40u) << "free pictures are reused";
}

TEST_F(CoinFlyTest, HiddenPanelStillCreditsAndKeepsItsFlights) {
  int first = 0, second = 0;
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 100, 1, [&] { ++first; }, 1.0f);
  w.RunSeconds(0.3);
  scene.panel->node()->SetActive(false);  // the arena hides the HUD during a match
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 40, 1, [&] { ++second; }, 1.0f);
  EXPECT_EQ(scene.panel->coinTweens.size(), 40u) << "coins in flight are not taken over";
  w.RunSeconds(2.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  int sum = 0;
  for (int n : received) sum += n;
  EXPECT_EQ(sum, 140);
}

TEST_F(CoinFlyTest, FlightOfNoLengthLandsOnce) {
  int done = 0;
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 20, 1, [&] { ++done; }, 0.0f);
  w.RunSeconds(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(received.size(), 20u);
  EXPECT_EQ(InFlight(), 0);
}

TEST_F(CoinFlyTest, PauseStopsCoinsInMidAir) {
  int done = 0;
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 20, 2, [&] { ++done; }, 1.0f);
  w.RunSeconds(0.25);
  w.time().timeScale = 0.0f;
  w.Step();  // a coin is placed before its clock moves: this frame shows the last step's progress
  const eng::Vec3 held = scene.panel->coinTweens[0]->node()->position();
  w.RunSeconds(3.0);
  EXPECT_EQ(scene.panel->coinTweens[0]->node()->position(), held);
  EXPECT_EQ(done, 0);
  w.time().timeScale = 1.0f;
  w.RunSeconds(1.0);
  EXPECT_EQ(done, 1);
}

TEST_F(CoinFlyTest, LandedPictureFadesOutAndFreesItself) {
  scene.panel->ShowCoins(eng::Vec3(0.0f), scene.icon, 20, 1, nullptr, 1.0f);
  w.RunSeconds(1.0 + 0.05);
  CoinTween* coin0 = scene.panel->coinTweens[0].get();
  EXPECT_TRUE(coin0->node()->activeSelf()) << "still fading";
  w.RunSeconds(0.4);
  EXPECT_FALSE(coin0->node()->activeSelf());
  EXPECT_TRUE(coin0->isFree());
  coin0->node()->SetActive(true);
  EXPECT_FLOAT_EQ(coin0->image->color().a, 1.0f) << "opaque again when shown";
}

TEST_F(CoinFlyTest, LandingGrowsAndFadesLinearlyAndEndsByTheDriversClock) {
  eng::Node* n = w.CreateNode("Coin");
  CoinTweenPanel::BuildCoinPicture(*n);
  CoinTween* coin = n->GetComponent<CoinTween>();
  int landed = 0;
  coin->Move(0, eng::Vec3(0.0f), eng::Vec3(0.0f), nullptr, 1.0f, [&] { ++landed; }, 0.1f);
  coin->Step(0.1f);  // one step of the whole flight lands it
  ASSERT_EQ(landed, 1);
  // 0.3 s in frames of 0.1 s: 1/3 of the way per frame; the time left after the
  // third frame is a hair above 0 in single precision, so it ends on the fourth.
  struct Frame {
    float scale, alpha;
    bool shown;
  } frames[] = {{4.0f / 3.0f, 2.0f / 3.0f, true}, {5.0f / 3.0f, 1.0f / 3.0f, true}, {2.0f, 0.0f, true},
                {2.0f, 0.0f, false}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i + 1);
    w.Step(0.1);
    EXPECT_NEAR(n->localScale().x, frames[i].scale, 1e-5f);
    EXPECT_NEAR(coin->image->color().a, frames[i].alpha, 1e-5f);
    EXPECT_EQ(n->activeSelf(), frames[i].shown);
  }
  EXPECT_EQ(landed, 1);
  EXPECT_TRUE(coin->isFree());

  // Taken again mid-fade: the old fade stops and never hides the new flight.
  coin->Move(0, eng::Vec3(0.0f), eng::Vec3(0.0f), nullptr, 1.0f, nullptr, 0.1f);
  coin->Step(0.1f);
  w.Step(0.1);
  coin->Move(0, eng::Vec3(0.0f), eng::Vec3(0.0f), nullptr, 1.0f, nullptr, 10.0f);
  w.RunFrames(10, 0.1);
  EXPECT_TRUE(n->activeSelf());
  EXPECT_TRUE(coin->inFlight());
  EXPECT_EQ(n->localScale(), eng::Vec3(1.0f));
}

TEST_F(CoinFlyTest, SpreadTypesStayInTheirRanges) {
  scene.panel->bezierControlPoint->SetPosition(eng::Vec3(0.0f));
  struct Case {
    int type;
    float xMin, xMax, yMin, yMax;
  } cases[] = {{1, -1.5f, 1.5f, -2, -1}, {2, -2, 3, -3, -1}, {3, -5, 6, -3, 2},
               {4, -5, 6, -3, -1},      {5, -5, 7, -8, -1}, {9, 0, 0, 0, 0}};
  const float unit = 100.0f;  // an overlay canvas
  for (const Case& c : cases)
    for (int i = 0; i < 200; ++i) {
      const eng::Vec3 p = scene.panel->ControlPoint(c.type);
      ASSERT_GE(p.x, c.xMin * unit - 1e-3f) << c.type;
      ASSERT_LE(p.x, c.xMax * unit + 1e-3f) << c.type;
      ASSERT_GE(p.y, c.yMin * unit - 1e-3f) << c.type;
      ASSERT_LE(p.y, c.yMax * unit + 1e-3f) << c.type;
      if (c.type != 1) {
        ASSERT_FLOAT_EQ(p.y, std::round(p.y / unit) * unit) << "whole steps";
      }
    }
}

}  // namespace
