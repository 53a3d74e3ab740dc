// Tween drivers: frame-exact ends in float arithmetic, completion actions,
// restarts, time that stands still, and each entry point's target.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/PimTweenColorDriver.h"
#include "foundation/PimTweenExtension.h"
#include "foundation/PimTweenRotationDriver.h"
#include "foundation/PimTweenScaleDriver.h"

using namespace eng;

namespace {

struct PimTween : ::testing::Test {
  World world{World::Options::InMemory()};
  Node* coin = world.CreateNode("Coin");
  Image* image = nullptr;
  int completed = 0;
  std::function<void()> Count() {
    return [this] { ++completed; };
  }
  PimTween() {
    coin->AddComponent<RectTransform>();
    image = coin->AddComponent<Image>();
  }
};

TEST_F(PimTween, EndsOnTheFrameWhereTheTimeLeftReachesZero) {
  struct Case {
    float from, to, duration, frame;
    std::vector<float> values;  // scale after each frame (0: not checked); the last is the end
  } cases[] = {
      {1.0f, 2.0f, 0.5f, 0.25f, {1.5f, 2.0f}},
      // 0.3 - 3 x 0.1 leaves about 1.5e-8 s in floats: the end comes on the fourth frame.
      {1.0f, 2.0f, 0.3f, 0.1f, {1.0f + 1.0f / 0.3f * 0.1f, 0.0f, 0.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    coin->SetLocalScale(Vec3(c.from));
    completed = 0;
    PimTweenExtension::PimTweenDoScale(coin, Vec3(c.to), c.duration)->OnComplete(Count());
    for (size_t f = 0; f < c.values.size(); ++f) {
      SCOPED_TRACE(f + 1);
      world.Step(c.frame);
      const bool last = f + 1 == c.values.size();
      EXPECT_EQ(completed, last ? 1 : 0);
      if (c.values[f] != 0.0f) {
        EXPECT_EQ(coin->localScale().x, c.values[f]);
      }
    }
    EXPECT_EQ(coin->localScale(), Vec3(c.to)) << "snaps exactly onto the target";
    world.Step(c.frame);
    EXPECT_EQ(completed, 1) << "an ended driver stays idle";
  }
}

TEST_F(PimTween, TheCoinsGrowAndFadeTogetherAndEndOnTheFourthFrame) {
  int faded = 0, frame = 0;
  PimTweenExtension::PimTweenDoScale(coin, Vec3(2.0f), 0.3f);
  PimTweenExtension::PimTweenDoFade(image, 0.0f, 0.3f)->OnComplete([&] { faded = frame; });
  for (frame = 1; frame <= 5; ++frame) world.Step(0.1);
  EXPECT_EQ(faded, 4);
  EXPECT_EQ(image->color(), Vec4(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_EQ(coin->localScale(), Vec3(2.0f));
}

TEST_F(PimTween, NoDurationEndsOnTheNextFrameInsteadOfNever) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    completed = 0;
    coin->SetLocalScale(Vec3(1.0f));
    PimTweenExtension::PimTweenDoScale(coin, Vec3(3.0f), duration)->OnComplete(Count());
    EXPECT_EQ(completed, 0) << "not inside the call: the caller attaches its action after it";
    world.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(coin->localScale(), Vec3(3.0f));
    EXPECT_TRUE(std::isfinite(coin->GetComponent<PimTweenScaleDriver>()->_speed.x));
  }
}

TEST_F(PimTween, ARestartDropsTheEarlierCompletionAndGoesOnFromHere) {
  int first = 0;
  PimTweenExtension::PimTweenDoScale(coin, Vec3(2.0f), 1.0f)->OnComplete([&] { ++first; });
  world.RunFrames(2, 0.25);
  EXPECT_EQ(coin->localScale().x, 1.5f);
  PimTweenExtension::PimTweenDoScale(coin, Vec3(0.5f), 0.5f)->OnComplete(Count());
  world.Step(0.25);
  EXPECT_EQ(coin->localScale().x, 1.0f) << "from 1.5 towards 0.5 in 0.5 s";
  world.RunFrames(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin->GetComponents<PimTweenScaleDriver>().size(), 1u) << "one driver per kind";

  // The completion stays set on the driver itself: its own next tween runs it again.
  coin->GetComponent<PimTweenScaleDriver>()->DoScale(Vec3(1.0f), 0.1f);
  world.RunFrames(30);
  EXPECT_EQ(completed, 2);
}

TEST_F(PimTween, StandsStillWhileGameTimeStopsOrItsObjectIsHidden) {
  PimTweenExtension::PimTweenDoScale(coin, Vec3(2.0f), 1.0f)->OnComplete(Count());
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_EQ(coin->localScale().x, 1.0f);
  world.time().timeScale = 1.0f;
  world.RunFrames(2, 0.25);
  coin->SetActive(false);
  world.RunSeconds(2.0);
  EXPECT_EQ(coin->localScale().x, 1.5f);
  EXPECT_EQ(completed, 0);
  coin->SetActive(true);
  world.RunSeconds(1.0);
  EXPECT_EQ(completed, 1);
}

TEST_F(PimTween, AFadeOverwritesOtherColourChangesEveryFrame) {
  PimTweenExtension::PimTweenDoFade(image, 0.0f, 1.0f);
  world.Step(0.25);
  image->SetColor({1.0f, 0.0f, 0.0f, 1.0f});  // someone else tints it red
  world.Step(0.25);
  EXPECT_EQ(image->color(), Vec4(1.0f, 1.0f, 1.0f, 0.5f));
  world.RunFrames(60);
  EXPECT_EQ(image->color(), Vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(PimTween, ARotationTurnsTheLongWayRound) {
  coin->SetLocalEulerAngles(Vec3(0.0f, 350.0f, 0.0f));
  PimTweenExtension::PimTweenDoLocalEulerY(coin, 10.0f, 1.0f);
  EXPECT_FLOAT_EQ(coin->GetComponent<PimTweenRotationDriver>()->_speed.y, -340.0f);
  world.Step(0.3);
  EXPECT_NEAR(coin->localEulerAngles().y, 248.0f, 1e-2f);
  world.Step(0.3);
  EXPECT_NEAR(coin->localEulerAngles().y, 146.0f, 1e-2f) << "past 180 degrees";
  world.RunFrames(60);
  EXPECT_NEAR(coin->localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(PimTween, EveryEntryPointEndsOnItsTarget) {
  Node* parent = world.CreateNode("Parent");
  parent->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  Node* n = parent->CreateChild("Moved");
  RectTransform* rt = n->AddComponent<RectTransform>();
  Image* img = n->AddComponent<Image>();
  struct Case {
    const char* what;
    std::function<PimTweenDriverBase*()> start;
    std::function<void()> check;
  } cases[] = {
      {"move", [&] { return PimTweenExtension::PimTweenDoMove(n, Vec3(1, 2, 3), 0.5f); },
       [&] { EXPECT_EQ(n->position(), Vec3(1, 2, 3)); }},
      {"local move", [&] { return PimTweenExtension::PimTweenDoLocalMove(n, Vec3(1, 2, 3), 0.5f); },
       [&] { EXPECT_EQ(n->localPosition(), Vec3(1, 2, 3)); }},
      {"euler z", [&] { n->SetEulerAngles(Vec3(0, 30, 0)); return PimTweenExtension::PimTweenDoEulerZ(n, 45.0f, 0.5f); },
       [&] {
         EXPECT_NEAR(n->eulerAngles().y, 30.0f, 1e-3f);
         EXPECT_NEAR(n->eulerAngles().z, 45.0f, 1e-3f);
       }},
      {"anchor x", [&] { rt->SetAnchoredPosition({5, 7}); return PimTweenExtension::PimTweenDoAnchorMoveX(rt, -20.0f, 0.5f); },
       [&] { EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, 7)); }},
      {"anchor y", [&] { return PimTweenExtension::PimTweenDoAnchorMoveY(rt, 40.0f, 0.5f); },
       [&] { EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, 40)); }},
      {"colour", [&] { return PimTweenExtension::PimTweenDoColor(img, Vec4(0.2f, 0.4f, 0.6f, 0.8f), 0.5f); },
       [&] { EXPECT_EQ(img->color(), Vec4(0.2f, 0.4f, 0.6f, 0.8f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    completed = 0;
    c.start()->OnComplete(Count());
    world.RunFrames(40);
    EXPECT_EQ(completed, 1);
    c.check();
  }
  EXPECT_EQ(PimTweenExtension::PimTweenDoScale(nullptr, Vec3(1.0f), 1.0f), nullptr);
}

}  // namespace
