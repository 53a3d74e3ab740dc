// The arena's energy: first launch, expiries (also when full), time spent
// closed, spending, damaged stored values and a clock moved by the player.
#include <chrono>
#include <string>

#include "foundation/CountDown.h"
#include "foundation/StringContainer.h"
#include "tests/arena/ArenaRecordFixture.h"

namespace {

using std::chrono::seconds;
constexpr long long kLaunchWall = 1798761600;  // the headless clock's start, seconds since the epoch (UTC = local)

// The stored text of a deadline `s` seconds after the launch moment.
std::string DeadlineAt(long long s) {
  return Vorn::CountDown::DeadlineText(Vorn::CountDown::LocalTime(seconds(kLaunchWall + s)));
}

}  // namespace

class Energy : public ArenaRecordFixture {
 protected:
  Vorn::EnergyComsumption& Widget() { return *Arena::Instance()->energyComsumption; }
  // Seconds from now to the stored deadline; a large negative number when it does not read.
  long long DeadlineFromNow() {
    auto d = Vorn::CountDown::ParseDeadlineText(Stored(Vorn::StringContainer::energyNumberCountDown));
    if (!d) return -999999;
    return (*d - std::chrono::floor<seconds>(Vorn::CountDown::Now())).count();
  }
  std::string Shown() { return Widget().energyNumberText->text(); }
};

struct EnergyCase {
  const char* name;
  const char* storedEnergy;    // nullptr: none stored
  long long storedDeadline;    // seconds after the launch; INT64_MIN: none stored
  const char* storedText;      // a deadline text in place of storedDeadline (nullptr: none)
  int energyAfterLaunch;
  long long nextDueInAbout;    // seconds from now to the next energy, after the launch
};

class EnergyLaunch : public Energy, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyLaunch, StartsFromTheStore) {
  const EnergyCase& c = GetParam();
  if (c.storedEnergy) seedInts.emplace_back(Vorn::StringContainer::energyNumberName, std::stoi(c.storedEnergy));
  if (c.storedText) seedTexts.emplace_back(Vorn::StringContainer::energyNumberCountDown, c.storedText);
  else if (c.storedDeadline != INT64_MIN)
    seedTexts.emplace_back(Vorn::StringContainer::energyNumberCountDown, DeadlineAt(c.storedDeadline));
  LaunchToGame();
  world().RunFrames(3);
  EXPECT_EQ(Widget().energyNumber, c.energyAfterLaunch);
  EXPECT_EQ(Shown(), std::to_string(c.energyAfterLaunch));
  EXPECT_NEAR(static_cast<double>(DeadlineFromNow()), static_cast<double>(c.nextDueInAbout), 12.0);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EnergyLaunch,
    ::testing::Values(EnergyCase{"FirstLaunch", nullptr, INT64_MIN, nullptr, 2, 600},
                      EnergyCase{"FullAtAnExpiry", "5", -1, nullptr, 5, 600},
                      EnergyCase{"ClosedForAnHour", "3", -3000, nullptr, 4, 600},
                      EnergyCase{"MidPeriod", "1", 240, nullptr, 1, 240},
                      EnergyCase{"StoredAboveFive", "9", 300, nullptr, 5, 300},
                      EnergyCase{"StoredBelowZero", "-3", 300, nullptr, 0, 300},
                      EnergyCase{"DeadlineUnreadable", "2", INT64_MIN, "next tuesday", 2, 600},
                      EnergyCase{"DeadlineADayAhead", "2", 86400, nullptr, 2, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Energy, TheCountdownShowsTheTimeLeftWithoutLeadingZeros) {
  LaunchToGame();
  Wait(1.0);
  EXPECT_EQ(Widget().countDownText->text(), "0:9:59");
  Wait(61.0);
  EXPECT_EQ(Widget().countDownText->text(), "0:8:58");
}

TEST_F(Energy, FullEnergyStillPunchesAndStartsANewPeriod) {
  seedInts.emplace_back(Vorn::StringContainer::energyNumberName, 5);
  LaunchToGame();
  Clock().ShiftWall(601);
  // The display notices the expiry at its next refresh, within a second.
  ASSERT_TRUE(world().RunUntil([&] { return DeadlineFromNow() > 590; }, 1.5));
  EXPECT_EQ(Widget().energyNumber, 5);
  EXPECT_TRUE(Widget().punchTween.IsActive());
  EXPECT_NEAR(static_cast<double>(DeadlineFromNow()), 600.0, 2.0);
}

TEST_F(Energy, TwoMatchesFromTwoLeaveNoneAndTheFlightEndsBeforeTheContinuation) {
  LaunchToGame();
  int continued = 0;
  Widget().OnClickMatchingBtn([&] { ++continued; });
  Wait(0.5);
  EXPECT_EQ(continued, 0) << "the icon is still flying";
  Wait(0.5);
  EXPECT_EQ(continued, 1);
  Widget().OnClickMatchingBtn([&] { ++continued; });
  Wait(1.0);
  EXPECT_EQ(Widget().energyNumber, 0);
  EXPECT_EQ(eng::Prefs::GetInt(Vorn::StringContainer::energyNumberName, -1), 0);
  EXPECT_EQ(Widget().movingEnergyIcon->localScale(), eng::Vec3(0.0f)) << "the icon is back at rest";
  Widget().OnClickMatchingBtn([&] { ++continued; });
  Wait(1.0);
  EXPECT_EQ(Widget().energyNumber, 0) << "never below zero";
  EXPECT_EQ(continued, 3);
  Relaunch();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(Widget().energyNumber, 0);
}

TEST_F(Energy, AClockMovedForwardADayGivesOneEnergy) {
  LaunchToGame();
  Clock().ShiftWall(86400);
  Wait(1.2);
  EXPECT_EQ(Widget().energyNumber, 3);
  EXPECT_NEAR(static_cast<double>(DeadlineFromNow()), 600.0, 2.0);
  Wait(2.0);
  EXPECT_EQ(Widget().energyNumber, 3);
}

TEST_F(Energy, AClockMovedBackADayDoesNotStallTheRegeneration) {
  LaunchToGame();
  Clock().ShiftWall(-86400);
  world().RunFrames(3);
  EXPECT_NEAR(static_cast<double>(DeadlineFromNow()), 600.0, 2.0) << "the next energy is 10 minutes away, not a day";
  Clock().ShiftWall(601);
  Wait(1.2);
  EXPECT_EQ(Widget().energyNumber, 3);
}

TEST_F(Energy, TheWidgetCountsOutsideTheArena) {
  LaunchToGame();
  EXPECT_EQ(Arena::Instance()->energyComsumption->node()->localScale(), eng::Vec3(0.0f));
  Clock().ShiftWall(601);
  Wait(1.2);
  EXPECT_EQ(Widget().energyNumber, 3);
}
