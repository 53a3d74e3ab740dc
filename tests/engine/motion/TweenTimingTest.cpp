// Tween timing: frame-exact ends, game time against real time, zero-length
// tweens, delays, and where a tween started by another's completion begins.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/motion/TweenValues.h"
#include "engine/motion/Tween.h"

using namespace eng;

namespace {
class TweenTiming : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  float value = 0.0f;
  int completions = 0;
  int updates = 0;

  Tween FloatTween(float from, float to, float duration) {
    value = from;
    return tween::To(Values(), [this] { return value; }, [this](float v) { value = v; }, to, duration)
        .OnComplete([this] { ++completions; })
        .OnUpdate([this] { ++updates; });
  }
};

struct FrameCase {
  float duration;   // seconds
  double frame;     // seconds per frame
  int framesToEnd;  // elapsed (float, += each frame's step) first reaches the duration
};
}  // namespace

TEST_F(TweenTiming, EndsOnTheFrameWhereFloatElapsedReachesTheDuration) {
  const FrameCase cases[] = {
      {0.5f, 0.25, 2},
      {0.3f, 0.1, 3},
      {1.0f, 1.0 / 60.0, 61},  // sixty float steps of 1/60 stay just under 1
      {0.2f, 1.0 / 60.0, 12},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s in frames of " << c.frame << " s");
    completions = 0;
    Tween t = FloatTween(1.0f, 2.0f, c.duration).SetEase(Ease::Linear);
    world.RunFrames(c.framesToEnd - 1, c.frame);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_LT(value, 2.0f);
    world.Step(c.frame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 2.0f);  // exactly the end value
  }
}

TEST_F(TweenTiming, LinearHalfWayIsExactAndTheDefaultEaseIsOutQuad) {
  FloatTween(1.0f, 2.0f, 0.5f).SetEase(Ease::Linear);
  world.Step(0.25);
  EXPECT_EQ(value, 1.5f);

  float other = 0.0f;
  tween::To(Values(), [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);  // names no ease
  world.Step(0.25);
  EXPECT_FLOAT_EQ(other, 0.75f);  // 1 - (1 - 0.5)^2
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTiming, GameTimeTweensWaitAtTimeScaleZeroIndependentOnesRun) {
  Tween game = FloatTween(0.0f, 1.0f, 0.5f);
  float real = 0.0f;
  int realDone = 0;
  tween::To(Values(), [&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
      .SetIndependentUpdate()
      .OnComplete([&] { ++realDone; });

  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(updates, 0);  // nothing moved, so no update callback either
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(realDone, 1);

  world.time().timeScale = 1.0f;
  world.RunSeconds(0.6);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, TimeScaleScalesGameTimeTweens) {
  FloatTween(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.time().timeScale = 0.5f;
  world.Step(1.0 / 3.0);  // a third of a second of real time, a sixth of game time
  EXPECT_NEAR(value, 1.0f / 6.0f, 1e-6f);
}

TEST_F(TweenTiming, ZeroLengthTweenCompletesOnTheNextUpdateNotInsideTheCall) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    world.time().timeScale = scale;
    completions = 0;
    Tween t = FloatTween(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsActive());
    world.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartValue) {
  FloatTween(0.0f, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(0.25);
  value = 0.5f;  // moved by someone else during the delay
  world.Step(0.25);
  EXPECT_EQ(value, 0.5f);  // the delay has just run out: the run starts here
  world.Step(0.25);
  EXPECT_EQ(value, 0.75f);  // from 0.5, not from 0
  world.Step(0.25);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, TweenStartedByACompletionFirstMovesInTheNextFrame) {
  // The coin icon's pulse: 1 -> 1.2, then on completion 1.2 -> 1.
  int frame = 0;
  int secondStartFrame = -1;
  FloatTween(1.0f, 1.2f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    tween::To(Values(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
          if (secondStartFrame < 0) secondStartFrame = frame;
        });
  });
  for (frame = 1; frame <= 4; ++frame) world.Step(0.25);
  EXPECT_EQ(secondStartFrame, 3);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTiming, PauseStopsTheClockAndPlayResumesIt) {
  Tween t = FloatTween(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  world.RunFrames(8, 0.25);
  EXPECT_EQ(value, 0.25f);
  t.Play();
  world.RunFrames(3, 0.25);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}
