// The screen check on screens the scripted campaign does not reach: the arena's
// name form and its flag list, the arena's home, the HUD with a big purse, the
// FPS overlay and the fight header with long names; each at the three screen
// sizes, on the real scenes, driven through the pointer.
#include <gtest/gtest.h>

#include <string>

#include "arena/Arena.h"
#include "arena/NameAndCountry.h"
#include "arena/PVPPanel.h"
#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "services/GAInitializer.h"
#include "testkit/ScreenCheck.h"
#include "testkit/Touch.h"

namespace {

struct ScreenSize {
  int width, height;
};

// The findings of one kind (all kinds: ""), known ones left out, one a line.
std::string Findings(testkit::ScreenCheck& check, const std::string& kind = "") {
  std::string out;
  for (const testkit::ScreenFinding& f : check.Look())
    if (!testkit::ScreenCheck::IsKnown(f) && (kind.empty() || f.kind == kind))
      out += "[" + f.kind + "] " + f.path + ": " + f.what + "\n";
  return out;
}

class OnScreen : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // Boots the game on the screen size, from a save in reach of the arena (20000 coins).
  void Launch(bool arenaVisited, bool testPlayer = false) {
    const ScreenSize size = GetParam();
    harness_ = std::make_unique<eng::Harness>([=](eng::World& w) {
      w.SetScreenSize(size.width, size.height);
      w.prefs().SetInt(MCoin::kCoinKey, 20000);
      w.prefs().SetInt(GAInitializer::kAbValuePrefKey, 1);
      w.prefs().SetInt(LevelManager::LevelKey, Arena::kOfferedFromLevel);
      w.prefs().SetInt(LevelManager::LevelTextStringKey, Arena::kOfferedFromLevel + 1);
      if (arenaVisited) w.prefs().SetInt("FirstArena", 1);
      if (testPlayer) w.prefs().SetInt("TestPlayer", 1);
      content::Boot(w);
    });
    ASSERT_TRUE(world().RunUntil([&] { return world().activeScene() == content::kGameSceneIndex; }, 30.0));
    world().RunSeconds(1.5);
    touch_ = std::make_unique<testkit::Touch>(world());
    check_ = std::make_unique<testkit::ScreenCheck>(world());
  }
  eng::World& world() { return harness_->world(); }
  eng::Node* Find(const std::string& name) {
    for (auto* rt : world().FindObjectsOfType<eng::RectTransform>())
      if (rt->node()->name() == name) return rt->node();
    return nullptr;
  }
  // Runs the queued gestures, then `seconds` more.
  void Play(double seconds) {
    while (touch_->busy()) {
      touch_->FeedNext();
      world().Step();
    }
    world().RunSeconds(seconds);
  }
  void Tap(eng::Node* n, double seconds = 1.5) {
    ASSERT_TRUE(n);
    ASSERT_TRUE(touch_->Reachable(n)) << testkit::ScreenCheck::PathOf(n) << " cannot be reached";
    touch_->Tap(testkit::Touch::CenterOf(n));
    Play(seconds);
  }

  std::unique_ptr<eng::Harness> harness_;
  std::unique_ptr<testkit::Touch> touch_;
  std::unique_ptr<testkit::ScreenCheck> check_;
};

TEST_P(OnScreen, TheFlagListStaysOnScreenScrollsToEveryFlagAndLeavesTheConfirmButton) {
  Launch(false);
  Tap(Find("ArenaButton"), 3.0);
  NameAndCountry* form = NameAndCountry::Instance();
  ASSERT_TRUE(form && form->isOpen);
  EXPECT_EQ(Findings(*check_), "") << "the name form";
  eng::Dropdown* flags = form->dropdown.get();
  Tap(flags->node());
  ASSERT_TRUE(flags->isExpanded());
  EXPECT_EQ(Findings(*check_), "") << "the open flag list";
  // Every flag is reached by dragging the list, the last one too.
  const int last = static_cast<int>(flags->items().size()) - 1;
  ASSERT_GE(last, 11);
  for (int drags = 0; drags < 12 && !touch_->Reachable(flags->items()[static_cast<size_t>(last)]); ++drags) {
    const eng::Rect list = flags->items().front()->parent()->GetComponent<eng::RectTransform>()->screenRect();
    const glm::vec2 middle = list.center();
    touch_->Drag(middle - glm::vec2(0.0f, list.height * 0.3f), middle + glm::vec2(0.0f, list.height * 0.3f));
    Play(0.2);
  }
  EXPECT_EQ(Findings(*check_), "") << "the flag list scrolled";
  Tap(flags->items()[static_cast<size_t>(last)]);
  EXPECT_EQ(flags->value(), last);
  EXPECT_FALSE(flags->isExpanded());
  EXPECT_TRUE(touch_->Pressable(form->confirmButton.get())) << "the confirm button shows again";
}

TEST_P(OnScreen, TheArenaShowsNoEmptyLevelCaptionBox) {
  Launch(true);
  Tap(Find("ArenaButton"), 3.0);
  ASSERT_TRUE(Arena::isArena);
  EXPECT_EQ(Findings(*check_), "");
}

TEST_P(OnScreen, AFiveDigitPurseClearsTheCoinIcon) {
  Launch(true);
  EXPECT_EQ(Findings(*check_, "text-overlap"), "");
}

TEST_P(OnScreen, TheFpsOverlayTakesOneLine) {
  Launch(true, /*testPlayer=*/true);
  std::string fps;
  for (const testkit::ScreenFinding& f : check_->Look())
    if (f.path.rfind("ImmediateGui/", 0) == 0) fps += f.what + "\n";
  EXPECT_EQ(fps, "");
}

// The header's names are whatever the players typed: the longest ones keep to their own half.
TEST_P(OnScreen, TheFightHeaderKeepsLongNamesApartAndClearOfVs) {
  Launch(true);
  Tap(Find("ArenaButton"), 3.0);
  PVPPanel* header = PVPPanel::Instance();
  ASSERT_TRUE(header);
  header->playerName->SetText("Maximiliana Longfellow");
  header->enemyName->SetText("Bartholomew Rivers");
  header->canvasGroup->alpha = 1.0f;
  world().RunSeconds(0.1);
  std::string bad;
  for (const testkit::ScreenFinding& f : check_->Look())
    if (f.path.find("PVPPanel") != std::string::npos && !testkit::ScreenCheck::IsKnown(f))
      bad += "[" + f.kind + "] " + f.path + ": " + f.what + "\n";
  EXPECT_EQ(bad, "");
}

INSTANTIATE_TEST_SUITE_P(Screens, OnScreen,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenSize>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
