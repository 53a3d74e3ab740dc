// Tools manager: delays by game time and by frames, and the weighted draw.
#include <gtest/gtest.h>

#include <utility>

#include "engine/Engine.h"
#include "foundation/ToolsManager.h"

using namespace eng;

namespace {

class ToolsManagerTest : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  // Built from the world, so it must stay declared after it: members are initialised in the order
  // of declaration.
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  std::vector<std::string> ran;
  // Returns an action that appends its label to ran, so the tests can check both whether and in
  // what order delays ended. The label is copied into the action, but the fixture is held by
  // pointer, so the action must not outlive the test.
  std::function<void()> Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
};

// Asks for a delay from its own Update, then hides itself.
struct Panel : Component {
  float seconds = 0.0f;
  std::function<void()> action;
  bool asked = false;
  void Update() override {
    // Update runs each frame, and without this guard the panel would ask for a new delay every
    // time.
    if (asked) return;
    asked = true;
    ToolsManager::Instance()->DelayBySecond(seconds, action);
  }
};

TEST_F(ToolsManagerTest, DelayOfZeroSecondsRunsInALaterFrameNeverInsideTheCall) {
  Panel* panel = world.CreateNode("panel")->AddComponent<Panel>();
  panel->action = Note("done");
  world.Step();  // its first Update asks; the timer phase of the same frame follows
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"done"});

  tools->DelayBySecond(-1.0f, Note("negative"));
  // Still only "done" from before: a negative delay behaves like zero and waits for the next Step
  // instead of running inside the call.
  EXPECT_EQ(ran.size(), 1u);
  world.Step();
  EXPECT_EQ(ran.back(), "negative");
}

TEST_F(ToolsManagerTest, DelayWaitsGameTimeAndStandsStillAtTimeScaleZero) {
  tools->DelayBySecond(0.5f, Note("half"));
  // With the scale at zero, two seconds of frames add no game time, so the half second has not
  // begun to pass when the scale returns to 1.
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_TRUE(ran.empty());
  world.time().timeScale = 1.0f;
  // At 60 frames a second half a second is 30 frames. After 29 the delay must still wait; the two
  // further frames leave one to spare for rounding in the summed time.
  world.RunFrames(29);
  EXPECT_TRUE(ran.empty());
  world.RunFrames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"half"});
}

TEST_F(ToolsManagerTest, DelayOutlivesTheHiddenOrDestroyedCallerButNotTheToolsObject) {
  Node* panel = world.CreateNode("panel");
  panel->SetActive(false);
  tools->DelayBySecond(0.1f, Note("hidden"));
  world.Destroy(panel);
  world.RunSeconds(0.2);
  EXPECT_EQ(ran, std::vector<std::string>{"hidden"});

  tools->DelayBySecond(0.1f, Note("orphan"));
  tools->DelayByFrame(3, Note("orphan frames"));
  world.Destroy(tools->node());
  world.RunSeconds(0.5);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ToolsManagerTest, WaitSomeTimeStartedOnTheToolsObjectIsTheSameDelay) {
  // Starting the routine by hand, bound to the life of the tools node, must match DelayBySecond:
  // nothing runs inside the call, and a zero wait ends in the next Step.
  world.scheduler().StartRoutine(tools->node()->life(), tools->WaitSomeTime(0.0f, Note("routine")));
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran.size(), 1u);
}

// Runs a function once, in its first Update.
struct Asker : Component {
  std::function<void()> ask;
  void Update() override {
    // The exchange empties ask before the function is called, so later Updates find nothing to
    // run.
    if (ask) std::exchange(ask, nullptr)();
  }
};

TEST_F(ToolsManagerTest, DelayByFrameCountsFrameEnds) {
  struct Case {
    float frames;
    int64_t frameOffset;  // frame whose end runs it, from the asking frame; -1: inside the call
  } cases[] = {{0.0f, -1}, {-2.0f, -1}, {1.0f, 0}, {1.5f, 1}, {3.0f, 2}};
  // A count of zero or less runs at once. Otherwise a fraction counts as a whole frame and the end
  // of the asking frame is the first one counted: 1 ends in the asking frame, 1.5 needs two frame
  // ends and so lands one frame later, and 3 lands two later.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    int64_t askedIn = -1, ranIn = -1;
    bool insideTheCall = false;
    // The function captures the locals of this loop pass by reference, so it has to finish within
    // the pass. Five frames are enough for the longest case, which needs three frame ends.
    world.CreateNode("asker")->AddComponent<Asker>()->ask = [&] {
      askedIn = world.time().frameCount;
      tools->DelayByFrame(c.frames, [&] { ranIn = world.time().frameCount; });
      // Read straight after the call: a frame number already stored here means the action ran
      // before DelayByFrame returned.
      insideTheCall = ranIn >= 0;
    };
    world.RunFrames(5);
    ASSERT_GE(ranIn, 0);
    if (c.frameOffset < 0) {
      EXPECT_TRUE(insideTheCall);
    } else {
      EXPECT_FALSE(insideTheCall);
      EXPECT_EQ(ranIn - askedIn, c.frameOffset);
    }
  }
}

TEST(ToolsManagerRoll, FreeWheelTableBoundaries) {
  // The running sums are 34, 64, 84, 94, 96, 98, 99 and 100, and a roll takes the first index
  // whose sum is greater than it. So 33 gives 0, 34 gives 1, 64 gives 2 and 99 gives 7. No sum
  // exceeds 100, which falls back to index 0 and brings that index to 34 rolls in all.
  const std::vector<int> free{34, 30, 20, 10, 2, 2, 1, 1};
  for (int r = 1; r <= 33; ++r) EXPECT_EQ(ToolsManager::IndexOfRoll(free, r), 0) << r;
  for (int r = 34; r <= 63; ++r) EXPECT_EQ(ToolsManager::IndexOfRoll(free, r), 1) << r;
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 64), 2);
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 99), 7);
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 100), 0) << "the top roll wraps to index 0";
  // The weights add up to only 20, so a roll of 50 passes every sum and takes the same fallback.
  EXPECT_EQ(ToolsManager::IndexOfRoll({10, 10}, 50), 0) << "a surplus total goes to index 0";
  EXPECT_EQ(ToolsManager::IndexOfRoll({}, 1), 0);
}

TEST(ToolsManagerRoll, DrawStaysInRangeAndFollowsTheWeights) {
  World world(World::Options::InMemory());
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  const std::vector<int> video{20, 20, 20, 10, 10, 10, 5, 5};
  std::vector<int> hits(video.size());
  // The checked access throws on an index outside the table, so each draw is also a range test.
  for (int i = 0; i < 20000; ++i) ++hits.at(tools->RandomButUnfair(video, 100));
  // The weights total 100, so index 0 should come up in 20 of 100 draws and index 7 in 5. The
  // margins are more than six standard deviations wide at 20000 draws, so chance alone will hardly
  // fail the test.
  EXPECT_NEAR(hits[0] / 20000.0, 0.20, 0.02);
  EXPECT_NEAR(hits[7] / 20000.0, 0.05, 0.01);
  EXPECT_EQ(tools->RandomButUnfair({5}, 0), 0) << "a total below 1 still draws safely";
}

TEST(ToolsManagerPose, ArenaPoseIsTakenFromTheCameraPointAtStart) {
  World world(World::Options::InMemory());
  Node* point = world.CreateNode("pvpCam");
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  tools->pvpCamTrans = point;
  point->SetPosition(Vec3(0.0f, 9.0f, -4.0f));  // moved during start-up, before the tools start
  world.Step();
  EXPECT_EQ(tools->pvpCamStartPos, Vec3(0.0f, 9.0f, -4.0f));
}

}  // namespace
