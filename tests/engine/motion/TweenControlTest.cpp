// Tween control: loops, kill by target and by id, tweens of destroyed
// objects, handles that outlive their tween, and the capacity.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/motion/TweenValues.h"
#include "engine/motion/Tween.h"

using namespace eng;

namespace {
class TweenControl : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  Node* node = world.CreateNode("box");
  Node* other = world.CreateNode("other");
};

struct LoopCase {
  int loops;
  LoopType type;
  float atOneAndAHalfRuns;  // value 1.5 runs in (0 -> 1 linear, 1 s per run)
  float endValue;
  float endSeconds;  // when it completes
};
}  // namespace

TEST_F(TweenControl, LoopCountsAndTypes) {
  const LoopCase cases[] = {
      {2, LoopType::Yoyo, 0.5f, 0.0f, 2.0f},
      {3, LoopType::Yoyo, 0.5f, 1.0f, 3.0f},
      {3, LoopType::Restart, 0.5f, 1.0f, 3.0f},
      {3, LoopType::Incremental, 1.5f, 3.0f, 3.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops of type " << static_cast<int>(c.type));
    float v = 0.0f;
    int done = 0;
    Tween t = tween::To(Values(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnComplete([&] { ++done; });
    world.RunFrames(6, 0.25);
    EXPECT_FLOAT_EQ(v, c.atOneAndAHalfRuns);
    world.RunFrames(static_cast<int>(c.endSeconds / 0.25f) - 7, 0.25);
    EXPECT_TRUE(t.IsActive());
    world.Step(0.25);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(v, c.endValue);
  }
}

TEST_F(TweenControl, EndlessYoyoKeepsGoingBetweenItsEnds) {
  float v = 0.0f;
  Tween t = tween::To(Values(), [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
  float low = 10.0f, high = 0.0f;
  for (int i = 0; i < 600; ++i) {
    world.Step();
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_TRUE(t.IsActive());
  EXPECT_LT(low, 0.2f);
  EXPECT_GT(high, 9.8f);
}

TEST_F(TweenControl, KillAllOfTargetWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with complete" : "without complete");
    node->SetLocalPosition(Vec3(0.0f));
    node->SetLocalScale(Vec3(1.0f));
    other->SetLocalPosition(Vec3(0.0f));
    int done = 0;
    tween::LocalMove(node, Vec3(4, 0, 0), 1.0f).OnComplete([&] { ++done; });
    tween::Scale(node, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Tween untouched = tween::LocalMove(other, Vec3(0, 4, 0), 1.0f);
    world.Step(0.25);
    const Vec3 midway = node->localPosition();

    EXPECT_EQ(tween::Kill(node, complete), 2);
    if (complete) {
      EXPECT_EQ(node->localPosition(), Vec3(4, 0, 0));
      EXPECT_EQ(node->localScale(), Vec3(2.0f));
      EXPECT_EQ(done, 2);
    } else {
      EXPECT_EQ(node->localPosition(), midway);
      EXPECT_EQ(done, 0);
    }
    world.RunSeconds(2.0);
    EXPECT_EQ(done, complete ? 2 : 0);
    if (!complete) {
      EXPECT_EQ(node->localPosition(), midway);
    }
    EXPECT_EQ(other->localPosition(), Vec3(0, 4, 0));
    EXPECT_FALSE(untouched.IsActive());
  }
}

TEST_F(TweenControl, KillById) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  tween::To(Values(), [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("BuyDinosaurHide");
  tween::To(Values(), [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId(7);
  tween::To(Values(), [&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetId("other");
  EXPECT_EQ(tween::KillById("BuyDinosaurHide"), 1);
  EXPECT_EQ(tween::KillById(7, true), 1);
  EXPECT_EQ(b, 1.0f);
  world.RunSeconds(1.5);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(c, 1.0f);
}

TEST_F(TweenControl, DestroyedObjectEndsItsTweensWithoutCallbacks) {
  int callbacks = 0;
  float alpha = 1.0f;
  Tween move = tween::LocalMove(node, Vec3(1, 2, 3), 1.0f).OnComplete([&] { ++callbacks; }).OnUpdate([&] {
    ++callbacks;
  });
  // A getter/setter tween bound to the object through its target.
  Tween fade = tween::To(Values(), [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f)
                   .SetTarget(node)
                   .OnComplete([&] { ++callbacks; });
  Sequence seq = tween::NewSequence();
  seq.Append(tween::Scale(other, 3.0f, 1.0f)).AppendCallback([&] { ++callbacks; });
  world.Step();
  world.Destroy(node);  // removed at the end of the next frame, which still moves it
  world.Step();
  world.DestroyImmediate(other);  // the sequence's inner tween loses its object
  callbacks = 0;
  const float alphaAtDeath = alpha;
  world.RunSeconds(2.0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(alpha, alphaAtDeath);
  EXPECT_EQ(callbacks, 1);  // only the sequence's own callback: the sequence itself goes on
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenControl, HandleReadsDeadAfterTheEndAndOutlivesItsWorld) {
  Tween kept;
  Tween killed;
  {
    World inner(World::Options::InMemory());
    float v = 0.0f;
    kept = tween::To(Values(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 5.0f);
    killed = tween::To(Values(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 5.0f);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    killed.Kill(true);  // no effect on an ended tween
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(kept.IsActive());
  }
  EXPECT_FALSE(kept.IsActive());
  kept.SetEase(Ease::Linear).Pause().Kill(true);  // every call on it is harmless
}

TEST_F(TweenControl, CompletionSeesItsOwnTweenEnded) {
  float v = 0.0f;
  Tween t;
  bool activeInside = true;
  t = tween::To(Values(), [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).OnComplete([&] {
    activeInside = t.IsActive();
  });
  world.RunSeconds(0.5);
  EXPECT_FALSE(activeInside);
}

TEST_F(TweenControl, GoingPastTheCapacityGrowsWithAWarningAndDropsNothing) {
  tween::SetCapacity(4, 1);
  auto& manager = TweenManager::Of(world);
  const int warnings = Log::Count(LogLevel::Warning);
  std::vector<float> values(6, 0.0f);
  for (float& v : values) tween::To(Values(), [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.2f);
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 1);
  EXPECT_GE(manager.tweenCapacity(), 6);
  EXPECT_EQ(manager.tweenCount(), 6);

  tween::NewSequence();
  tween::NewSequence();
  EXPECT_EQ(Log::Count(LogLevel::Warning), warnings + 2);
  EXPECT_GE(manager.sequenceCapacity(), 2);

  world.RunSeconds(0.5);
  for (float v : values) EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(manager.tweenCount(), 0);
  EXPECT_EQ(manager.sequenceCount(), 0);
}

TEST_F(TweenControl, CallbacksMayKillAndStartTweensDuringTheUpdate) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int started = 0;
  tween::To(Values(), [&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    if (a >= 0.5f) tween::KillAll(true);  // runs again inside its own completion
  });
  tween::To(Values(), [&] { return b; }, [&](float v) { b = v; }, 1.0f, 5.0f).OnComplete([&] {
    ++started;
    tween::To(Values(), [&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.25f);
  });
  world.Step(0.25);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(c, 0.0f);  // started inside the tween phase: moves from the next frame
  EXPECT_EQ(TweenManager::Of(world).tweenCount(), 1);
  world.Step(0.25);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(TweenManager::Of(world).tweenCount(), 0);
}
