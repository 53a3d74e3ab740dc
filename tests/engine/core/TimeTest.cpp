// Game time, real time, timed calls and routines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

using namespace eng;

namespace {
struct Owner : Component {
  bool Call(std::string_view m) override {
    if (m == "Ping") {
      ++pings;
      return true;
    }
    return false;
  }
  int pings = 0;
};

// Calls itself by name and stops itself from inside the call, as a blinking
// hint that ends itself does.
struct SelfStopper : Component {
  enum class How { CancelByName, CancelAll, CancelById };
  How how = How::CancelByName;
  Scheduler::Id id = 0;
  int calls = 0;
  bool invokingInside = false;
  bool Call(std::string_view m) override {
    if (m != "Blink") return false;
    auto& s = world().scheduler();
    invokingInside = s.IsInvoking(this, "Blink");
    if (++calls == 2) {
      if (how == How::CancelByName) s.CancelInvoke(this, "Blink");
      if (how == How::CancelAll) s.CancelInvoke(this);
      if (how == How::CancelById) s.Cancel(id);
    }
    return true;
  }
};

class Timing : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  Node* node = world.CreateNode("owner");
  Owner* owner = node->AddComponent<Owner>();
};

Routine Counter(int* steps, World& w) {
  ++*steps;
  co_await Wait::Seconds(1.0);
  ++*steps;
  co_await Wait::RealSeconds(1.0);
  ++*steps;
  (void)w;
}

Routine Child(std::vector<int>* order) {
  order->push_back(2);
  co_await Wait::Frames(1);
  order->push_back(3);
}
Routine Parent(std::vector<int>* order) {
  order->push_back(1);
  co_await Child(order);
  order->push_back(4);
}
}  // namespace

TEST_F(Timing, DelaysWaitAtTimeScaleZeroButRealTimeOnesDoNot) {
  int game = 0, real = 0;
  world.scheduler().After(owner->life(), 0.5, [&] { ++game; });
  world.scheduler().After(owner->life(), 0.5, [&] { ++real; }, true);
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  world.time().timeScale = 1.0f;
  world.RunSeconds(0.6);
  EXPECT_EQ(game, 1);
}

TEST_F(Timing, ZeroDelayNeverRunsInsideTheCall) {
  int ran = 0;
  world.scheduler().After(owner->life(), 0.0, [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  world.Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(Timing, DestroyedOwnerNeverRunsItsWork) {
  int ran = 0, steps = 0;
  world.scheduler().After(owner->life(), 0.1, [&] { ++ran; });
  world.scheduler().AfterFrames(owner->life(), 3, [&] { ++ran; });
  world.scheduler().Invoke(owner, "Ping", 0.1);
  world.scheduler().StartRoutine(owner->life(), Counter(&steps, world));
  EXPECT_EQ(steps, 1) << "a routine runs at once up to its first wait";
  world.Destroy(node);
  world.RunSeconds(3.0);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(world.scheduler().PendingCount(), 0u);
}

TEST_F(Timing, RoutineWaitsGameThenRealSeconds) {
  int steps = 0;
  world.scheduler().StartRoutine(owner->life(), Counter(&steps, world));
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_EQ(steps, 1);
  world.time().timeScale = 1.0f;
  world.RunSeconds(1.05);
  EXPECT_EQ(steps, 2);
  world.time().timeScale = 0.0f;  // real seconds go on
  world.RunSeconds(1.05);
  EXPECT_EQ(steps, 3);
}

TEST_F(Timing, AwaitedRoutineRunsToItsEndFirst) {
  std::vector<int> order;
  world.scheduler().StartRoutine(owner->life(), Parent(&order));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  world.RunFrames(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Timing, InvokeByNameCanBeCancelledAndRepeats) {
  auto& s = world.scheduler();
  s.Invoke(owner, "Ping", 0.5, 0.5);
  EXPECT_TRUE(s.IsInvoking(owner, "Ping"));
  world.RunSeconds(1.6);
  EXPECT_EQ(owner->pings, 3);
  s.CancelInvoke(owner, "Ping");
  EXPECT_FALSE(s.IsInvoking(owner, "Ping"));
  world.RunSeconds(1.0);
  EXPECT_EQ(owner->pings, 3);
}

TEST_F(Timing, RepeatingCallCancelledFromInsideItsOwnCallStops) {
  struct Case {
    const char* name;
    SelfStopper::How how;
  };
  for (const Case& c : {Case{"by name", SelfStopper::How::CancelByName}, Case{"all names", SelfStopper::How::CancelAll},
                        Case{"by id", SelfStopper::How::CancelById}}) {
    SCOPED_TRACE(c.name);
    SelfStopper* blink = world.CreateNode("hint")->AddComponent<SelfStopper>();
    blink->how = c.how;
    blink->id = world.scheduler().Invoke(blink, "Blink", 0.1, 0.1);
    world.RunSeconds(1.0);
    EXPECT_EQ(blink->calls, 2);
    EXPECT_TRUE(blink->invokingInside) << "still invoking while it runs";
    EXPECT_FALSE(world.scheduler().IsInvoking(blink, "Blink"));
  }
}

Routine StopsItself(World& w, std::vector<int>* steps, Scheduler::Id* self) {
  steps->push_back(1);
  co_await Wait::Seconds(0.1);
  steps->push_back(2);
  w.scheduler().StopRoutine(*self);
  co_await Wait::Seconds(0.1);
  steps->push_back(3);
}

TEST_F(Timing, RoutineStoppedFromInsideItselfGoesNoFurther) {
  std::vector<int> steps;
  Scheduler::Id id = 0;
  id = world.scheduler().StartRoutine(node->life(), StopsItself(world, &steps, &id));
  world.RunSeconds(1.0);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

Routine NoteAfter(double seconds, std::vector<std::string>* ran, std::string what) {
  co_await Wait::Seconds(seconds);
  ran->push_back(std::move(what));
}

TEST_F(Timing, WorkDueInTheSameFrameRunsInTheOrderItsWaitsEnded) {
  auto& s = world.scheduler();
  std::vector<std::string> ran;
  auto note = [&ran](std::string w) { return [&ran, w] { ran.push_back(w); }; };
  s.After(node->life(), 0.25, note("late"));
  s.After(node->life(), 0.05, note("early"));
  s.StartRoutine(node->life(), NoteAfter(0.15, &ran, "middle routine"));
  s.After(node->life(), 0.05, note("early, asked second"));
  s.After(node->life(), 0.10, note("real"), true);
  world.Step(0.3);  // a stall: everything falls due in one frame
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "early, asked second", "real", "middle routine", "late"}));
}

TEST_F(Timing, FrameClockReadings) {
  world.time().timeScale = 0.5f;
  world.Step(0.1);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(world.time().frameCount, 1);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 0.1, 1e-9);
}

TEST(Events, HandlersMayUnsubscribeAndSubscribeDuringARaise) {
  Event<int> ev;
  std::vector<std::string> calls;
  Event<int>::Id second = 0;
  ev.Subscribe([&](int) {
    calls.push_back("first");
    ev.Unsubscribe(second);
    ev.Subscribe([&](int) { calls.push_back("late"); });
  });
  second = ev.Subscribe([&](int) { calls.push_back("second"); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  int owner = 0;
  ev.Clear();
  EXPECT_FALSE(ev.HasSubscribers());
  ev.Subscribe([](int) {}, &owner);
  EXPECT_TRUE(ev.HasSubscribers());
  ev.UnsubscribeAll(&owner);
  EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Randoms, RangesFollowTheEngineRules) {
  Rng rng(42);
  bool sawMax = false;
  for (int i = 0; i < 10000; ++i) {
    int v = rng.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = rng.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(rng.Range(5, 5), 5);
  Rng a(7), b(7);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

// A run of more frames than an int counts (--seconds 4e7 is 2.4e9 frames)
// runs, here until the game quits, instead of wrapping round to none.
TEST(RunSeconds, ASpanBeyondAnIntOfFramesRunsUntilTheGameQuits) {
  World w(World::Options::InMemory());
  w.AddSystem(World::Phase::EndOfFrame, [&w] {
    if (w.time().frameCount >= 5) w.Quit();
  });
  w.RunSeconds(4.0e7);
  EXPECT_EQ(w.time().frameCount, 5);
  World again(World::Options::InMemory());
  EXPECT_TRUE(again.RunUntil([&again] { return again.time().frameCount == 3; }, 1.0e8));
}
