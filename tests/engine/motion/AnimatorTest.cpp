// Animator: clip events, transitions, cross-fades and game time.
#include <gtest/gtest.h>

#include "engine/motion/Animator.h"
#include "engine/Engine.h"

using namespace eng;

namespace {
// Counts the animation events it hears.
struct Listener : Component {
  std::vector<std::string> heard;
  bool Call(std::string_view m) override {
    if (m != "Hit" && m != "Start") return false;
    heard.emplace_back(m);
    return true;
  }
  int Count(std::string_view m) const { return static_cast<int>(std::count(heard.begin(), heard.end(), m)); }
};

// A unit's controller: Idle <-> Walk on "Walk", Attack on the "Attack"
// trigger and back to Idle at its end; Attack hits at 0.25 s.
std::shared_ptr<AnimatorController> UnitController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Walk", AnimatorParameterType::Bool);
  c->AddParameter("Attack", AnimatorParameterType::Trigger);
  c->AddState("Idle", AnimationClip{"IdleClip", 1.0f, true, {}});
  c->AddState("Walk", AnimationClip{"WalkClip", 0.8f, true, {}});
  c->AddState("Attack", AnimationClip{"Attack01Clip", 0.5f, false, {}}).clip.AddEvent(0.25f, "Hit");
  c->AddState("Taunt", AnimationClip{"TauntClip", 1.0f, false, {}});
  c->AddTransition("Idle", "Walk").If("Walk");
  c->AddTransition("Walk", "Idle").IfNot("Walk");
  c->AddTransition("", "Attack").If("Attack");
  c->AddTransition("Attack", "Idle").ExitTime(1.0f);
  c->defaultState = "Idle";
  return c;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  Node* unit = world.CreateNode("unit");
  Animator* anim = unit->AddComponent<Animator>();
  Listener* ears = unit->AddComponent<Listener>();
  void SetUp() override { anim->SetController(UnitController()); }
  std::string State() const { return anim->GetCurrentAnimatorStateInfo().name; }
};
}  // namespace

TEST(AnimatorEvents, FireOncePerPassOfTheirTime) {
  struct Case {
    bool loop;
    float eventTime;  // seconds into a 1 s clip
    double seconds;   // run time
    int expected;
  };
  const Case cases[] = {
      {false, 0.5f, 0.48, 0},  // not yet reached
      {false, 0.5f, 0.53, 1},  // just passed
      {false, 0.5f, 3.0, 1},   // a finished clip raises nothing more
      {false, 1.0f, 3.0, 1},   // an event at the very end fires once
      {false, 0.0f, 0.1, 1},   // an event at 0 fires as the state starts
      {true, 0.5f, 3.2, 3},    // once in each loop
      {true, 0.0f, 2.5, 3},    // loop starts at 0, 1, 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.eventTime << " after " << c.seconds);
    World world{World::Options::InMemory()};
    Node* n = world.CreateNode("box");
    auto* anim = n->AddComponent<Animator>();
    auto* a = n->AddComponent<Listener>();
    auto* b = n->AddComponent<Listener>();
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState("Broken", AnimationClip{"BrokenClip", 1.0f, c.loop, {}}).clip.AddEvent(c.eventTime, "Hit");
    anim->SetController(ctl);
    world.RunSeconds(c.seconds);
    EXPECT_EQ(a->Count("Hit"), c.expected);
    EXPECT_EQ(b->Count("Hit"), c.expected) << "every component of the object hears the event";
  }
}

TEST(AnimatorEvents, RaiseInClipOrderAndWarnWithoutReceiver) {
  World world{World::Options::InMemory()};
  Node* n = world.CreateNode("egg");
  auto* anim = n->AddComponent<Animator>();
  auto* ears = n->AddComponent<Listener>();
  auto ctl = std::make_shared<AnimatorController>();
  AnimationClip clip{"Broken", 0.5f, false, {}};
  clip.AddEvent(0.3f, "Hit").AddEvent(0.1f, "Start").AddEvent(0.2f, "Nobody");
  ctl->AddState("Broken", clip);
  anim->SetController(ctl);
  const int warnings = Log::Count(LogLevel::Warning);
  world.RunFrames(60);
  EXPECT_EQ(ears->heard, (std::vector<std::string>{"Start", "Hit"}));
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
}

TEST_F(AnimatorFixture, BoolSwitchesOnTheNextFrame) {
  anim->SetBool("Walk", true);
  EXPECT_EQ(State(), "Idle");
  world.Step();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Walk"));
  EXPECT_EQ(anim->currentClipName(), "WalkClip");
  anim->SetBool("Walk", false);
  world.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, TriggerFiresOnceAndStateReturnsAtItsEnd) {
  anim->SetTrigger("Attack");
  world.Step();
  EXPECT_EQ(State(), "Attack");
  EXPECT_EQ(anim->currentClipName(), "Attack01Clip");
  world.RunSeconds(0.5);
  EXPECT_EQ(State(), "Idle") << "the exit-time transition leaves at the clip's end";
  EXPECT_EQ(ears->Count("Hit"), 1);
  world.RunSeconds(1.0);
  EXPECT_EQ(State(), "Idle") << "the trigger was used up";
  EXPECT_EQ(ears->Count("Hit"), 1);
}

TEST_F(AnimatorFixture, CrossFadeKeepsTheSourceCurrentUntilTheFadeEnds) {
  world.RunSeconds(0.3);
  anim->CrossFade("Taunt", 0.2f);
  world.Step();
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(anim->GetNextAnimatorStateInfo().name, "Taunt");
  world.RunSeconds(0.2);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(State(), "Taunt");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 0.02f)
      << "the target played during the fade";
}

TEST_F(AnimatorFixture, PlayKeepsARunningStateUnlessGivenATime) {
  anim->Play("Taunt");
  EXPECT_EQ(State(), "Taunt") << "Play switches at once";
  world.RunSeconds(0.5);
  anim->Play("Taunt");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.02f);
  anim->Play("Taunt", 0.0f);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  anim->Play("NoSuchState");
  EXPECT_EQ(State(), "Taunt");
}

TEST_F(AnimatorFixture, TimeScaleZeroStopsClipsEventsAndTransitions) {
  anim->Play("Attack");
  world.time().timeScale = 0.0f;
  anim->SetBool("Walk", true);
  world.RunSeconds(2.0);
  EXPECT_EQ(State(), "Attack");
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_EQ(ears->Count("Hit"), 0);
  world.time().timeScale = 1.0f;
  world.RunSeconds(0.3);
  EXPECT_EQ(ears->Count("Hit"), 1);
}

TEST_F(AnimatorFixture, SpeedScalesPlayback) {
  anim->speed = 2.0f;
  anim->Play("Attack");
  world.RunSeconds(0.14);
  EXPECT_EQ(ears->Count("Hit"), 1) << "0.25 s of clip in 0.125 s";
}

TEST_F(AnimatorFixture, ReactivationResetsToTheDefaultState) {
  anim->SetBool("Walk", true);
  world.Step();
  ASSERT_EQ(State(), "Walk");
  unit->SetActive(false);
  unit->SetActive(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(anim->GetBool("Walk"));
}
