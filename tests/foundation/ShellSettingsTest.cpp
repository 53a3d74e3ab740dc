// The game phase and the settings menu on the real game scene: the phase
// event, the pause, the home-screen events, the drop-down popup and the
// pointer tests.
#include "ShellTest.h"
#include "engine/ui/Button.h"
#include "foundation/GameSettings.h"
#include "foundation/SettingControl.h"
#include "foundation/UI_Manager.h"

using namespace eng;

namespace {

struct UiEventCounts {
  int opened = 0, closed = 0;
  UiEventCounts() {
    UI_Manager::OnOpenUI.Subscribe([this] { ++opened; }, this);
    UI_Manager::OnCloseUI.Subscribe([this] { ++closed; }, this);
  }
  ~UiEventCounts() {
    UI_Manager::OnOpenUI.UnsubscribeAll(this);
    UI_Manager::OnCloseUI.UnsubscribeAll(this);
  }
};

}  // namespace

TEST_F(ShellTest, EveryPhaseAssignmentIsAnnounced) {
  LaunchToGame();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore) << "every launch starts at home";
  std::vector<bool> heard;
  GameSettings::OnGameSettingChanged.Subscribe([&](bool home) { heard.push_back(home); }, this);
  for (auto p : {GameSettings::StartBefore, GameSettings::StartBefore, GameSettings::Running, GameSettings::Die,
                 GameSettings::Running, GameSettings::Merge, GameSettings::Battle, GameSettings::Merge,
                 GameSettings::StartBefore}) {
    GameSettings::SetGameProcess(p);
    EXPECT_EQ(GameSettings::GameProcess(), p);
  }
  GameSettings::OnGameSettingChanged.UnsubscribeAll(this);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false, false, false, false, false, true}));
}

TEST_F(ShellTest, SettingsMenuStopsGameTimeAndResumesItWhereItStopped) {
  World& w = LaunchToGame();
  EXPECT_FALSE(w.input().multiTouchEnabled);
  GameSettings::SetGameProcess(GameSettings::Running);
  Node* owner = w.CreateNode("RunClock");
  bool due = false;
  w.scheduler().After(owner->life(), 1.0, [&] { due = true; });
  w.RunSeconds(0.5);

  Tap(Find("SettingsButton"));
  GameSettings* gs = GameSettings::instance();
  EXPECT_TRUE(gs->isPause);
  EXPECT_EQ(w.time().timeScale, 0.0f);
  EXPECT_TRUE(Find("SettingPanel"));
  const double stoppedAt = w.time().time;
  w.RunSeconds(5.0);
  EXPECT_FALSE(due) << "a game-time wait stands still under the menu";
  EXPECT_EQ(w.time().time, stoppedAt);

  Tap(Find("CloseButton"));
  EXPECT_FALSE(gs->isPause);
  EXPECT_EQ(w.time().timeScale, 1.0f);
  EXPECT_EQ(Find("SettingPanel"), nullptr);
  w.RunSeconds(0.4);
  EXPECT_FALSE(due);
  w.RunSeconds(0.2);
  EXPECT_TRUE(due);
}

TEST_F(ShellTest, OnTheHomeScreenTheMenuSendsTheHomeButtonsAwayAndBack) {
  LaunchToGame();
  UiEventCounts events;
  Node* open = Find("SettingsButton");
  Handle<Node> openHandle(open);

  Tap(open);
  EXPECT_EQ(events.opened, 1);
  EXPECT_FALSE(openHandle->activeSelf()) << "the open button goes with the home buttons";
  EXPECT_TRUE(Find("BlackBg"));

  Tap(Find("CloseButton"));
  EXPECT_EQ(events.closed, 1);
  EXPECT_TRUE(openHandle->activeSelf());
  EXPECT_EQ(Find("BlackBg"), nullptr);
}

TEST_F(ShellTest, DuringARunTheOpenButtonStaysAndClosingRaisesNothing) {
  LaunchToGame();
  GameSettings::SetGameProcess(GameSettings::Running);
  UiEventCounts events;
  Handle<Node> open(Find("SettingsButton"));

  GameSettings::instance()->ShowMenu();
  EXPECT_EQ(events.opened, 1) << "the menu opens over every phase";
  EXPECT_TRUE(open->activeSelf());
  GameSettings::instance()->HideMenu();
  EXPECT_EQ(events.closed, 0);
}

TEST_F(ShellTest, ThePressThatOpenedTheMenuClosesItWhenItIsOpen) {
  World& w = LaunchToGame();
  GameSettings* gs = GameSettings::instance();
  gs->ShowMenu();
  gs->ShowMenu();
  EXPECT_FALSE(gs->isPause);
  EXPECT_EQ(w.time().timeScale, 1.0f);
  EXPECT_EQ(DesignEvents().back(), "OpenSettings");
  size_t opens = 0;
  for (auto& e : DesignEvents()) opens += e == "OpenSettings";
  EXPECT_EQ(opens, 1u) << "the second press only closes";
}

TEST_F(ShellTest, DropDownPopupOpensTogglesAndClosesOnAPressOutside) {
  LaunchToGame();
  Node* drop = Find("SettingControl");
  Handle<Node> show(drop->GetComponent<SettingControl>()->show);
  ASSERT_TRUE(show);
  ASSERT_FALSE(show->activeSelf());

  Tap(drop);
  ASSERT_TRUE(show->activeSelf());
  // The button sits near the right edge; its popup stays on the screen.
  const auto& app = world().app();
  const eng::Rect r = show->GetComponent<RectTransform>()->screenRect();
  EXPECT_GE(r.x, 0.0f);
  EXPECT_LE(r.x + r.width, static_cast<float>(app.screenWidth) + 0.5f) << "cut off on the right";
  EXPECT_GE(r.y, 0.0f);
  EXPECT_LE(r.y + r.height, static_cast<float>(app.screenHeight) + 0.5f);
  Node* toggle = show->child(0);
  Handle<Node> mark(toggle->child(0));
  const bool markBefore = mark->activeSelf();
  Tap(toggle);
  EXPECT_TRUE(show->activeSelf()) << "a press on the popup leaves it open";
  EXPECT_NE(mark->activeSelf(), markBefore) << "and its toggle works";
  Tap(toggle);
  EXPECT_EQ(mark->activeSelf(), markBefore);

  Tap(drop);
  EXPECT_FALSE(show->activeSelf()) << "its own button closes it";
  Tap(drop);
  ASSERT_TRUE(show->activeSelf());
  TapAt({270.0f, 480.0f});  // the middle of the screen holds no control
  EXPECT_FALSE(show->activeSelf());
}

TEST_F(ShellTest, PointerTestsSeeUiElementsOnlyWhereTheyAre) {
  World& w = LaunchToGame();
  Node* wheel = Find("WheelButton");
  Node* shop = Find("SkinShopButton");
  const glm::vec2 onWheel = wheel->GetComponent<RectTransform>()->screenRect().center();
  w.Step();
  EXPECT_TRUE(GameSettings::IsPointerOverGameObject(onWheel));
  EXPECT_FALSE(GameSettings::IsPointerOverGameObject({270.0f, 480.0f}));
  EXPECT_TRUE(GameSettings::IsPointerContainGameObject(onWheel, wheel));
  EXPECT_FALSE(GameSettings::IsPointerContainGameObject(onWheel, shop));
  EXPECT_FALSE(GameSettings::IsPointerContainGameObject(onWheel, wheel->parent())) << "only the element itself counts";
}
