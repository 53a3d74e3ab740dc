// The start panel: the upgrade prices and levels bought through its buttons,
// the video offer, and the start tap's gates.
#include "RoadTest.h"
#include "foundation/MCoin.h"
#include "foundation/UI_Manager.h"
#include "rewards/KindPhoto.h"
#include "rewards/Spin.h"
#include "runner/LevelUpControl.h"
#include "sdk/SdkSettings.h"
#include "services/AdManager.h"

using namespace eng;

namespace {

class StartPanelTest : public RoadTest {
 protected:
  int coins = 100000;
  int levelIndex = 0;
  std::vector<sdk::VideoShow> videos;

  LevelUpControl* panel() { return LevelUpControl::instance(); }

  void Open() {
    beforeBoot = [this](World& w) {
      w.prefs().SetInt("Coin", coins);
      sdk::SdkSettings::Of(w).ads.shows = videos;
    };
    LaunchOnLevel(levelIndex);
  }
  // Presses a button of the panel the way a player does.
  void Press(eng::Button* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->node()->activeInHierarchy());
    Tap(b->node());
  }
};

struct PriceCase {
  const char* name;
  int level;
  int price;
};

class UpgradePrice : public StartPanelTest, public ::testing::WithParamInterface<PriceCase> {};

}  // namespace

TEST_P(UpgradePrice, ChargesThePriceOfTheLevelAndStoresTheNextOne) {
  beforeBoot = nullptr;
  const int level = GetParam().level;
  auto seed = [level](World& w) {
    w.prefs().SetInt("Coin", 100000);
    w.prefs().SetInt("BaseRateLevel", level);
    w.prefs().SetInt("BaseDamageLevel", level);
  };
  beforeBoot = seed;
  LaunchOnLevel(0);
  EXPECT_EQ(LevelUpControl::PriceOf(level), GetParam().price);
  EXPECT_EQ(panel()->rateNeedMoney, GetParam().price) << "the price shown";
  EXPECT_EQ(panel()->rateNeedMoneyText->text(), std::to_string(GetParam().price));
  const int before = MCoin::Coin();
  Press(panel()->rateBtn.get());
  EXPECT_EQ(MCoin::Coin(), before - GetParam().price);
  EXPECT_EQ(world().prefs().GetInt("BaseRateLevel", -1), level + 1);
  EXPECT_EQ(panel()->rateLevelText.front()->text(), "Level" + std::to_string(level + 1));
  world().RunSeconds(0.9);
  Press(panel()->damageBtn.get());
  EXPECT_EQ(MCoin::Coin(), before - 2 * GetParam().price);
  EXPECT_EQ(world().prefs().GetInt("BaseDamageLevel", -1), level + 1);
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore) << "a press on a button starts no run";
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradePrice,
                         ::testing::Values(PriceCase{"Level0", 0, 20}, PriceCase{"Level1", 1, 50},
                                           PriceCase{"Level6", 6, 200}, PriceCase{"Level7", 7, 215},
                                           PriceCase{"Level8", 8, 265}, PriceCase{"Level20", 20, 865}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartPanelTest, OnTheFirstLevelAnUnaffordableUpgradeStaysAGreyedCoinButton) {
  coins = 10;
  Open();
  world().RunSeconds(2.0);
  EXPECT_TRUE(panel()->rateBtn->node()->activeSelf());
  EXPECT_FALSE(panel()->rateBtn->interactable);
  EXPECT_FALSE(panel()->AdRateBtn->node()->activeSelf()) << "no video offer on the first level";
}

// Each upgrade button, bought with coins or by video, shows its upgrade's
// picture: one for the fire rate, another for the damage.
TEST_F(StartPanelTest, EveryUpgradeButtonShowsItsUpgradesIcon) {
  coins = 10;
  levelIndex = 3;
  Open();
  // The picture a player sees on a shown button: a registered picture among its children.
  auto iconOf = [](eng::Button* b) -> std::string {
    EXPECT_TRUE(b && b->node()->activeInHierarchy()) << "the button is shown";
    if (!b) return "";
    for (const eng::Image* img : b->node()->GetComponentsInChildren<eng::Image>())
      if (img->node() != b->node() && img->color().a > 0.0f && KindPhoto::Find(img->sprite())) return img->sprite();
    return "";
  };
  world().Step();
  const std::string rate = iconOf(panel()->rateBtn.get()), damage = iconOf(panel()->damageBtn.get());
  EXPECT_NE(rate, "") << "the fire-rate button has no icon";
  EXPECT_NE(damage, "") << "the damage button has no icon";
  EXPECT_NE(rate, damage);
  // Unaffordable, they turn into their video offers, which show the same pictures.
  world().RunSeconds(1.6);
  EXPECT_EQ(iconOf(panel()->AdRateBtn.get()), rate);
  EXPECT_EQ(iconOf(panel()->AdDamageBtn.get()), damage);
}

TEST_F(StartPanelTest, LaterAnUnaffordableUpgradeTurnsIntoAVideoOffer) {
  coins = 10;
  levelIndex = 3;
  videos = {sdk::VideoShow{}};
  Open();
  world().RunSeconds(1.6);
  EXPECT_FALSE(panel()->rateBtn->node()->activeSelf());
  ASSERT_TRUE(panel()->AdRateBtn->node()->activeSelf());
  ASSERT_TRUE(world().RunUntil([&] { return AdManager::Instance()->isRewardedAvailable(); }, 10.0));
  world().Step();
  Press(panel()->AdRateBtn.get());
  ASSERT_TRUE(world().RunUntil([&] { return world().prefs().GetInt("BaseRateLevel", 0) == 1; }, 5.0));
  EXPECT_EQ(MCoin::Coin(), 0) << "charged like a coin upgrade, never below zero";
}

TEST_F(StartPanelTest, AVideoUpgradeClosingAfterTheRunStartedGrantsNothing) {
  coins = 10;
  levelIndex = 3;
  sdk::VideoShow slow;
  slow.seconds = 3.0;
  videos = {slow};
  Open();
  ASSERT_TRUE(world().RunUntil([&] { return AdManager::Instance()->isRewardedAvailable(); }, 10.0));
  world().RunSeconds(1.6);
  Press(panel()->AdRateBtn.get());
  world().RunSeconds(0.9);
  TapToStart();
  ASSERT_EQ(GameSettings::GameProcess(), GameSettings::Running);
  world().RunSeconds(4.0);
  EXPECT_EQ(world().prefs().GetInt("BaseRateLevel", 0), 0);
  EXPECT_EQ(MCoin::Coin(), 10);
}

TEST_F(StartPanelTest, TheStartTapIsIgnoredWhilePausedOrTheWheelIsInUse) {
  Open();
  GameSettings::instance()->isPause = true;
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  GameSettings::instance()->isPause = false;
  world().RunSeconds(0.9);
  Spin::Instance()->isUsing = true;
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
  Spin::Instance()->isUsing = false;
  world().RunSeconds(0.9);
  TapToStart();
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Running);
}

TEST_F(StartPanelTest, TheFirstRunIsReportedFirstAndCounted) {
  Open();
  TapToStart();
  const auto starts = Events("start_run");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts.back()["properties"].value("is_first", false));
  EXPECT_EQ(world().prefs().GetInt("IsfirstRun", 0), 1);
  EXPECT_EQ(panel()->allMoney, MCoin::Coin());
}

// The gun reads no level above 1000: the panel sells none past it, for coins or a video.
TEST_F(StartPanelTest, NoUpgradeIsSoldPastTheHighestLevel) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("Coin", 100000);
    w.prefs().SetInt("BaseRateLevel", 999);
    w.prefs().SetInt("BaseDamageLevel", 1000);
    sdk::SdkSettings::Of(w).ads.shows = {sdk::VideoShow{}};
  };
  LaunchOnLevel(3);
  ASSERT_TRUE(world().RunUntil([&] { return AdManager::Instance()->isRewardedAvailable(); }, 10.0));
  Press(panel()->rateBtn.get());
  EXPECT_EQ(world().prefs().GetInt("BaseRateLevel", -1), 1000) << "the last level is sold";
  world().RunSeconds(0.9);
  const int coins = MCoin::Coin();
  for (eng::Button* b : {panel()->rateBtn.get(), panel()->damageBtn.get()}) {
    EXPECT_TRUE(b->node()->activeInHierarchy()) << b->node()->name() << " shows, greyed";
    EXPECT_FALSE(b->interactable) << b->node()->name();
    Tap(b->node());
    world().RunSeconds(0.9);
  }
  EXPECT_FALSE(panel()->AdRateBtn->interactable);
  EXPECT_FALSE(panel()->AdDamageBtn->interactable);
  EXPECT_EQ(MCoin::Coin(), coins) << "nothing charged";
  EXPECT_EQ(world().prefs().GetInt("BaseRateLevel", -1), 1000);
  EXPECT_EQ(world().prefs().GetInt("BaseDamageLevel", -1), 1000);
  EXPECT_EQ(panel()->rateLevelText.front()->text(), "Level1000");
  EXPECT_EQ(panel()->damageLevelText.front()->text(), "Level1000");
  EXPECT_EQ(panel()->damageNeedMoneyText->text(), "Max");
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::StartBefore);
}
