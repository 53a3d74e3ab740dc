// Persistent countdown: the stored deadline text, the h:m:s display, the
// time-out rule, and a wall clock set forward and back.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/CountDown.h"

using namespace eng;
using Vorn::CountDown;

namespace {

class CountDownTest : public ::testing::Test {
 protected:
  // Stores a deadline `seconds` from now under key, as a new period does.
  void StoreDeadlineIn(double seconds) {
    auto at = CountDown::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                     std::chrono::duration<double>(seconds));
    Prefs::SetString(key, CountDown::DeadlineText(std::chrono::floor<std::chrono::seconds>(at)));
  }
  // Frames in which the owner refreshes the countdown, as it does every frame.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step();
      cd.UpdateTextValue();
    }
  }
  // A countdown showing on `shown`.
  void Start(float minutes = 10.0f) {
    cd.StartCountTime([this](const std::string& t) { shown = t; }, minutes, key);
  }

  World world{World::Options::InMemory()};
  ManualClock& clock = *world.manualClock();
  const std::string key = "energyNumberCountDown";
  CountDown cd;
  std::string shown;
};

TEST_F(CountDownTest, DisplayIsHoursMinutesSecondsWithoutDays) {
  struct Case {
    double left;  // seconds
    const char* text;
  } cases[] = {
      {9 * 60 + 5, "0:9:5"},
      {59 * 60 + 59, "0:59:59"},
      {3 * 60, "0:3:0"},
      {25 * 3600, "1:0:0"},
      {26 * 3600 + 61, "2:1:1"},
  };
  for (const Case& c : cases) {
    StoreDeadlineIn(c.left);
    CountDown fresh;
    fresh.StartCountTime(10.0f, key);
    EXPECT_EQ(fresh.UpdataTime(), c.text) << c.left;
    EXPECT_FALSE(fresh.IsTimeOut());
  }
}

TEST_F(CountDownTest, NewDeadlineIsStoredInTheFixedFormAndFlushed) {
  clock.SetUtcOffset(2 * 3600);
  Start(10.0f);
  // The clock starts at 2027-01-01 00:00:00 UTC; the deadline is local time.
  EXPECT_EQ(Prefs::GetString(key), "2027-01-01 02:10:00");
  EXPECT_EQ(world.prefs().PendingCount(), 0u);
  cd.UpdateTextValue();
  EXPECT_EQ(shown, "0:10:0");
}

TEST_F(CountDownTest, StoredDeadlineIsResumedNotReplaced) {
  StoreDeadlineIn(3 * 60);
  const std::string stored = Prefs::GetString(key);
  Start(10.0f);
  EXPECT_EQ(Prefs::GetString(key), stored);
  cd.UpdateTextValue();
  EXPECT_EQ(shown, "0:3:0");
  EXPECT_EQ(cd.totalTime, 10.0f);
}

TEST_F(CountDownTest, PastDeadlineIsTimedOutAtOnce) {
  StoreDeadlineIn(-90);
  Start();
  EXPECT_TRUE(cd.IsTimeOut());
}

TEST_F(CountDownTest, PassesOnlyOnceAWholeSecondLate) {
  StoreDeadlineIn(0);
  Start();
  clock.Advance(0.99);
  cd.UpdataTime();
  EXPECT_FALSE(cd.IsTimeOut());
  clock.Advance(0.01);
  cd.UpdataTime();
  EXPECT_TRUE(cd.IsTimeOut());
}

TEST_F(CountDownTest, WallClockSetForwardTimesOutAndTheDisplayThenStays) {
  Start(10.0f);
  cd.UpdateTextValue();
  clock.ShiftWall(11 * 60);
  Play(61);  // the next refresh, a second of game time later
  EXPECT_TRUE(cd.IsTimeOut());
  EXPECT_EQ(shown, "0:-1:-1") << "the detecting refresh shows the overrun";
  Play(120);
  EXPECT_EQ(shown, "0:-1:-1") << "later refreshes leave it";
}

TEST_F(CountDownTest, WallClockSetBackLengthensTheWait) {
  Start(10.0f);
  clock.ShiftWall(-3600);
  cd.UpdateTextValue();
  EXPECT_EQ(shown, "1:10:0");
  EXPECT_FALSE(cd.IsTimeOut());
}

TEST_F(CountDownTest, DisplayFreezesWhileGameTimeStandsStillButTimeGoesOn) {
  Start(10.0f);
  cd.UpdateTextValue();
  EXPECT_EQ(shown, "0:10:0");
  world.time().timeScale = 0.0f;
  Play(120);  // two seconds of real time
  EXPECT_EQ(shown, "0:10:0");
  world.time().timeScale = 1.0f;
  Play(61);  // the next refresh, a second of game time later
  EXPECT_EQ(shown, "0:9:56") << "jumps by the three seconds that passed";
}

TEST_F(CountDownTest, UnreadableDeadlineCountsAsPassedAndIsRewritten) {
  for (const char* bad : {"1/1/2027 12:10:00 AM", "", "2027-02-30 10:00:00", "2027-01-01 24:00:00", "garbage"}) {
    SCOPED_TRACE(bad);
    Prefs::SetString(key, bad);
    const int warnings = Log::Count(LogLevel::Warning);
    CountDown fresh;
    fresh.StartCountTime(10.0f, key);
    EXPECT_TRUE(fresh.IsTimeOut());
    EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
    EXPECT_TRUE(fresh.GetTimeFromSystem(key).has_value()) << "rewritten in the stored form";
    EXPECT_EQ(world.prefs().PendingCount(), 0u);
  }
}

TEST_F(CountDownTest, DeadlineTextRoundTrips) {
  using namespace std::chrono;
  const CountDown::LocalTime t = local_days(year(2028) / February / 29) + hours(23) + minutes(5) + seconds(9);
  EXPECT_EQ(CountDown::DeadlineText(t), "2028-02-29 23:05:09");
  EXPECT_EQ(CountDown::ParseDeadlineText("2028-02-29 23:05:09"), t);
  EXPECT_FALSE(CountDown::ParseDeadlineText("2027-02-29 23:05:09").has_value());
  EXPECT_FALSE(CountDown::ParseDeadlineText("2028-02-29 23:05:09 ").has_value());
}

}  // namespace

// An edited store can hold any year the text form allows; the time left of a
// deadline centuries away or long past must not overflow.
TEST_F(CountDownTest, DeadlinesAtTheEndsOfTheTextFormCountWithoutOverflow) {
  struct Case {
    const char* stored;
    bool timedOut;
  } cases[] = {{"9999-12-31 23:59:59", false}, {"0000-01-01 00:00:00", true}, {"1970-01-01 00:00:00", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetString(key, c.stored);
    CountDown far;
    far.StartCountTime(10.0f, key);
    EXPECT_EQ(far.IsTimeOut(), c.timedOut);
    if (!c.timedOut) {
      EXPECT_EQ(far.UpdataTime().find('-'), std::string::npos);
    }
  }
}
