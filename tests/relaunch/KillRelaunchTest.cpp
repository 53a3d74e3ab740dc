// Kill and relaunch: a scripted 10-level session in a child game, killed by
// SIGKILL at seeded random frames and just before seeded random disk writes
// of the store (inside flushes), then relaunched on the folder each kill left.
// Each relaunch must boot to the game scene, open the preferences file as it
// is (no damaged-file fallback), and find the level, coins, keys, roster and
// stash of the last flush the child journalled before the kill: never older,
// never newer, never a mix of two.
//
// The child (tools/relaunch_child) plays the session once; each kill is a
// fork of it that raises SIGKILL on itself, and the session keeps a copy of
// the folder the killed twin left (see the child's header). The test reads
// the child's journal as it grows and relaunches on every copy while the
// session plays on.
//
// DINO_RELAUNCH_KILLS sets how many kills (about; 50 by default, 200 in the
// long run), DINO_RELAUNCH_SEED the seed. A failure names the kill's frame or
// disk operation and the command that replays it alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "merge/BuyDinosaur.h"
#include "rewards/LuckyBoxManager.h"
#include "tools/relaunch_child/SaveRecord.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A whole session, as measured: its frames and the store's disk operations.
// Only the density of the kills depends on them.
constexpr double kSessionFrames = 25800.0;
constexpr double kSessionOps = 527.0;
// Share of the kills that fall just before a disk operation rather than before a frame.
constexpr double kOpKillShare = 0.2;

long EnvOr(const char* name, long def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : def;
}

// A fresh folder under the system's temporary one, removed at the end.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "dinoherd-kill-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The stash as stored: {"keys":[...],"values":[...]}, paired by position.
std::vector<std::pair<int, int>> StoredStash(const json& save, const char* key) {
  std::vector<std::pair<int, int>> out;
  if (!save.contains(key)) return out;
  const json j = json::parse(save[key].get<std::string>(), nullptr, false);
  if (!j.is_object() || !j.contains("keys") || !j.contains("values")) return out;
  for (size_t i = 0; i < j["keys"].size() && i < j["values"].size(); ++i)
    out.emplace_back(j["keys"][i].get<int>(), j["values"][i].get<int>());
  return out;
}
std::vector<std::pair<int, int>> Entries(const RewardDict& d) { return {d.begin(), d.end()}; }

// Names a kill and the child command that replays it alone.
std::string ReplayHint(const json& kill, long seed) {
  const bool atOp = kill["at"] == "op";
  const std::string where = std::to_string(atOp ? kill["op"].get<long>() : kill["frame"].get<long>());
  return "kill " + std::to_string(kill["kill"].get<long>()) + (atOp ? " before disk op " : " at frame ") + where +
         " (seed " + std::to_string(seed) + "); replay: relaunch_child --data DIR --journal FILE " +
         (atOp ? "--kill-op " : "--kill-frame ") + where + ", then dino_headless --data-dir DIR";
}

int IntOr(const json& save, const char* key, int def) { return save.contains(key) ? save[key].get<int>() : def; }

class KillAndRelaunch : public ::testing::Test {
 protected:
  // Starts the child session; returns its pid.
  pid_t StartSession(const fs::path& data, const fs::path& journal, const fs::path& twins, double frameChance,
                     double opChance, long seed) {
    const std::vector<std::string> args = {RELAUNCH_CHILD,  "--data",         data.string(),
                                           "--journal",     journal.string(), "--twins",
                                           twins.string(),  "--frame-chance", std::to_string(frameChance),
                                           "--op-chance",   std::to_string(opChance), "--seed",
                                           std::to_string(seed)};
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  // Relaunches the game on the folder a kill left and checks it against the last journalled flush.
  void CheckRelaunch(const json& kill, const json& lastFlush, const std::string& replay) {
    SCOPED_TRACE(replay);
    ASSERT_TRUE(kill.value("killed", false)) << "the twin died by SIGKILL";
    const std::string folder = kill.value("folder", "");
    ASSERT_FALSE(folder.empty()) << "the folder the kill left was copied";
    const json& expected = lastFlush["save"];
    const int errorsBefore = eng::Log::Count(eng::LogLevel::Error);
    {
      eng::World w(eng::World::Options::At(folder));
      EXPECT_TRUE(w.prefs().movedAside().empty()) << "the preferences file opens as it is";
      EXPECT_TRUE(w.prefs().saveProblem().empty()) << w.prefs().saveProblem();
      // What the store holds as it opens: exactly the last journalled flush.
      EXPECT_EQ(relaunch::SaveRecord::Of(w.prefs()), expected)
          << "relaunch found another state than flush " << lastFlush["flush"] << " (frame " << lastFlush["frame"]
          << ")";
      w.SetScreenSize(540, 960);
      app::BootGame(w);
      ASSERT_TRUE(w.RunUntil([&] { return w.activeScene() == content::kGameSceneIndex; }, 15.0))
          << "the game boots to the game scene";
      w.Step();
      // The game shows what was stored.
      ASSERT_NE(LevelManager::instance(), nullptr);
      EXPECT_EQ(LevelManager::instance()->Level(), IntOr(expected, "Level ", 0));
      EXPECT_EQ(MCoin::Coin(), IntOr(expected, "Coin", 0));
      ASSERT_NE(LuckyBoxManager::instance(), nullptr);
      EXPECT_EQ(LuckyBoxManager::instance()->keysCount, IntOr(expected, "KeysCount", 0));
      ASSERT_NE(BuyDinosaur::Instance(), nullptr);
      EXPECT_EQ(Entries(BuyDinosaur::Instance()->meleeRewardsDict), StoredStash(expected, "meleeRewardsDictKey"));
      EXPECT_EQ(Entries(BuyDinosaur::Instance()->rangeRewardsDict), StoredStash(expected, "rangeRewardsDictKey"));
      w.Quit();
    }
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errorsBefore) << "no error line: " << eng::Log::LastProblem();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

TEST_F(KillAndRelaunch, EveryKillLeavesTheLastFlushAndTheGameBootsOnIt) {
  const long kills = EnvOr("DINO_RELAUNCH_KILLS", 50);
  const long seed = EnvOr("DINO_RELAUNCH_SEED", 2026);
  const double frameChance = kills * (1.0 - kOpKillShare) / kSessionFrames;
  const double opChance = kills * kOpKillShare / kSessionOps;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const fs::path data = dir.path / "data", twins = dir.path / "twins", journal = dir.path / "journal.jsonl";
  fs::create_directories(data);
  fs::create_directories(twins);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = StartSession(data, journal, twins, frameChance, opChance, seed);
  ASSERT_GT(child, 0);

  // Follows the journal while the session plays; relaunches on each kill's folder as it comes.
  json lastFlush = {{"flush", -1}, {"frame", -1}, {"save", json::object()}};
  json end;
  long checked = 0, atOps = 0;
  std::ifstream in;
  std::string pending;
  int status = 0;
  bool exited = false;
  for (;;) {
    if (!in.is_open()) in.open(journal);
    std::string line;
    if (in.is_open() && std::getline(in, line)) {
      if (in.eof()) {  // a line still being written: keep its start
        pending += line;
        in.clear();
        continue;
      }
      line = pending + line;
      pending.clear();
      const json j = json::parse(line, nullptr, false);
      if (j.is_discarded()) {
        ADD_FAILURE() << "a journal line that is no JSON: " << line;
        break;
      }
      if (j.contains("flush")) lastFlush = j;
      if (j.contains("end")) end = j;
      if (j.contains("kill")) {
        const bool atOp = j["at"] == "op";
        const std::string replay = ReplayHint(j, seed);
        CheckRelaunch(j, lastFlush, replay);
        ++checked;
        atOps += atOp;
        if (HasFatalFailure()) break;
      }
      continue;
    }
    in.clear();
    if (exited) break;
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      continue;  // read what the last lines brought
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the session cleared its 10 levels: " << end.dump();
  EXPECT_EQ(end.value("errors", -1), 0) << "no error line in the session";
  EXPECT_EQ(end.value("kills", -1L), checked);
  EXPECT_GE(checked, kills / 2) << "the kills fell over the session";
  EXPECT_GT(atOps, 0) << "some kills fell inside flushes";
  std::printf("[ kills ] %ld relaunches checked (%ld just before a disk write), session %ld frames, %ld disk "
              "operations, %ld flushes, %.0f s wall\n",
              checked, atOps, end.value("frames", 0L), end.value("ops", 0L), lastFlush.value("flush", 0L), wall);
}

}  // namespace
