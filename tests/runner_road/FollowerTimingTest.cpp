// A long formation at the road's end: six followers and the mount walk to the
// road's end point pair by pair (2.5, 3.5 and 4.5 s), odd slots to its right,
// even ones to its left, and all of them land on the board.
#include <algorithm>
#include <vector>

#include "RoadTest.h"

using namespace eng;

namespace {

struct Walker {
  Handle<Follow> follow;
  int index = 0;
  Vec3 target{0.0f};     // the road's end point, one unit to the side
  double arrival = -1.0;  // seconds of game time from the road's end; -1: not yet
};

}  // namespace

TEST_F(RoadTest, SixFollowersReachTheRoadsEndPairByPairAndAllLand) {
  beforeBoot = [](World& w) { w.prefs().SetInt("FirstTip", 1); };
  LaunchOnLevel(0);
  TapToStart();
  // The first cage is shot open and its dinosaur becomes the mount.
  RunToZ(24.0f);
  ASSERT_NE(hero()->currentRider.get(), nullptr) << "the first cage gave the hero a mount";
  ASSERT_TRUE(dc()->followList.empty());
  // Six more freed dinosaurs of the mount's level join the formation, the
  // way a broken cage hands its dinosaur over while the hero has a mount.
  Dinosaur* tpl = dc()->TemplateOf(0, false);
  ASSERT_NE(tpl, nullptr);
  for (int i = 0; i < 6; ++i) {
    Node* freed = world().Instantiate(tpl->node(), hero()->node()->position() + Vec3(0.0f, 0.0f, 2.0f),
                                      Quat(1, 0, 0, 0));
    dc()->AddFollowDinosaur(freed, 0, false);
  }
  ASSERT_EQ(dc()->followList.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dc()->followList[static_cast<size_t>(i)]->index, i);

  // The player steers past the second cage and the slot machine to the road's end.
  Drag(6.0f, 20);
  RunToZ(45.0f);
  Drag(-6.0f, 40);
  ASSERT_TRUE(world().RunUntil([&] { return GameSettings::GameProcess() == GameSettings::Merge; }, 90.0));
  const double endTime = world().time().time;

  Spline* road = run()->lines.front().get();
  ASSERT_NE(road, nullptr);
  const Vec3 end = road->controlPoint(road->controlPointCount() - 1)->position();
  const Vec3 right = run()->node()->right();
  std::vector<Walker> walkers;
  for (auto& h : dc()->followList) {
    Follow* f = h.get();
    ASSERT_NE(f, nullptr);
    walkers.push_back({h, f->index, end + (f->index % 2 == 1 ? right : -right)});
  }
  ASSERT_EQ(walkers.size(), 7u) << "six followers and the mount's copy";
  EXPECT_EQ(walkers.back().index, 0) << "the mount walks from slot 0";

  // Each walker's first frame on its point, in game time from the road's end.
  world().RunUntil(
      [&] {
        for (Walker& w : walkers)
          if (Follow* f = w.follow.get(); f && w.arrival < 0.0 &&
                                          glm::distance(f->node()->position(), w.target) < 1e-3f)
            w.arrival = world().time().time - endTime;
        return std::all_of(walkers.begin(), walkers.end(), [](const Walker& w) { return w.arrival >= 0.0; });
      },
      8.0);
  const double frame = 1.0 / 60.0;
  for (const Walker& w : walkers) {
    SCOPED_TRACE(testing::Message() << "slot " << w.index);
    const double expected = 2.5 + static_cast<double>(w.index / 2);
    EXPECT_NEAR(w.arrival, expected, 1.5 * frame);
    // Odd slots end one unit to the right of the road's end, even ones to the left.
    EXPECT_NEAR(glm::dot(w.target - end, right), w.index % 2 == 1 ? 1.0f : -1.0f, 1e-4f);
  }

  // All seven land, each on a cell of its own, and the board opens.
  ASSERT_TRUE(world().RunUntil([&] { return dc()->startSelect; }, 10.0));
  EXPECT_TRUE(dc()->followList.empty());
  const std::vector<int> board = BoardLevels();
  EXPECT_EQ(std::count(board.begin(), board.end(), 0), 7);
  EXPECT_EQ(std::count_if(board.begin(), board.begin() + 7, [](int l) { return l == 0; }), 7)
      << "the first seven cells, one each";
}
