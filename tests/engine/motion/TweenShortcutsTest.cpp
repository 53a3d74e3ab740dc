// Tween shortcuts and value forms: rotation modes, relative, From and
// speed-based tweens, integer and fade tweens, the shape tweens' ends, and
// the ease curves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "tests/engine/motion/TweenValues.h"
#include "engine/motion/Tween.h"

using namespace eng;

namespace {
class TweenShortcuts : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  Node* node = world.CreateNode("thing");
};

// Signed difference b - a of two angles in degrees, in (-180, 180].
float AngleStep(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

struct TurnCase {
  float from, to;  // local z, degrees
  RotateMode mode;
  float turned;  // degrees turned in all, signed
  float finalZ;  // read back in [0, 360)
};
}  // namespace

TEST_F(TweenShortcuts, LocalRotationTurnsTheShortestWayOrByTheWholeDifference) {
  const TurnCase cases[] = {
      {350.0f, 10.0f, RotateMode::Fast, 20.0f, 10.0f},                          // through 0, not 180
      {140.0f, -35.0f, RotateMode::Fast, -175.0f, 325.0f},                      // the wheel's arrow
      {10.0f, 360.0f * 5 + 30.0f, RotateMode::FullDifference, 1820.0f, 30.0f},  // the lucky wheel
      {10.0f, 360.0f * 5 + 30.0f, RotateMode::Fast, 20.0f, 30.0f},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " mode " << static_cast<int>(c.mode));
    node->SetLocalEulerAngles(Vec3(0, 0, c.from));
    tween::LocalRotate(node, Vec3(0, 0, c.to), 1.0f, c.mode).SetEase(Ease::InOutCubic);
    float turned = 0.0f;
    float last = node->localEulerAngles().z;
    for (int i = 0; i < 70; ++i) {
      world.Step();
      const float z = node->localEulerAngles().z;
      turned += AngleStep(last, z);
      last = z;
    }
    EXPECT_NEAR(turned, c.turned, 0.05f);
    EXPECT_NEAR(AngleStep(c.finalZ, node->localEulerAngles().z), 0.0f, 1e-3f);
  }
}

TEST_F(TweenShortcuts, RelativeFromAndSpeedBased) {
  node->SetLocalPosition(Vec3(0, 2, 0));
  tween::LocalMoveY(node, 1.0f, 0.5f).SetRelative();
  world.RunSeconds(0.6);
  EXPECT_EQ(node->localPosition().y, 3.0f);

  node->SetLocalScale(Vec3(1.0f));
  tween::Scale(node, 0.0f, 0.5f).From().SetEase(Ease::OutBack);
  EXPECT_EQ(node->localScale(), Vec3(0.0f));  // the From value shows at once
  world.RunSeconds(0.6);
  EXPECT_EQ(node->localScale(), Vec3(1.0f));

  node->SetLocalPosition(Vec3(0.0f));
  Tween move = tween::LocalMove(node, Vec3(6, 0, 0), 3.0f).SetSpeedBased();  // 3 units per second
  world.RunFrames(7, 0.25);
  EXPECT_TRUE(move.IsActive());
  world.Step(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(node->localPosition(), Vec3(6, 0, 0));

  node->SetLocalEulerAngles(Vec3(0.0f));
  Tween turn = tween::LocalRotate(node, Vec3(0, 90, 0), 45.0f).SetSpeedBased().SetLoops(-1, LoopType::Yoyo);
  world.RunFrames(8, 0.25);  // 2 s: at the far end
  EXPECT_NEAR(node->localEulerAngles().y, 90.0f, 1e-3f);
  world.RunFrames(8, 0.25);  // and back
  EXPECT_NEAR(AngleStep(0.0f, node->localEulerAngles().y), 0.0f, 1e-3f);
  EXPECT_TRUE(turn.IsActive());
}

TEST_F(TweenShortcuts, IntegerAndFadeTweens) {
  int score = 0;
  std::vector<int> seen;
  tween::To(Values(), [&] { return score; }, [&](int s) { score = s; }, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(score);
  });
  Vec4 colour(0.2f, 0.4f, 0.6f, 1.0f);
  tween::Fade(Values(), [&] { return colour; }, [&](Vec4 c) { colour = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(0.25);
  colour.r = 0.9f;  // another script changes the colour meanwhile
  world.RunFrames(3, 0.25);
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 8, 10}));  // rounded to the nearest
  EXPECT_EQ(colour, Vec4(0.9f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenShortcuts, ShapeTweensEndWhereTheyShould) {
  // Punch and shake swing about the start and come back to it exactly.
  node->SetLocalScale(Vec3(1.0f));
  float widest = 0.0f;
  tween::PunchScale(node, Vec3(0.2f), 0.3f, 10, 1.0f).OnUpdate([&] {
    widest = std::max(widest, std::abs(node->localScale().x - 1.0f));
  });
  world.RunSeconds(0.4);
  EXPECT_GT(widest, 0.05f);
  EXPECT_LE(widest, 0.2f);
  EXPECT_EQ(node->localScale(), Vec3(1.0f));

  float shaken = 0.0f;
  tween::ShakeScale(node, 0.1f, 1.0f, 10, 90.0f, true).OnUpdate([&] {
    shaken = std::max(shaken, glm::length(node->localScale() - Vec3(1.0f)));
  });
  world.RunSeconds(0.2);
  EXPECT_GT(shaken, 0.1f);
  EXPECT_EQ(node->localScale(), Vec3(1.0f));

  // A jump hops `power` above the line and lands exactly.
  node->SetPosition(Vec3(0.0f));
  float highest = 0.0f;
  tween::Jump(node, Vec3(4, 0, 0), 1.0f, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, node->position().y);
  });
  world.RunFrames(4, 0.25);
  EXPECT_FLOAT_EQ(highest, 1.0f);
  EXPECT_EQ(node->position(), Vec3(4, 0, 0));

  // A path passes its points at even speed and ends on the last one.
  node->SetPosition(Vec3(0.0f));
  tween::Path(node, {Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(2, 1, 0)}, 1.5f).SetEase(Ease::Linear);
  world.RunFrames(4, 0.25);
  EXPECT_NEAR(glm::length(node->position() - Vec3(1, 1, 0)), 0.0f, 1e-5f);
  world.RunFrames(2, 0.25);
  EXPECT_EQ(node->position(), Vec3(2, 1, 0));

  // Look-at turns until the forward points at the point.
  tween::LookAt(node, Vec3(2, 1, 5), 0.5f);
  world.RunSeconds(0.6);
  EXPECT_NEAR(glm::dot(node->forward(), Vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndTheCubicInOutIsSymmetric) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.999f), 1.0f, 0.05f);  // no jump at the end
  }
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.75f), 0.9375f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots, as a pop-in scale should
}
