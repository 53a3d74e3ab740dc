// The two real scenes put together: fixed texts from the localisation table
// in the device's language, the HUD drawn through its UI camera, the tutorial
// spotlight waiting unseen, click sounds on the scene's buttons, and a coin
// credit that flies to the counter and lands.
#include <cmath>
#include <string>

#include "ShellTest.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "foundation/CircleImage.h"
#include "foundation/CoinTweenPanel.h"
#include "foundation/HoleMaskPanel.h"
#include "foundation/LocalizationManager.h"
#include "foundation/LocalizeText.h"
#include "foundation/MCoin.h"
#include "foundation/MainControl.h"
#include "foundation/PimTweenColorDriver.h"
#include "foundation/PimTweenScaleDriver.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"

using namespace eng;

namespace {

class SceneWiringTest : public ShellTest {
 protected:
  UI_Manager* Hud() { return MainControl::main ? MainControl::main->ui.get() : nullptr; }
  Node* HudCanvas() { return Find("HUD")->child(0); }
  std::string Caption(const std::string& button) {
    Node* label = Find(button)->Find("Text");
    return label ? label->GetComponent<Text>()->text() : "<no caption>";
  }
  Vec2 ScreenCenterOf(const std::string& name) { return Find(name)->GetComponent<RectTransform>()->screenRect().center(); }
  Node* Topmost(Vec2 screen) {
    auto hits = world().GetService<EventSystem>().RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().node.get();
  }
  int Plays(const char* clip) { return world().GetService<Audio>().PlayCount(clip); }
};

// Objects stretched over their parent (backgrounds, captions, bars) sit on its
// middle, whatever the parent's pivot.
void ExpectStretchedChildrenCentred(Node* root) {
  for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>(true)) {
    Node* parent = rt->node()->parent();
    if (rt->node() == root || !parent || !parent->GetComponent<RectTransform>()) continue;
    if (rt->anchorMin() != Vec2(0.0f) || rt->anchorMax() != Vec2(1.0f)) continue;
    const Vec2 mine = rt->screenRect().center();
    const Vec2 theirs = parent->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(mine.x, theirs.x, 0.5f) << parent->name() << "/" << rt->node()->name();
    EXPECT_NEAR(mine.y, theirs.y, 0.5f) << parent->name() << "/" << rt->node()->name();
  }
}

TEST_F(SceneWiringTest, FixedTextsReadTheDeviceLanguagesColumn) {
  struct Case {
    SystemLanguage language;
    const char* loading;  // the table's "Inter1_1" in the column the language reads
    const char* spin;     // "Turntable_2"
    const char* start;    // "SelectPanel5_1"
    const char* font;
  } cases[] = {
      {SystemLanguage::English, "Loading...", "Spin", "Tap to start", "Noto Sans"},
      {SystemLanguage::French, "Loading...", "Spin", "Tap to start", "Noto Sans"},  // no column: English
      {SystemLanguage::ChineseTraditional, "載入中……", "旋轉", "點擊開始", "Noto Sans CJK TC"},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    beforeBoot = [&c](World& w) { w.app().language = c.language; };
    if (first) Launch(); else Relaunch();

    world().Step();  // the loading screen's first frame
    if (first) ExpectStretchedChildrenCentred(Find("LoadingCanvas"));
    Text* loading = Find("LoadingText")->GetComponent<Text>();
    EXPECT_EQ(loading->text(), c.loading);
    EXPECT_EQ(loading->font, c.font);

    ASSERT_TRUE(RunToGame());
    EXPECT_EQ(Caption("WheelButton"), c.spin);
    EXPECT_EQ(Find("StartText")->GetComponent<Text>()->text(), c.start);
    // Every fixed text that has started shows a table text, never its bare key.
    for (LocalizeText* l : world().FindObjectsOfType<LocalizeText>(false)) {
      const std::string shown = l->node()->GetComponent<Text>()->text();
      EXPECT_FALSE(shown.empty()) << l->node()->name();
      EXPECT_NE(shown, std::string(ToString(l->textKey))) << l->node()->name();
      EXPECT_EQ(l->node()->GetComponent<Text>()->font, c.font) << l->node()->name();
    }
    first = false;
  }
}

TEST_F(SceneWiringTest, HudDrawsThroughItsUiCameraAndStaysPut) {
  LaunchToGame();
  ToolsManager* tools = ToolsManager::Instance();
  ASSERT_NE(tools, nullptr);
  Node* canvasNode = HudCanvas();
  Canvas* canvas = canvasNode->GetComponent<Canvas>();
  Camera* uiCam = canvasNode->child(0)->GetComponent<Camera>();
  ASSERT_NE(uiCam, nullptr) << "the HUD canvas's first child carries the UI camera";
  EXPECT_EQ(tools->UICam.get(), uiCam);
  EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->eventCamera(), uiCam);
  EXPECT_EQ(Camera::main(world()), tools->mainCam.get());
  EXPECT_EQ(Camera::main(world())->node()->tag(), "MainCamera");
  EXPECT_NE(Camera::main(world()), uiCam);
  EXPECT_GT(uiCam->depth, Camera::main(world())->depth) << "the interface is drawn over the world";
  EXPECT_EQ(uiCam->clearFlags, Camera::ClearFlags::Depth);

  // The canvas fits itself to its own camera every frame: it must not creep away.
  const Vec3 at = canvasNode->position();
  const Vec2 settings = ScreenCenterOf("SettingsButton");
  world().RunFrames(30);
  EXPECT_EQ(canvasNode->position(), at);
  EXPECT_EQ(ScreenCenterOf("SettingsButton"), settings);
  // A new window size lays the HUD out again once and then holds.
  world().app().screenWidth = 720;
  world().app().screenHeight = 1280;
  world().Step();
  const Vec3 resized = canvasNode->position();
  world().RunFrames(10);
  EXPECT_EQ(canvasNode->position(), resized);

  ExpectStretchedChildrenCentred(canvasNode);
  // The home screen's controls are on the screen where the layout puts them.
  const float w = 720.0f, h = 1280.0f;
  const Vec2 coin = ScreenCenterOf("Coin"), level = ScreenCenterOf("LevelTextPanel");
  const Vec2 open = ScreenCenterOf("SettingsButton");
  EXPECT_GT(coin.x, w * 0.6f);
  EXPECT_GT(coin.y, h * 0.85f);
  EXPECT_NEAR(level.x, w * 0.5f, 1.0f);
  EXPECT_GT(level.y, h * 0.85f);
  EXPECT_LT(open.x, w * 0.25f);
  EXPECT_GT(open.y, h * 0.85f);
  EXPECT_LE(open.y, h);
}

TEST_F(SceneWiringTest, SpotlightWaitsUnseenUntilTheTipOpensIt) {
  LaunchToGame();
  HoleMaskPanel* spot = HoleMaskPanel::Instance();
  ASSERT_NE(spot, nullptr) << "registered when the scene wakes";
  CircleImage* ring = spot->_circleImage.get();
  ASSERT_NE(ring, nullptr);
  EXPECT_FALSE(ring->fill);
  EXPECT_FALSE(ring->sprite().empty()) << "without a sprite the ring would take every tap";
  EXPECT_EQ(spot->_holeMaskRect->pivot(), Vec2(0.5f));
  EXPECT_FLOAT_EQ(ring->thickness, 0.0f);
  // Dark from any hole position on the screen to every corner.
  const Vec2 canvasSize = HudCanvas()->GetComponent<RectTransform>()->sizeDelta();
  EXPECT_GE(spot->_fullThickness, std::hypot(canvasSize.x, canvasSize.y));

  const Vec2 settings = ScreenCenterOf("SettingsButton");
  EXPECT_EQ(Topmost(settings), Find("SettingsButton")) << "the waiting spotlight takes no tap";

  // The first-merge tip opens it over the screen's middle: the rest goes dark and deaf.
  spot->DoScaleFromTo({0.0f, 0.0f}, 0.0f, 0.9f, 0.8f);
  world().RunSeconds(1.0);
  EXPECT_FLOAT_EQ(ring->thickness, 0.9f * spot->_fullThickness);
  EXPECT_EQ(Topmost(settings), ring->node());
  const Vec2 middle(static_cast<float>(world().app().screenWidth) / 2.0f,
                    static_cast<float>(world().app().screenHeight) / 2.0f);
  EXPECT_NE(Topmost(middle), ring->node()) << "the hole lets taps through";
}

TEST_F(SceneWiringTest, SceneButtonsClick) {
  LaunchToGame();
  ASSERT_EQ(Plays("ClickButton"), 0);
  Tap(Find("SettingsButton"));
  EXPECT_EQ(Plays("ClickButton"), 1);
  ASSERT_TRUE(Find("SettingPanel"));
  EXPECT_EQ(Caption("CloseButton"), "Close") << "the menu's caption fills when it first shows";
  Tap(Find("CloseButton"));
  EXPECT_EQ(Plays("ClickButton"), 2);
  Tap(Find("SettingControl"));
  EXPECT_EQ(Plays("ClickButton"), 3);
}

TEST_F(SceneWiringTest, CoinCreditFliesToTheCounterAndLands) {
  LaunchToGame();
  UI_Manager* hud = Hud();
  ASSERT_NE(hud, nullptr);
  CoinTweenPanel* panel = hud->coinTweenPanel.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(hud->coinImg);
  ASSERT_EQ(hud->coinTarTrans.get(), Find("CoinIcon"));
  const int before = MCoin::Coin();

  hud->GetCoin(Find("StartText")->GetComponent<RectTransform>(), 47, false, false, "wiring", "test");
  ASSERT_EQ(panel->coinTweens.size(), 20u);
  CoinTween* last = panel->coinTweens[0].get();
  ASSERT_EQ(last->index, 0);
  EXPECT_EQ(last->node()->parent(), Find("Coins"));
  EXPECT_EQ(last->image->sprite(), "CoinCircle") << "copied from the scene's coin picture";
  world().RunSeconds(0.9);
  EXPECT_EQ(MCoin::Coin(), before) << "credited when the slowest coin lands";
  EXPECT_EQ(Plays("GetMoney"), 1);
  world().RunSeconds(0.2);
  EXPECT_EQ(MCoin::Coin(), before + 47);
  EXPECT_EQ(hud->coinText->text(), std::to_string(before + 47));
  // It came down on the counter's icon (as the screen shows both).
  Camera* uiCam = ToolsManager::Instance()->UICam.get();
  const Vec3 landed = uiCam->WorldToScreenPoint(last->node()->position());
  const Vec2 icon = ScreenCenterOf("CoinIcon");
  EXPECT_LT(glm::length(Vec2(landed) - icon), 20.0f);
  // Landed coins grow and fade on the in-house drivers, then hide and are free again.
  EXPECT_NE(last->node()->GetComponent<PimTweenScaleDriver>(), nullptr);
  EXPECT_NE(last->node()->GetComponent<PimTweenColorDriver>(), nullptr);
  world().RunSeconds(0.4);
  for (auto& c : panel->coinTweens) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isFree());
  }

  // Coins won at a point of the world fly from where the camera sees it.
  Node* prize = world().CreateNode("Prize");
  prize->SetPosition({0.0f, 0.0f, 4.0f});
  hud->GetCoin(prize, 10, false, false, "wiring", "test");
  EXPECT_EQ(panel->coinTweens.size(), 20u) << "the free pictures are reused";
  world().RunSeconds(1.1);
  EXPECT_EQ(MCoin::Coin(), before + 57);
}

}  // namespace
