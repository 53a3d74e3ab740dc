// The keys: collected from key boxes up to 3, kept across launches, read back
// clamped, and the testers' shortcut.
#include <string>

#include "tests/rewards_lucky/LuckyTest.h"

using namespace eng;

namespace {

// Checks that the key count in memory, the count shown by the scene and the stored count agree as
// keys are collected, spent or loaded at launch. Each test seeds the store through LaunchWith,
// drives the manager or taps eggs, lets simulated time run, then compares keysCount with what the
// nodes show. LaunchWith seeds the store on the first launch only, so a count read after
// RelaunchAfterCrash and RunToGame is the one the game itself stored.
class LuckyKeys : public LuckyTest {
 protected:
  int ShownSlots() {
    int n = 0;
    for (auto& k : Boxes()->keys) n += k->node()->activeInHierarchy();
    return n;
  }
  int FlyingKeys() {
    int n = 0;
    Find("Canvas")->Walk([&](const Node& c) {
      // rfind from position 0 can match only at the start of the name, so this is a prefix test.
      // The bool adds 0 or 1.
      n += c.name().rfind("FlyKey", 0) == 0 && c.activeInHierarchy();
      return false;
    });
    return n;
  }
};

TEST_F(LuckyKeys, KeyBoxesFlyKeysToTheCounterUpToThreeAndEachIsStoredAtOnce) {
  LaunchWith(1);
  LuckyBoxManager* m = Boxes();
  ASSERT_EQ(m->keysCount, 1);
  EXPECT_EQ(m->keyGroup->alpha, 0.0f) << "the run's counter starts transparent";
  const Vec3 boxAt{0.0f, 1.0f, 6.0f};  // a key box on the road in front of the camera
  // Starting from 1 key, the third flight begins at the limit: its icon must still fly and land,
  // while count, text and slots stay at 3.
  for (int expected : {2, 3, 3}) {
    m->ShowKeyCount();
    m->Fly(boxAt);
    world().Step();
    EXPECT_EQ(FlyingKeys(), 1) << "one icon per collected key";
    world().RunSeconds(0.7);
    EXPECT_EQ(FlyingKeys(), 0) << "the icon is destroyed when it lands";
    EXPECT_EQ(m->keysCount, expected);
    EXPECT_EQ(m->keyText->text(), std::to_string(expected));
    EXPECT_EQ(ShownSlots(), expected);
  }
  world().RunSeconds(1.7);
  EXPECT_EQ(m->keyGroup->alpha, 0.0f) << "the counter fades out after the landing";
  // Each AddKey flushed: a crash right now keeps the three keys.
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(Boxes()->keysCount, 3);
}

struct StoredKeys {
  const char* name;
  int stored;
  int read;
};

class StoredKeysRead : public LuckyKeys, public ::testing::WithParamInterface<StoredKeys> {};

TEST_P(StoredKeysRead, IsClampedToTheKeySlots) {
  const int warningsBefore = Log::Count(LogLevel::Warning);
  LaunchWith(GetParam().stored);
  EXPECT_EQ(Boxes()->keysCount, GetParam().read);
  EXPECT_EQ(ShownSlots(), GetParam().read);
  // Here -2 is read as 0 and 7 as 3, and each such correction must log a warning.
  if (GetParam().stored != GetParam().read) {
    EXPECT_GT(Log::Count(LogLevel::Warning), warningsBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredKeysRead,
                         ::testing::Values(StoredKeys{"negative", -2, 0}, StoredKeys{"none", 0, 0},
                                           StoredKeys{"two", 2, 2}, StoredKeys{"full", 3, 3},
                                           StoredKeys{"too_many", 7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Shortcut {
  const char* name;
  bool tester;
  int keysAfter;
};

class KeyShortcut : public LuckyKeys, public ::testing::WithParamInterface<Shortcut> {};

TEST_P(KeyShortcut, FillsTheKeysInMemoryOnlyForTesters) {
  // Has to be set before LaunchWith, whose seeding step runs it, so the game boots with the tester
  // flag already stored.
  extraSetup = [](World& w) {
    if (GetParam().tester) w.prefs().SetInt("TestPlayer", 1);
  };
  LaunchWith(1);
  world().input().FeedKeyDown("c");
  world().Step();
  world().input().FeedKeyUp("c");
  world().Step();
  EXPECT_EQ(Boxes()->keysCount, GetParam().keysAfter);
  // The default of -1 tells a missing entry from a stored 1. For the tester, memory holds 3 while
  // the store still says 1.
  EXPECT_EQ(Prefs::GetInt("KeysCount", -1), 1) << "nothing is stored";
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyShortcut,
                         ::testing::Values(Shortcut{"tester", true, 3}, Shortcut{"player", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LuckyKeys, SpentKeysStayGoneAfterARelaunch) {
  LaunchWith(3);
  OpenScreen();
  OpenEgg(0);
  OpenEgg(1);
  EXPECT_EQ(Boxes()->keysCount, 1);
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(Boxes()->keysCount, 1);
  EXPECT_EQ(ShownSlots(), 1);
}

TEST_F(LuckyKeys, AnEggWithoutAKeyStaysClosedAndTheSlotsBlink) {
  LaunchWith(3);
  OpenScreen();
  for (int i = 0; i < 3; ++i) OpenEgg(i);
  ASSERT_EQ(Boxes()->keysCount, 0);
  // With no key left, 0.2 s stops in the middle of the blink, when the slots are visible although
  // the count is 0.
  OpenEgg(3, 0.2);
  EXPECT_FALSE(Egg(3)->isOpen);
  EXPECT_EQ(Boxes()->GetLeftBoxCount(), 3);
  EXPECT_EQ(ShownSlots(), 3) << "every slot blinks";
  world().RunSeconds(0.8);
  EXPECT_EQ(ShownSlots(), 0) << "and hides when the blink ends";
}

}  // namespace
