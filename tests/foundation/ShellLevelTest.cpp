// Level progression on the real game scene: the stored index and its wrap,
// the displayed level, the advance with its four schedules and the retry.
#include "ShellTest.h"
#include "arena/Arena.h"
#include "engine/render/Renderer.h"
#include "foundation/LevelManager.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "merge/GridManager.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "services/RemoteValue.h"

using namespace eng;

namespace {

// An advance as the result panels run it.
void Advance(LevelManager* lm) {
  lm->AddLevelText();
  lm->NextLevel();
}

std::string Caption() { return MainControl::main->ui->levelText->text(); }

}  // namespace

TEST_F(ShellTest, FirstAdvanceMovesToTheSecondLevel) {
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  Handle<Node> oldLevel = lm->insLevel;

  Advance(lm);
  EXPECT_EQ(w.prefs().PendingCount(), 0u) << "an advance flushes the store";

  EXPECT_EQ(w.prefs().GetInt("LevelTextString"), 2);
  EXPECT_EQ(lm->Level(), 1);
  EXPECT_EQ(Caption(), "Level 2");
  EXPECT_EQ(lm->levelName, "BLevel/BLevel2");
  EXPECT_EQ(DesignEvents().back(), "LevelStart1");
  EXPECT_EQ(GridManager::instance()->floor.get(), lm->insLevel->Find("floor"));
  EXPECT_EQ(GridManager::instance()->allGrids.size(), 15u);
  ASSERT_TRUE(oldLevel);
  EXPECT_FALSE(oldLevel->activeSelf()) << "the old level is hidden at once";
  w.RunSeconds(1.9);
  EXPECT_TRUE(oldLevel);
  w.RunSeconds(0.2);
  EXPECT_FALSE(oldLevel) << "and removed 2 s later";
}

TEST_F(ShellTest, AdvanceFromTheLastTemplateContinuesAtIndexFour) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("Level ", 52);
    w.prefs().SetInt("LevelTextString", 53);
  };
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  EXPECT_EQ(lm->levelName, "BLevel/BLevel53");

  Advance(lm);

  EXPECT_EQ(lm->Level(), 4);
  EXPECT_EQ(lm->levelName, "BLevel/BLevel5");
  EXPECT_EQ(w.prefs().GetInt("LevelLoopCount"), 1);
  EXPECT_EQ(Caption(), "Level 54") << "the displayed level never wraps";
  auto events = DesignEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "LevelLoopCount1");
  EXPECT_EQ(events.back(), "LevelStart4");
}

// A stored index that names no template.
class ShellBrokenIndex : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShellBrokenIndex, IsRepairedToTheFirstLevelKeepingTheDisplayedLevel) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("Level ", GetParam());
    w.prefs().SetInt("LevelTextString", 17);
  };
  const int problems = Log::Count(LogLevel::Warning);
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  EXPECT_EQ(lm->levelName, "BLevel/BLevel1");
  ASSERT_TRUE(lm->insLevel);
  EXPECT_EQ(w.prefs().GetInt("Level ", -1), 0);
  EXPECT_EQ(Caption(), "Level 17");
  EXPECT_GT(Log::Count(LogLevel::Warning), problems);
}

INSTANTIATE_TEST_SUITE_P(Stored, ShellBrokenIndex, ::testing::Values(53, 54, -1, 1000000));

TEST_F(ShellTest, RetryRunsNoSchedule) {
  beforeBoot = [](World& w) {
    w.prefs().SetInt("Level ", 3);  // leaving it would ready the offer and change the sky
    w.prefs().SetInt("LevelTextString", 4);
    w.prefs().SetInt("AddBuyLevelLeftCount", 0);  // an advance would grant a buy level
  };
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  auto sky = w.GetService<RenderSettings>().skybox();
  Handle<Node> oldLevel = lm->insLevel;

  lm->RestartLevel();

  EXPECT_EQ(lm->Level(), 3);
  EXPECT_EQ(LevelManager::TextShowLevelCount(), 4);
  EXPECT_EQ(lm->levelName, "BLevel/BLevel4");
  EXPECT_NE(lm->insLevel.get(), oldLevel.get()) << "the template is built again";
  EXPECT_EQ(DesignEvents().back(), "LevelStart3");
  EXPECT_FALSE(lm->isHigherLevelRewardReady);
  EXPECT_EQ(w.prefs().GetInt("nextAdRewardLevel", 3), 3);
  EXPECT_EQ(w.prefs().GetInt("AddBuyLevelLeftCount", -1), 0);
  EXPECT_EQ(w.prefs().GetInt("BuyLevel"), 0);
  EXPECT_EQ(w.GetService<RenderSettings>().skybox(), sky);
}

TEST_F(ShellTest, ALevelChangeShowsTheWheelAndShopRedDots) {
  LaunchToGame();
  Spin::Instance()->redPoint->SetActive(false);
  SkinShop::instance()->redPoint->SetActive(false);
  LevelManager::instance()->RestartLevel();
  EXPECT_TRUE(Spin::Instance()->redPoint->activeSelf());
  EXPECT_TRUE(SkinShop::instance()->redPoint->activeSelf());
}

// What the schedules do over the first 80 advances from a fresh install.
TEST_F(ShellTest, SchedulesOverEightyAdvances) {
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  auto& sky = w.GetService<RenderSettings>();
  const auto startSky = sky.skybox();

  std::vector<int> offerLeaving, buyAdvances, skyLeaving;
  for (int advance = 1; advance <= 80; ++advance) {
    const int leaving = lm->Level();
    const int buyBefore = w.prefs().GetInt("BuyLevel");
    const auto skyBefore = sky.skybox();
    lm->isHigherLevelRewardReady = false;  // the offer clears it as it opens
    Advance(lm);
    if (lm->isHigherLevelRewardReady) offerLeaving.push_back(leaving);
    if (w.prefs().GetInt("BuyLevel") != buyBefore) buyAdvances.push_back(advance);
    if (sky.skybox() != skyBefore) skyLeaving.push_back(leaving);
    // Until index 3 is left the starting sky stays; no change ever picks it again.
    EXPECT_EQ(sky.skybox() == startSky, leaving < 3) << "leaving " << leaving;
  }
  EXPECT_EQ(offerLeaving, (std::vector<int>{3, 8, 13, 18, 23, 28, 33, 38, 43, 48}))
      << "the next offer index then reaches 53, which the index never takes";
  EXPECT_EQ(buyAdvances, (std::vector<int>{10, 20, 35, 55, 80}));
  EXPECT_EQ(w.prefs().GetInt("BuyLevel"), 5);
  EXPECT_EQ(w.prefs().GetInt("FlyBuyLevel"), 5);
  EXPECT_EQ(w.prefs().GetInt("AddBuyLevelTimes"), 5);
  // The sky may repeat the one shown, so only its first change is pinned.
  ASSERT_FALSE(skyLeaving.empty());
  EXPECT_EQ(skyLeaving.front(), 3);
  for (int leaving : skyLeaving) EXPECT_EQ((leaving + 2) % 5, 0) << leaving;
}

TEST_F(ShellTest, TheOfferCadenceContinuesAcrossLaunches) {
  LaunchToGame();
  for (int i = 0; i < 4; ++i) Advance(LevelManager::instance());  // leaves 0..3: offer ready, next at 8
  Relaunch();
  ASSERT_TRUE(RunToGame());
  LevelManager* lm = LevelManager::instance();
  EXPECT_EQ(lm->nextAdRewardLevel, 8);
  EXPECT_FALSE(lm->isHigherLevelRewardReady) << "the flag itself is not stored";
  EXPECT_EQ(lm->Level(), 4);
  EXPECT_EQ(Caption(), "Level 5");
}

// The arena hint on an advance: displayed level after it, A/B group, first-visit flag.
struct HintCase {
  int displayedBefore;
  int abGroup;     // stored for this launch
  int firstArena;  // the arena's first-visit flag
  bool hint;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const HintCase& c, std::ostream* os) { *os << "displayed " << c.displayedBefore << ", group " << c.abGroup << ", arena flag " << c.firstArena; }


class ShellArenaHint : public ShellTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ShellArenaHint, IsOfferedFromDisplayedLevelSevenOutsideVersionA) {
  const HintCase c = GetParam();
  beforeBoot = [c](World& w) {
    w.prefs().SetInt("LevelTextString", c.displayedBefore);
    w.prefs().SetInt("Level ", c.displayedBefore - 1);
    w.prefs().SetInt("AbValuePreKey", c.abGroup);
    w.prefs().SetInt("FirstArena", c.firstArena);
  };
  LaunchToGame();
  ASSERT_NE(Arena::Instance(), nullptr);
  ASSERT_FALSE(Arena::Instance()->tipBg->activeSelf());
  Advance(LevelManager::instance());
  EXPECT_EQ(Arena::Instance()->tipBg->activeSelf(), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellArenaHint,
                         ::testing::Values(HintCase{5, 1, 0, false},   // to 6
                                           HintCase{6, 1, 0, true},    // to 7
                                           HintCase{20, 1, 0, true},
                                           HintCase{6, 0, 0, false},   // version A
                                           HintCase{6, 3, 0, true},
                                           HintCase{6, 1, 1, false}));  // arena visited

// The skybox change when there is nothing else to change to.
class ShellSkyChoice : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShellSkyChoice, LeavesTheSkyUnchangedWithoutAnotherSky) {
  World& w = LaunchToGame();
  LevelManager* lm = LevelManager::instance();
  auto start = lm->currentSkyBox;
  ASSERT_TRUE(start);
  lm->allSkyBoxes.assign(static_cast<size_t>(GetParam()), start);
  lm->ChangeSkyBox();
  EXPECT_EQ(w.GetService<RenderSettings>().skybox(), start);
}

INSTANTIATE_TEST_SUITE_P(StartSkies, ShellSkyChoice, ::testing::Values(0, 1, 3));
