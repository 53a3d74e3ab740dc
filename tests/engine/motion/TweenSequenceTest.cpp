// Sequences: placement on the timeline (append, join, insert, interval,
// callbacks), lazy start values, loops, completing and control of inner tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/motion/TweenValues.h"
#include "engine/motion/Tween.h"

using namespace eng;

namespace {
class TweenSequence : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  float v = 0.0f;
  float w = 0.0f;
  std::vector<std::string> events;

  Tween V(float to, float duration) {
    return tween::To(Values(), [this] { return v; }, [this](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
  }
  Tween W(float to, float duration) {
    return tween::To(Values(), [this] { return w; }, [this](float x) { w = x; }, to, duration).SetEase(Ease::Linear);
  }
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};
}  // namespace

TEST_F(TweenSequence, FadeInWaitFadeOutWithJoinedTweenAndCallbacks) {
  Sequence s = tween::NewSequence();
  s.Append(V(1.0f, 1.0f))
      .Join(W(2.0f, 1.0f))
      .AppendInterval(1.0f)
      .Append(V(0.0f, 1.0f).OnComplete(Note("fade-out done")))
      .InsertCallback(0.5f, Note("at 0.5"))
      .PrependCallback(Note("start"))
      .AppendCallback(Note("end"));
  s.OnComplete(Note("complete"));

  world.Step(0.25);
  EXPECT_EQ(v, 0.25f);
  EXPECT_EQ(w, 0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  world.Step(0.25);
  EXPECT_EQ(events.back(), "at 0.5");
  world.RunFrames(4, 0.25);  // 1.5 s: inside the wait
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(w, 2.0f);
  world.RunFrames(4, 0.25);  // 2.5 s: the fade-out started from 1, read when reached
  EXPECT_EQ(v, 0.5f);
  EXPECT_TRUE(s.IsActive());
  world.Step(0.25);  // 2.75 s
  EXPECT_EQ(events.size(), 2u);
  world.Step(0.25);  // 3 s
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"start", "at 0.5", "fade-out done", "end", "complete"}));
}

TEST_F(TweenSequence, AppendAfterAnInsertGoesToTheEndOfTheTimeline) {
  Sequence s = tween::NewSequence();
  s.Insert(1.0f, V(1.0f, 1.0f)).Append(W(1.0f, 1.0f));
  world.RunFrames(8, 0.25);  // 2 s
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(w, 0.0f);
  world.RunFrames(2, 0.25);
  EXPECT_EQ(w, 0.5f);
}

TEST_F(TweenSequence, RestartLoopsReplayFromTheStartAndYoyoEndsAtTheStart) {
  int inner = 0;
  Sequence restart = tween::NewSequence();
  restart.Append(V(1.0f, 1.0f).OnComplete([&] { ++inner; })).AppendCallback(Note("loop end"));
  restart.SetLoops(3, LoopType::Restart).OnComplete(Note("complete"));
  world.RunFrames(6, 0.25);  // 1.5 s
  EXPECT_EQ(v, 0.5f);
  world.RunFrames(6, 0.25);  // 3 s
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(inner, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"loop end", "loop end", "loop end", "complete"}));

  Sequence yoyo = tween::NewSequence();
  yoyo.Append(W(1.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
  world.RunFrames(6, 0.25);
  EXPECT_EQ(w, 0.5f);
  world.RunFrames(2, 0.25);
  EXPECT_EQ(w, 0.0f);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenSequence, CompleteJumpsToTheEndAndRunsWhatIsLeft) {
  Sequence s = tween::NewSequence();
  s.Append(V(1.0f, 1.0f)).AppendCallback(Note("middle")).Append(V(5.0f, 1.0f)).OnComplete(Note("complete"));
  world.Step(0.25);
  s.Complete();
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"middle", "complete"}));
}

TEST_F(TweenSequence, InnerTweensAreDrivenByTheSequenceOnly) {
  Tween inner = V(1.0f, 1.0f);
  Sequence s = tween::NewSequence();
  s.Append(inner);
  const int warnings = Log::Count(LogLevel::Warning);
  inner.Kill();
  inner.Pause();
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
  world.Step(0.25);
  EXPECT_EQ(v, 0.25f);
  EXPECT_TRUE(inner.IsActive());

  Sequence other = tween::NewSequence();
  other.Append(inner);  // refused: it belongs to `s`
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 3);

  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  world.Step(0.25);
  EXPECT_EQ(v, 0.25f);
}
