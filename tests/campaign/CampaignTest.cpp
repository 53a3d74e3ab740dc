// The campaign from a fresh save, played by the scripted player through the
// pointer only: every level cleared in at most five runs, and no moment where
// nothing the player can do moves the game on within two minutes. CI plays
// the first ten levels; the whole campaign (53 levels, then 5 more on the
// loop back to template index 4) runs with DINO_WHOLE_CAMPAIGN=1 (CTest label
// long) and prints the figures a maintainer reads.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "merge/DinosaurCtr.h"
#include "testkit/ScreenCheck.h"
#include "testkit/ScriptedPlayer.h"

namespace {

constexpr int kMaxTries = 5;
constexpr double kLevelBudgetSeconds = 1800.0;  // game seconds; five tries take far less
constexpr int kTemplates = LevelManager::kLevelTemplateCount;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Resident memory now, in MB (the peak is ru_maxrss).
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
double PeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct CampaignRun {
  int cleared = 0;
  std::vector<int> tries;      // per level played
  std::vector<int> indexes;    // the template index of each level played
  std::vector<double> residentMb;  // resident memory after each level
  double gameSeconds = 0.0;
  int loops = 0;               // passes through the templates, as stored at the end
};

// The screens the campaign is looked at on (pixels).
struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kPhone{540, 960}, kTallPhone{1080, 2400}, kTablet{1536, 2048};

// Plays `levels` levels in order from a fresh save on a screen of the size and
// checks each one; the screen check looks at every new phase and panel.
CampaignRun PlayCampaign(int levels, uint32_t seed, ScreenSize size = kPhone) {
  CampaignRun out;
  eng::Harness h([size](eng::World& w) {
    w.SetScreenSize(size.width, size.height);
    content::Boot(w);
  });
  eng::World& w = h.world();
  EXPECT_TRUE(w.RunUntil([&] { return w.activeScene() == content::kGameSceneIndex; }, 30.0));
  testkit::ScriptedPlayer player(w, seed);
  testkit::ScreenWatch screen(w);
  player.afterFrame = [&] {
    if (const std::string bad = screen.AfterFrame(); !bad.empty()) ADD_FAILURE() << "screen check:\n" << bad;
  };
  for (int i = 0; i < levels; ++i) {
    const int index = eng::Prefs::GetInt(LevelManager::LevelKey, 0);
    const testkit::LevelResult r = player.PlayLevel(kLevelBudgetSeconds, kMaxTries);
    std::printf("level %d (index %d): %s in %d tries, %d deaths, %d battles lost, %.0f s, coins %d\n", i + 1, index,
                r.won ? "cleared" : "NOT cleared", r.tries, r.deaths, r.battlesLost, r.gameSeconds, MCoin::Coin());
    std::fflush(stdout);
    EXPECT_FALSE(r.softLock) << "level " << i + 1 << " stuck at: " << r.stuckAt;
    EXPECT_TRUE(r.won) << "level " << i + 1 << " (index " << index << ") after " << r.tries << " tries, at "
                       << r.stuckAt;
    if (!r.won) break;
    ++out.cleared;
    out.tries.push_back(r.tries);
    out.indexes.push_back(index);
    out.residentMb.push_back(ResidentMb());
  }
  std::printf("the screen check looked at %d screens at %dx%d\n", screen.looks(), size.width, size.height);
  const auto& st = player.stats();
  EXPECT_LE(st.longestStill, testkit::ScriptedPlayer::kSoftLockSeconds);
  out.gameSeconds = w.time().time;
  out.loops = eng::Prefs::GetInt(LevelManager::LevelLoopCountKey, 0);
  std::string tries;
  for (int t : out.tries) tries += std::to_string(t);
  DinosaurCtr* hub = DinosaurCtr::instance();
  std::printf("cleared %d levels in %.0f s of game time; tries per level: %s\n", out.cleared, out.gameSeconds,
              tries.c_str());
  std::printf("end: coins %d, keys %d, stored roster: ground levels [%s] counts [%s], flying levels [%s] counts [%s]\n",
              MCoin::Coin(), eng::Prefs::GetInt("KeysCount", 0), eng::Prefs::GetString(hub->key, "").c_str(),
              eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, "").c_str(),
              eng::Prefs::GetString(hub->flyKey, "").c_str(),
              eng::Prefs::GetString(DinosaurCtr::kFlyCountsKey, "").c_str());
  std::printf("runs %d deaths %d battles won %d lost %d merges %d buys %d upgrades %d videos %d eggs %d spins %d, "
              "longest still %.0f s\n",
              st.runs, st.deaths, st.battlesWon, st.battlesLost, st.merges, st.purchases, st.upgrades, st.videos,
              st.eggs, st.spins, st.longestStill);
  return out;
}

// The player's seed (when it takes a video): 25, or DINO_CAMPAIGN_SEED.
uint32_t Seed() {
  const char* s = std::getenv("DINO_CAMPAIGN_SEED");
  return s ? static_cast<uint32_t>(std::strtoul(s, nullptr, 10)) : 25u;
}

}  // namespace

class CampaignOnScreen : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(CampaignOnScreen, FirstTenLevelsClearWithoutASoftLock) {
  const CampaignRun run = PlayCampaign(10, Seed(), GetParam());
  EXPECT_EQ(run.cleared, 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, CampaignOnScreen, ::testing::Values(kPhone, kTallPhone, kTablet),
                         [](const ::testing::TestParamInfo<ScreenSize>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST(Campaign, WholeCampaignAndTheLoopBack) {
  if (!std::getenv("DINO_WHOLE_CAMPAIGN")) GTEST_SKIP() << "set DINO_WHOLE_CAMPAIGN=1 (ctest -L long)";
  const CampaignRun run = PlayCampaign(kTemplates + 5, Seed());
  ASSERT_EQ(run.cleared, kTemplates + 5);
  // After the last template the campaign goes on at index 4.
  EXPECT_EQ(run.indexes[kTemplates], LevelManager::kLoopRestartIndex);
  EXPECT_EQ(run.indexes.back(), LevelManager::kLoopRestartIndex + 4);
  EXPECT_EQ(run.loops, 1);
  const double at10 = run.residentMb[9];
  const double at53 = run.residentMb[kTemplates - 1];
  const double at58 = run.residentMb.back();
  std::string curve;
  for (size_t i = 0; i < run.residentMb.size(); i += 5)
    curve += " L" + std::to_string(i + 1) + "=" + std::to_string(static_cast<int>(run.residentMb[i] + 0.5));
  std::printf("resident MB by level:%s L58=%.0f\n", curve.c_str(), at58);
  std::printf("memory: peak %.1f MB, resident %.1f MB after level 10, %.1f MB after level 53 (%+.1f %%), %.1f MB after "
              "the 5 levels of the loop (%+.1f %%)\n",
              PeakMb(), at10, at53, 100.0 * (at53 - at10) / at10, at58, 100.0 * (at58 - at53) / at53);
  if (!kSanitized) {
    EXPECT_LT(PeakMb(), 150.0);
    // A cleared level's template goes at the level change; once its copy is gone the engine
    // gives back the memory it kept for new objects and the heap hands its free pages back; the
    // engine's sound and vibrator records keep their newest thousand entries; the arena's
    // cut-over lets its captured frame go. What grows from level 10 to level 53 (+2.6 MB, about
    // +7.6 %) is live and bounded by what the campaign meets: the pools' idle bullets and coins at
    // the most a level needed at once (about a hundred more of each), the new-dinosaur panel's
    // model and photo of each kind met, the baked models of the new kinds, the board's stronger
    // units. The screen check measures texts in this process too: its faces and measures are
    // bounded so they are not counted as the game's. Playing levels again on the loop must not
    // add to it.
    EXPECT_LE(at53, at10 * 1.10);
    EXPECT_LE(at58, at53 * 1.10);
  }
}
