// The pointer meets the layout as it stands when input is handled: a layout
// change just before a tap, or in the previous frame's Update, is seen.
#include <functional>
#include <tuple>
#include <utility>
#include <string>

#include "tests/engine/ui/UiTestScene.h"

namespace uitest {
namespace {

// Runs a change in its Update once armed (a game script moving the UI).
struct Mover : Component {
  std::function<void()> change;
  void Update() override {
    if (change) std::exchange(change, nullptr)();
  }
};

struct Board : UiScene {
  Node* frame = nullptr;   // a panel the button sits in, at its right edge
  Node* button = nullptr;
  Node* shelf = nullptr;   // another panel, lower down
  Node* cover = nullptr;   // hidden until shown over the button
  int clicks = 0;
  void TestBody() override {}  // used as a plain scene inside parameterised tests
  Board() {
    frame = Panel("Frame", nullptr, {0, 0}, {200, 100}, false);
    button = Panel("Button", frame, {0, 0}, {60, 60});
    button->GetComponent<RectTransform>()->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    button->AddComponent<Button>()->onClick.Subscribe([this] { ++clicks; });
    shelf = Panel("Shelf", nullptr, {0, -300}, {200, 100}, false);
    cover = Panel("Cover", nullptr, {100, 0}, {100, 100});
    cover->SetActive(false);
    world.Step();
  }
  Vec2 ButtonCentre() {
    const Rect r = button->GetComponent<RectTransform>()->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
};

struct Change {
  std::string name;
  std::function<void(Board&)> apply;
  bool clicks;  // whether a tap where the button now is clicks it
};

enum class When { JustBeforeTheTap, InTheFrameBefore };

class LayoutChange : public ::testing::TestWithParam<std::tuple<Change, When>> {};

TEST_P(LayoutChange, TapMeetsTheNewLayout) {
  Board b;
  const auto& [change, when] = GetParam();
  const Vec2 before = b.ButtonCentre();
  if (when == When::JustBeforeTheTap) {
    change.apply(b);
  } else {
    b.world.CreateNode("script")->AddComponent<Mover>()->change = [&] { change.apply(b); };
    b.world.Step();
  }
  const Vec2 now = b.ButtonCentre();
  b.Tap(now);
  EXPECT_EQ(b.clicks, change.clicks ? 1 : 0) << "at the new place";
  if (glm::length(now - before) > 40.0f) {
    b.clicks = 0;
    b.Tap(before);
    EXPECT_EQ(b.clicks, 0) << "nothing left at the old place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChange,
    ::testing::Combine(
        ::testing::Values(
            Change{"AnchoredPositionSet",
                   [](Board& b) { b.button->GetComponent<RectTransform>()->SetAnchoredPosition({-150, 80}); }, true},
            Change{"MovedThroughItsTransform",
                   [](Board& b) { b.button->SetLocalPosition(b.button->localPosition() + Vec3(0, 150, 0)); }, true},
            Change{"ParentResized", [](Board& b) { b.frame->GetComponent<RectTransform>()->SetSizeDelta({400, 100}); },
                   true},
            Change{"ParentMoved", [](Board& b) { b.frame->SetLocalPosition(Vec3(-100, 200, 0)); }, true},
            Change{"Reparented", [](Board& b) { b.button->SetParent(b.shelf, false); }, true},
            Change{"CoveredByAPanelShown", [](Board& b) { b.cover->SetActive(true); }, false},
            Change{"ScaledUp", [](Board& b) { b.frame->SetLocalScale(Vec3(2.0f)); }, true}),
        ::testing::Values(When::JustBeforeTheTap, When::InTheFrameBefore)),
    [](const auto& info) {
      return std::get<0>(info.param).name +
             (std::get<1>(info.param) == When::JustBeforeTheTap ? "JustBeforeTheTap" : "InTheFrameBefore");
    });

TEST_F(UiScene, RaycastRightAfterAMoveWithoutAFrame) {
  Node* a = Panel("A", nullptr, {0, 0}, {100, 100});
  world.Step();
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"A"}));
  a->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
  EXPECT_TRUE(HitNames(kCentre).empty());
  EXPECT_EQ(HitNames(kCentre + Vec2(200, 0)), (std::vector<std::string>{"A"}));
  // A new element under the point, made and hit before any frame ran.
  Panel("B", a, {0, 0}, {40, 40});
  EXPECT_EQ(HitNames(kCentre + Vec2(200, 0)), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace uitest
