// Start-up from the loading screen into the game scene: the first launch and
// the next one, the wait for the remote configuration, the login analytics.
#include <fstream>
#include <sstream>

#include "ShellTest.h"
#include "foundation/MCoin.h"
#include "engine/motion/TweenManager.h"
#include "foundation/LevelManager.h"
#include "foundation/LoadingPanel.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "merge/GridManager.h"
#include "sdk/EventAnalytics.h"
#include "services/RemoteValue.h"
#include "services/ThinkingDataManager.h"
#include "testkit/TextFile.h"

using namespace eng;

TEST_F(ShellTest, FreshInstallBootsToTheFirstLevel) {
  World& w = LaunchToGame();

  EXPECT_EQ(w.activeSceneName(), "Game");
  EXPECT_TRUE(w.prefs().HasKey("Level ")) << "the first read creates the index";
  EXPECT_EQ(w.prefs().GetInt("Level ", -1), 0);
  LevelManager* lm = LevelManager::instance();
  EXPECT_EQ(lm->levelName, "BLevel/BLevel1");
  ASSERT_TRUE(lm->insLevel);
  EXPECT_EQ(GridManager::instance()->floor.get(), lm->insLevel->Find("floor"));
  EXPECT_EQ(GridManager::instance()->allGrids.size(), 15u);
  EXPECT_TRUE(GridManager::instance()->grideLine);
  ASSERT_TRUE(MainControl::main);
  EXPECT_EQ(MainControl::main->ui->levelText->text(), "Level 1");

  EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"FirstLoading", "FirstLoadingComplete", "LevelFirstInit"}));
  EXPECT_EQ(Events("new_device").size(), 1u);
  ASSERT_EQ(Events("current_online").size(), 1u);
  EXPECT_EQ(Events("current_online")[0]["properties"]["online_user"], "99999");
  const auto& profile = sdk::EventAnalytics::Of(w).userProperties();
  EXPECT_EQ(profile.value("device_id", ""), sdk::EventAnalytics::Of(w).DistinctId());
  EXPECT_TRUE(profile.contains("first_login_time"));
  EXPECT_TRUE(profile.contains("register_time"));
  EXPECT_TRUE(profile.contains("last_login_time"));
  EXPECT_EQ(profile.value("total_login_day", 0), 1);
  EXPECT_EQ(EventCalls("login").at(0)["account_id"], sdk::EventAnalytics::Of(w).DistinctId());

  // The first-launch properties are set once, so that a later set can't move them.
  for (const char* once : {"device_id", "first_login_time", "register_time"}) {
    SCOPED_TRACE(once);
    int setOnce = 0, setPlainly = 0;
    for (auto& call : EventCalls("user_set_once")) setOnce += call["properties"].contains(once);
    for (auto& call : EventCalls("user_set")) setPlainly += call["properties"].contains(once);
    EXPECT_EQ(setOnce, 1);
    EXPECT_EQ(setPlainly, 0);
  }
  // "new_device" carries the common properties only, none of its own.
  auto online = Events("current_online")[0]["properties"];
  online.erase("online_user");
  EXPECT_EQ(Events("new_device")[0]["properties"], online);

  MCoin::GetCoin(25);
  EXPECT_EQ(sdk::EventAnalytics::Of(w).userProperties().value("current_coin", -1), MCoin::Coin())
      << "the coin property follows the balance";
}

TEST_F(ShellTest, GameSceneRunsAtSixtyFramesWithTheRaisedTweenCapacity) {
  World& w = LaunchToGame();
  EXPECT_EQ(w.time().targetFrameRate, 60);
  EXPECT_EQ(TweenManager::Of(w).tweenCapacity(), 3000);
  EXPECT_EQ(TweenManager::Of(w).sequenceCapacity(), 200);
}

TEST_F(ShellTest, SecondLaunchSendsOnlyTheEveryLaunchAnalytics) {
  LaunchToGame();
  const std::string firstLogin =
      sdk::EventAnalytics::Of(world()).userProperties().value("first_login_time", "");
  world().RunSeconds(1.0);  // let the first launch's second go by on the clock
  Relaunch();
  ASSERT_TRUE(RunToGame());

  EXPECT_EQ(DesignEvents(), std::vector<std::string>{}) << "no first-launch design event again";
  EXPECT_TRUE(Events("new_device").empty()) << "a first-only event is kept once per device";
  EXPECT_EQ(Events("current_online").size(), 1u);
  EXPECT_TRUE(EventCalls("user_set_once").empty()) << "device_id, first_login_time, register_time";
  int lastLoginSets = 0;
  for (auto& call : EventCalls("user_set")) lastLoginSets += call["properties"].contains("last_login_time");
  EXPECT_EQ(lastLoginSets, 1);
  ASSERT_EQ(EventCalls("user_add").size(), 1u);
  EXPECT_EQ(EventCalls("user_add")[0]["properties"]["total_login_day"], 1);
  const auto& profile = sdk::EventAnalytics::Of(world()).userProperties();
  EXPECT_EQ(profile.value("total_login_day", 0), 2);
  EXPECT_EQ(profile.value("first_login_time", ""), firstLogin);
}

TEST_F(ShellTest, ALaunchThatEndsOnTheLoadingScreenRepeatsItsFirstEvents) {
  // The loading screen's flags wait for the store's own flush (the game scene's first arrival flushes).
  Launch();
  world().RunSeconds(0.5);
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"FirstLoading", "FirstLoadingComplete", "LevelFirstInit"}));
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{});
}

// When the game scene is asked for, by when the remote configuration arrives.
struct ConfigCase {
  const char* name;
  std::vector<double> arrivals;  // seconds of real time after the analytics start
  bool waitsFull;                // no configuration before the wait ends
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }


class ShellConfigWait : public ShellTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ShellConfigWait, TheGameSceneIsAskedForOnceTheBarIsFullAndTheConfigurationIsHere) {
  const ConfigCase& c = GetParam();
  beforeBoot = [&](World& w) {
    auto& arrivals = sdk::SdkSettings::Of(w).remoteConfig.arrivals;
    arrivals.clear();
    for (double t : c.arrivals) arrivals.push_back({t, {{"ABInterInterval2", "1"}}});
  };
  World& w = Launch();
  Handle<LoadingPanel> panel(w.FindObjectOfType<LoadingPanel>());
  ASSERT_TRUE(panel);

  const float dt = 1.0f / 60.0f;
  int64_t fullFrame = -1, fetchedFrame = -1, requestFrame = -1;
  float timerAtFull = 0.0f, waitedBeforeRequest = 0.0f;
  while (w.activeScene() == content::kLoadingSceneIndex && w.time().time < 20.0) {
    const float waited = panel->enterTimer;
    w.Step();
    if (w.activeScene() != content::kLoadingSceneIndex) {
      requestFrame = w.time().frameCount;
      waitedBeforeRequest = waited;
      break;
    }
    if (fullFrame < 0 && panel->_isSceneLoading) {
      fullFrame = w.time().frameCount;
      timerAtFull = panel->_timer;
    }
    if (fetchedFrame < 0 && RemoteValue::remoteValueFetched) fetchedFrame = w.time().frameCount;
  }
  ASSERT_GE(requestFrame, 0);
  ASSERT_GE(fullFrame, 0);
  EXPECT_GE(timerAtFull, 1.5f);
  EXPECT_LT(timerAtFull - dt, 1.5f) << "the bar is full in the frame its timer reaches 1.5 s";
  if (c.waitsFull) {
    EXPECT_LT(fetchedFrame, 0);
    EXPECT_LT(waitedBeforeRequest, 5.0f);
    EXPECT_GE(waitedBeforeRequest + dt, 5.0f) << "asked for in the frame the wait reaches 5 s";
  } else {
    ASSERT_GE(fetchedFrame, 0);
    // The panel looks from the frame after the bar filled, and sees an arrival the frame after it.
    EXPECT_EQ(requestFrame, std::max(fullFrame, fetchedFrame) + 1);
  }

  w.RunSeconds(3.0);
  EXPECT_EQ(Events("current_online").size(), 1u) << "the login analytics run exactly once";
  EXPECT_EQ(EventCalls("user_add").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, ShellConfigWait,
                         ::testing::Values(ConfigCase{"BeforeTheBarIsFull", {0.5}, false},
                                           ConfigCase{"WhileWaiting", {3.0}, false},
                                           ConfigCase{"Never", {}, true},
                                           ConfigCase{"AfterTheWait", {9.0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, TheLoadingBarFillsOverOneAndAHalfSeconds) {
  World& w = Launch();
  Handle<Image> bar(w.FindObjectOfType<LoadingPanel>()->loadingProgressBar);
  w.RunSeconds(0.75);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  w.RunSeconds(0.75);
  EXPECT_NEAR(bar->fillAmount(), 1.0f, 0.02f);
}

TEST_F(ShellTest, TheAnalyticsFacadeOutlivesTheLoadingSceneAndLogsNoIdentifiers) {
  const std::string projectId = "0123456789abcdef0123456789abcdef";
  const std::string address = "https://receiver.example.invalid/sync";
  beforeBoot = [&](World& w) {
    sdk::SdkSettings::Of(w).eventAnalytics.projectId = projectId;
    sdk::SdkSettings::Of(w).eventAnalytics.receiverAddress = address;
  };
  World& w = LaunchToGame();
  ASSERT_NE(Vorn::ThinkingDataManager::Instance(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<LoadingPanel>(), nullptr) << "the loading scene is gone";
  auto start = EventCalls("start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["project_id"], projectId) << "the service is started with the settings' identifiers";
  EXPECT_EQ(start[0]["receiver_address"], address);
  EXPECT_EQ(start[0]["time_zone"], "UTC");
  const std::string log = testkit::ReadTextFile(w.dataFolder() + "/log.txt");
  EXPECT_EQ(log.find(projectId), std::string::npos);
  EXPECT_EQ(log.find(address), std::string::npos);
}
