// After a won arena match the wheel's arena form opens, and its close hands
// over to the arena win panel. Whatever the player taps on the wheel and when
// (spinning and closing at once, a video spin closed before it pays, a tap on
// close while the spin's own close is due), the wheel never stands over the
// win panel, and the win panel opens once.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rewards/Spin.h"
#include "rewards/WinPanel.h"
#include "services/AdManager.h"
#include "tests/arena_match/ArenaMatchFixture.h"

namespace {

struct WheelTap {
  double at;        // seconds after the wheel began to open
  const char* what; // "close", "spin", "video"
};

struct WheelCase {
  const char* name;
  std::vector<WheelTap> taps;
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class ArenaWheelAfterWin : public ArenaMatchFixture, public ::testing::WithParamInterface<WheelCase> {
 protected:
  eng::Node* ButtonOf(Spin* wheel, const std::string& what) {
    eng::Button* b = what == "close" ? wheel->closeButton.get()
                     : what == "spin" ? wheel->winSpinBtn.get()
                                      : wheel->winvideoButton.get();
    return b ? b->node() : nullptr;
  }
  static bool WheelShows(Spin* wheel) {
    eng::Node* p = wheel->parent.get();
    return p && p->activeInHierarchy() && (!wheel->group || wheel->group->alpha > 0.01f);
  }
};

TEST_P(ArenaWheelAfterWin, TheWheelNeverStandsOverTheWinPanel) {
  // A roster that beats the first band's army.
  SeedRoster("0,2,", "2.1.", "1,", "1.");
  Home();
  Enter();
  if (AdManager* ads = AdManager::Instance()) world().RunUntil([&] { return ads->isRewardedAvailable(); }, 10.0);
  MatchToFight();
  ASSERT_TRUE(world().RunUntil([&] { return hub()->battleOver; }, 120.0)) << "the fight never ended";
  ASSERT_EQ(hub()->enemyCount(), 0) << "a won match";
  Spin* wheel = Spin::Instance();
  ASSERT_TRUE(world().RunUntil([&] { return wheel->isUsing; }, 4.0)) << "no wheel after an arena win";

  WinPanel* win = WinPanel::instance();
  const int pvpWins = win->shownPvpWins;
  const double opened = world().time().unscaledTime;
  size_t next = 0;
  int overlapFrames = 0;
  // Taps as the case says, then a few more closes, as an impatient player does.
  std::vector<WheelTap> taps = GetParam().taps;
  for (double t : {6.0, 9.0, 12.0}) taps.push_back({t, "close"});
  while (world().time().unscaledTime - opened < 16.0) {
    const double since = world().time().unscaledTime - opened;
    if (next < taps.size() && since >= taps[next].at) {
      if (eng::Node* b = ButtonOf(wheel, taps[next].what); b && b->activeInHierarchy()) Tap(b);
      ++next;
      continue;
    }
    world().Step();
    if (win->isShow && WheelShows(wheel)) ++overlapFrames;
  }
  EXPECT_TRUE(win->isShow) << "the arena win panel after the wheel";
  EXPECT_EQ(win->shownPvpWins, pvpWins + 1) << "the arena win panel opens once";
  EXPECT_EQ(overlapFrames, 0) << "frames with the wheel over the win panel";
  EXPECT_FALSE(WheelShows(wheel)) << "the wheel is left open over the win panel";
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ArenaWheelAfterWin,
    ::testing::Values(WheelCase{"CloseWhileItFadesIn", {{0.05, "close"}}},
                      WheelCase{"SpinThenCloseAtOnce", {{0.5, "spin"}, {0.5, "close"}, {0.6, "close"}}},
                      WheelCase{"CloseThenSpinAtOnce", {{0.5, "close"}, {0.5, "spin"}}},
                      WheelCase{"VideoThenCloseBeforeItPays", {{0.5, "video"}, {0.5, "close"}, {0.55, "close"}}},
                      WheelCase{"VideoSpinRunsOut", {{0.5, "video"}}},
                      WheelCase{"SpinThenVideoThenClose", {{0.5, "spin"}, {0.6, "video"}, {0.7, "close"}}},
                      WheelCase{"CloseWhenTheVideoSpinStops", {{0.5, "video"}, {4.0, "close"}, {4.5, "close"}, {5.0, "close"}}},
                      WheelCase{"FreeSpinThenVideoSpin", {{0.5, "spin"}, {4.5, "video"}}},
                      WheelCase{"SpinWhileItFadesOut", {{0.5, "close"}, {0.55, "spin"}, {0.6, "video"}, {0.7, "spin"}}}),
    [](const ::testing::TestParamInfo<WheelCase>& i) { return std::string(i.param.name); });

}  // namespace
