// Tweens bound to the components they write into: they end when the component
// or its object goes, and killing an object's tweens reaches its components'.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/motion/Tween.h"
#include "engine/ui/UI.h"

using namespace eng;

namespace {

struct Target {
  const char* name;
  // Adds the component to the object and starts a one-second tween into it.
  std::function<Tween(Node*)> start;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Target& c, std::ostream* os) { *os << c.name; }


const Target kTargets[] = {
    {"GroupAlpha", [](Node* n) { return tween::Fade(n->AddComponent<CanvasGroup>(), 0.0f, 1.0f); }},
    {"ImageColour", [](Node* n) { return tween::Color(n->AddComponent<Image>(), Vec4(1, 0, 0, 1), 1.0f); }},
    {"TextAlpha", [](Node* n) { return tween::Fade(n->AddComponent<Text>(), 0.0f, 1.0f); }},
    {"MaterialColour",
     [](Node* n) { return tween::Color(static_cast<Renderer*>(n->AddComponent<MeshRenderer>()), Vec4(0), 1.0f); }},
    {"SpriteColour", [](Node* n) { return tween::Fade(n->AddComponent<SpriteRenderer>(), 0.0f, 1.0f); }},
    {"FieldOfView", [](Node* n) { return tween::FieldOfView(n->AddComponent<Camera>(), 30.0f, 1.0f); }},
    {"GenericIntoAComponent",
     [](Node* n) {
       Image* img = n->AddComponent<Image>();
       return tween::To(img, [img] { return img->color().a; }, [img](float a) { img->SetAlpha(a); }, 0.0f, 1.0f);
     }},
};

class TweenTargets : public ::testing::TestWithParam<Target> {
 protected:
  World world{World::Options::InMemory()};
};

// The object goes while its tween runs: the tween ends without writing into it.
TEST_P(TweenTargets, EndsWhenItsObjectIsDestroyed) {
  Node* n = world.CreateNode("thing");
  Tween t = GetParam().start(n);
  ASSERT_TRUE(t.IsActive());
  world.Step();
  world.Destroy(n);
  world.Step();
  world.Step();
  EXPECT_FALSE(t.IsActive());
}

TEST_P(TweenTargets, KillingTheObjectsTweensReachesIt) {
  Node* n = world.CreateNode("thing");
  Tween t = GetParam().start(n);
  world.Step();
  EXPECT_EQ(tween::Kill(n), 1);
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, TweenTargets, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTargetsAlone, AComponentRemovedFromALiveObjectEndsItsTween) {
  World world{World::Options::InMemory()};
  Node* n = world.CreateNode("panel");
  CanvasGroup* g = n->AddComponent<CanvasGroup>();
  Tween t = tween::Fade(g, 0.0f, 1.0f);
  world.Step();
  world.Destroy(g);
  world.Step();
  world.Step();
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenTargetsAlone, AWaitWritesNothingAndRunsItsCompletion) {
  World world{World::Options::InMemory()};
  bool done = false;
  tween::Wait(0.1f).OnComplete([&] { done = true; });
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_TRUE(done);
}

}  // namespace
