// The coin HUD: the battle tally, coins credited when their flight ends, the
// aspect classes of the screen and the layout fitted to them.
#include "foundation/DeviceInfo.h"
#include "rewards/ShopPages.h"
#include "rewards/SkinShop.h"
#include "runner/RunnerPlayerMove.h"
#include "tests/foundation/CoinTestScene.h"

namespace {

class CoinHudTest : public ::testing::Test {
 protected:
  eng::World w{eng::World::Options::InMemory()};
};

TEST_F(CoinHudTest, BattleKillChangesOnlyTheTally) {
  CoinScene scene(w);
  scene.ui->Init();
  eng::Prefs::SetInt("Coin", 40);
  const std::string shown = scene.counter->text();
  eng::Node* enemy = w.CreateNode("Enemy");
  scene.ui->GetCoin(enemy, 2 * 3 + 2, true, true, "", "");
  scene.ui->GetCoin(enemy, 2 * 0 + 2, true, true, "", "");
  w.RunSeconds(3.0);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 10);
  EXPECT_EQ(MCoin::Coin(), 40);
  EXPECT_EQ(scene.counter->text(), shown);
  EXPECT_TRUE(scene.Events("resource_get").empty());
}

TEST_F(CoinHudTest, TallyOnlyWithoutCountingIsDropped) {
  // The "isShow" form pays nothing now: only the tally carries coins to the result panel.
  CoinScene scene(w);
  eng::Prefs::SetInt("Coin", 40);
  scene.ui->GetCoin(w.CreateNode("x"), 50, true, false, "r", "d");
  w.RunSeconds(2.0);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 0);
  EXPECT_EQ(MCoin::Coin(), 40);
}

TEST_F(CoinHudTest, WorldPointCoinsAreCreditedOnceAfterOneSecond) {
  CoinScene scene(w);
  eng::Prefs::SetInt("Coin", 100);
  eng::Node* slot = w.CreateNode("SlotMachine");
  slot->SetPosition({0.0f, 0.0f, 10.0f});
  scene.ui->GetCoin(slot, 250, false, false, "SlotMachine", "4");
  w.RunFrames(58);
  EXPECT_EQ(MCoin::Coin(), 100) << "not before the flight ends";
  w.RunFrames(3);
  EXPECT_EQ(MCoin::Coin(), 350);
  w.RunSeconds(3.0);
  EXPECT_EQ(MCoin::Coin(), 350) << "credited exactly once";
  auto got = scene.Events("resource_get");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["properties"]["change_reason"], "SlotMachine");
  EXPECT_EQ(got[0]["properties"]["resource_info"]["after_num"], 350);
  EXPECT_EQ(UI_Manager::levelAllCoinNum, 0);
}

TEST_F(CoinHudTest, CanvasPointCoinsWaitWhileTheGameIsPaused) {
  CoinScene scene(w);
  eng::Prefs::SetInt("Coin", 0);
  eng::Node* egg = scene.canvas->CreateChild("Egg");
  auto* rect = egg->AddComponent<eng::RectTransform>();
  w.time().timeScale = 0.0f;
  scene.ui->GetCoin(rect, 47, false, false, "luckyBox", "num:47GetLuckBox");
  w.RunSeconds(5.0);
  EXPECT_EQ(MCoin::Coin(), 0) << "the flight waits with game time";
  w.time().timeScale = 1.0f;
  w.RunFrames(58);
  EXPECT_EQ(MCoin::Coin(), 0);
  w.RunFrames(3);
  EXPECT_EQ(MCoin::Coin(), 47) << "credited when the slowest coin lands";
  w.RunSeconds(2.0);
  EXPECT_EQ(MCoin::Coin(), 47);
  EXPECT_EQ(scene.Events("resource_get").size(), 1u);
}

TEST_F(CoinHudTest, CanvasPointCoinsWithoutAPanelAreStillCredited) {
  CoinScene scene(w, /*withPanel=*/false);
  eng::Prefs::SetInt("Coin", 5);
  auto* rect = scene.canvas->CreateChild("Wheel")->AddComponent<eng::RectTransform>();
  scene.ui->GetCoin(rect, 20, false, false, "spin", "spinNum:1");
  w.RunSeconds(1.2);
  EXPECT_EQ(MCoin::Coin(), 25);
}

TEST(DeviceInfoTest, AspectClasses) {
  using DT = DeviceInfo::DeviceType;
  struct Case {
    int width, height;
    DT expected;
  } cases[] = {
      {768, 1024, DT::iPad},           // 4:3, 1.333
      {1080, 1920, DT::Normal},        // 16:9, 1.778
      {1080, 2160, DT::AndroidNarrow},  // 18:9, exactly 2.0
      {1000, 2100, DT::Normal},        // exactly 2.1: every bound is strict
      {1000, 1800, DT::Normal},        // exactly 1.8
      {1000, 2200, DT::Normal},        // exactly 2.2
      {1080, 2340, DT::iPhoneX},       // 19.5:9, 2.167
      {1080, 2400, DT::SuperNarrow},   // 20:9, 2.222
      {1000, 1500, DT::Normal},        // 1.5, between the classes
      {1920, 1080, DT::Normal},        // landscape
      {0, 1080, DT::Normal},           // no width
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceInfo::ForScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
  EXPECT_EQ(DeviceInfo::ForRatio(2.1f), DT::Normal);
  EXPECT_EQ(DeviceInfo::ForRatio(2.0999f), DT::AndroidNarrow);
}

class CoinLayoutTest : public CoinHudTest {
 protected:
  struct Layout {
    CoinScene scene;
    eng::Node* endCam;
    eng::Node* pvpCam;
    eng::RectTransform* pages;
    eng::RectTransform* caption;
    eng::Node* shopModel;
  };
  Layout Build(int width, int height) {
    w.SetScreenSize(width, height);
    Layout l{CoinScene(w), nullptr, nullptr, nullptr, nullptr, nullptr};
    l.endCam = w.CreateNode("EndCam");
    l.endCam->SetPosition({0.0f, 10.0f, 0.0f});
    PlayerControl::RunnerPlayerMove::instance()->endCamPoint = l.endCam;
    l.pvpCam = w.CreateNode("PvpCam");
    l.pvpCam->SetPosition({0.0f, 20.0f, 0.0f});
    ToolsManager::Instance()->pvpCamTrans = l.pvpCam;
    eng::Node* pagesNode = w.CreateNode("ShopPages");
    l.pages = pagesNode->AddComponent<eng::RectTransform>();
    l.pages->SetAnchoredPosition({30.0f, 40.0f});
    l.pages->SetSizeDelta({500.0f, 800.0f});
    pagesNode->AddComponent<ShopPages>();
    l.shopModel = w.CreateNode("ShopModel");
    SkinShop::instance()->modTrans = l.shopModel;
    l.caption = l.scene.canvas->CreateChild("LevelPanel")->AddComponent<eng::RectTransform>();
    l.caption->SetAnchoredPosition({0.0f, -100.0f});
    l.scene.ui->levelTextPanel = l.caption;
    l.scene.ui->Init();
    return l;
  }
  eng::CanvasScaler::ScreenMatchMode Match(Layout& l) {
    return l.scene.canvas->GetComponent<eng::CanvasScaler>()->screenMatchMode;
  }
};

TEST_F(CoinLayoutTest, NormalScreenKeepsTheLayout) {
  Layout l = Build(1080, 1920);
  EXPECT_EQ(Match(l), eng::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_FLOAT_EQ(l.endCam->position().y, 10.0f);
  EXPECT_EQ(l.pages->anchoredPosition(), eng::Vec2(30.0f, 40.0f));
  EXPECT_EQ(l.caption->anchoredPosition(), eng::Vec2(0.0f, -100.0f));
}

TEST_F(CoinLayoutTest, TabletCentresTheShopPages) {
  Layout l = Build(768, 1024);
  EXPECT_EQ(l.pages->anchoredPosition(), eng::Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(l.pvpCam->position().y, 20.0f);
}

TEST_F(CoinLayoutTest, NarrowScreenExpandsAndLiftsTheCameras) {
  Layout l = Build(1080, 2160);
  EXPECT_EQ(Match(l), eng::CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(l.endCam->position().y, 11.0f);
  EXPECT_FLOAT_EQ(l.pvpCam->position().y, 21.0f);
  EXPECT_EQ(l.pages->sizeDelta(), eng::Vec2(500.0f, 900.0f));
  EXPECT_EQ(l.caption->anchoredPosition(), eng::Vec2(0.0f, -150.0f));
  EXPECT_EQ(l.shopModel->localScale(), eng::Vec3(1.0f));
}

TEST_F(CoinLayoutTest, TallestPhonesAlsoEnlargeTheShopModel) {
  Layout l = Build(1080, 2340);
  EXPECT_EQ(Match(l), eng::CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(l.endCam->position().y, 11.0f);
  EXPECT_EQ(l.shopModel->localScale(), eng::Vec3(1.4f));
  EXPECT_EQ(l.pages->anchoredPosition(), eng::Vec2(30.0f, 90.0f));
}

}  // namespace
