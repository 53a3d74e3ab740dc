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
// Besides, kills aimed at the screens where something is spent for a prize
// (the result panel and its coins' flight, the lucky boxes while an egg
// breaks and after, the wheel turning and stopped, the shop's unlock, the new
// dinosaur, the offer), and the books of those screens, checked on every
// state the session stored and so on every relaunch: a win's level is never
// stored again after the win was collected (it would be played and paid
// twice); on the lucky-box screen the stored keys, coins, stash and skins add
// up to the prizes of exactly the eggs whose keys are spent; a free spin's
// deadline is stored exactly when its prize is; the shop's coins are taken
// exactly when the skin they buy is stored.
//
// DINO_RELAUNCH_KILLS sets how many kills (about; 50 by default, 200 in the
// long run), DINO_RELAUNCH_SCREEN_KILLS how many more on those screens (about;
// 30 by default, 120 in the long run), DINO_RELAUNCH_SEED the seed. A failure
// names the kill's frame or disk operation and the command that replays it alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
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
constexpr double kSessionFrames = 23900.0;
constexpr double kSessionOps = 471.0;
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
std::string TextOr(const json& save, const char* key) { return save.contains(key) ? save[key].get<std::string>() : ""; }

// Dinosaurs waiting in both stashes of a record.
int Stashed(const json& save) {
  int n = 0;
  for (const char* k : {"meleeRewardsDictKey", "rangeRewardsDictKey"})
    for (auto& [level, count] : StoredStash(save, k)) n += count;
  return n;
}
int Skins(const json& save) { return save.contains("skins") ? static_cast<int>(save["skins"].size()) : 0; }

// The books of the screens where something is spent for a prize, over the
// store states the session journalled (flush n is what a kill after it and
// before flush n + 1 relaunches on) and the screens' events.
class Books {
 public:
  void AddFlush(const json& line) {
    const size_t n = line["flush"].get<size_t>();
    if (flushes_.size() <= n) flushes_.resize(n + 1);
    flushes_[n] = line;
  }
  void AddEvent(const json& line) { events_.push_back(line); }
  // What does not add up, one line each.
  std::vector<std::string> Problems() {
    problems_.clear();
    for (size_t i = 0; i < events_.size(); ++i) {
      const json& e = events_[i];
      const std::string kind = e["event"];
      if (kind == "collect") Win(e);
      if (kind == "eggs") Eggs(i);
      if (kind == "stop" && e.value("free", false)) FreeSpin(i);
      if (kind == "unlock") Unlock(i);
    }
    return problems_;
  }
  // How many flushes a kind of check looked at.
  long looked(const std::string& what) const { return looked_.count(what) ? looked_.at(what) : 0; }

 private:
  const json& Save(long f) const { return flushes_.at(static_cast<size_t>(f))["save"]; }
  long Count() const { return static_cast<long>(flushes_.size()); }
  // Flush index of the first later event of one of the kinds (the end of a screen's window), or the end.
  long Until(size_t from, std::initializer_list<const char*> kinds) const {
    for (size_t j = from + 1; j < events_.size(); ++j)
      for (const char* k : kinds)
        if (events_[j]["event"] == k) return events_[j]["flushes"].get<long>();
    return Count();
  }
  void Problem(long f, const std::string& what) {
    problems_.push_back("flush " + std::to_string(f) + " (frame " + std::to_string(flushes_[f].value("frame", -1L)) +
                        "): " + what);
  }
  void Look(const std::string& what) { ++looked_[what]; }

  // After a win is collected, no stored state holds its level again.
  void Win(const json& e) {
    const int level = e["level"];
    for (long f = e["flushes"].get<long>(); f < Count(); ++f) {
      Look("win");
      if (IntOr(Save(f), "Level ", -1) == level)
        Problem(f, "the win of level index " + std::to_string(level) + " was collected at frame " +
                       std::to_string(e["frame"].get<long>()) + ", yet its level is stored: played and paid again");
    }
  }

  // On the lucky-box screen the keys spent and the prizes stored go together, egg by egg.
  void Eggs(size_t open) {
    std::vector<std::pair<long, int>> taps;  // flush index, egg
    std::map<int, json> reveals;             // egg -> its reveal
    std::vector<std::pair<long, int>> refills;
    size_t done = events_.size();
    for (size_t j = open + 1; j < events_.size() && done == events_.size(); ++j) {
      const json& e = events_[j];
      if (e["event"] == "tap") taps.emplace_back(e["flushes"].get<long>(), e["egg"].get<int>());
      if (e["event"] == "reveal") reveals[e["egg"].get<int>()] = e;
      if (e["event"] == "refill") refills.emplace_back(e["flushes"].get<long>(), e["keys"].get<int>());
      if (e["event"] == "eggs_done") done = j;
    }
    if (taps.empty()) return;
    const long base = taps.front().first - 1;
    const long end = done < events_.size() ? events_[done]["flushes"].get<long>() : Count();
    const json& b = Save(base);
    for (long f = base + 1; f < end && f < Count(); ++f) {
      Look("eggs");
      int spent = 0, coins = 0, stashed = 0, skins = 0, refilled = 0;
      bool known = true;
      for (auto& [at, egg] : taps) {
        if (at > f) continue;
        ++spent;
        if (!reveals.count(egg)) {
          known = false;  // the session ended first
          continue;
        }
        const int kind = reveals[egg]["kind"];
        coins += reveals[egg]["coins"].get<int>();
        stashed += kind == 2;
        skins += kind == 1;
      }
      for (auto& [at, keys] : refills)
        if (at <= f) refilled += keys;
      if (!known) continue;
      const json& r = Save(f);
      const int keysNow = IntOr(r, "KeysCount", 0), keysThen = IntOr(b, "KeysCount", 0);
      const int coinsNow = IntOr(r, "Coin", 0), coinsThen = IntOr(b, "Coin", 0);
      if (keysNow != keysThen - spent + refilled || coinsNow != coinsThen + coins ||
          Stashed(r) != Stashed(b) + stashed || Skins(r) != Skins(b) + skins)
        Problem(f, "on the lucky-box screen " + std::to_string(keysThen - keysNow + refilled) +
                       " keys are spent, and the coins went from " + std::to_string(coinsThen) + " to " +
                       std::to_string(coinsNow) + ", the stash from " + std::to_string(Stashed(b)) + " to " +
                       std::to_string(Stashed(r)) + ", the skins from " + std::to_string(Skins(b)) + " to " +
                       std::to_string(Skins(r)) + "; the " + std::to_string(spent) + " eggs opened by then gave " +
                       std::to_string(coins) + " coins, " + std::to_string(stashed) + " dinosaurs and " +
                       std::to_string(skins) + " skins");
    }
  }

  // A free spin's deadline is stored exactly when its prize is.
  void FreeSpin(size_t stop) {
    const json& e = events_[stop];
    const long at = e["flushes"].get<long>();
    const json& b = Save(at - 1);
    const long end = Until(stop, {"collect", "eggs", "unlock", "stop"});
    const int segment = e["segment"], prize = e["coins"];
    for (long f = at; f < end && f < Count(); ++f) {
      Look("wheel");
      const json& r = Save(f);
      const bool spent = TextOr(r, "LeftTimer") != TextOr(b, "LeftTimer");
      const bool paid = segment <= 3 ? IntOr(r, "Coin", 0) == IntOr(b, "Coin", 0) + prize
                                     : Stashed(r) == Stashed(b) + 1 || Skins(r) == Skins(b) + 1;
      if (spent != paid)
        Problem(f, std::string("the free spin (segment ") + std::to_string(segment) + ") is " +
                       (spent ? "" : "not ") + "spent but its prize is " + (paid ? "" : "not ") + "stored");
    }
  }

  // The shop's coins are taken exactly when the skin they buy is stored; a video unlock takes none.
  void Unlock(size_t start) {
    const json& e = events_[start];
    const long at = e["flushes"].get<long>();
    const json& b = Save(at - 1);
    const int price = e["price"];
    long end = Count();
    for (size_t j = start + 1; j < events_.size(); ++j)
      if (events_[j]["event"] == "unlocked") {
        end = events_[j]["flushes"].get<long>() + 1;
        break;
      }
    for (long f = at; f < end && f < Count(); ++f) {
      Look("shop");
      const json& r = Save(f);
      const int skins = Skins(r) - Skins(b), coins = IntOr(r, "Coin", 0) - IntOr(b, "Coin", 0);
      const int buys = IntOr(r, "buySkinCount", 0) - IntOr(b, "buySkinCount", 0);
      const bool none = skins == 0 && coins == 0 && buys == 0;
      const bool bought = skins == 1 && coins == -price && buys == 1;
      const bool ok = price > 0 ? none || bought : (skins == 0 || skins == 1) && coins == 0 && buys == 0;
      if (!ok)
        Problem(f, "the shop's unlock (price " + std::to_string(price) + ") stored " + std::to_string(skins) +
                       " skins for " + std::to_string(-coins) + " coins and " + std::to_string(buys) + " unlocks");
    }
  }

  std::vector<json> flushes_;
  std::vector<json> events_;
  std::vector<std::string> problems_;
  std::map<std::string, long> looked_;
};

class KillAndRelaunch : public ::testing::Test {
 protected:
  // Starts the child session; returns its pid.
  pid_t StartSession(const fs::path& data, const fs::path& journal, const fs::path& twins, double frameChance,
                     double opChance, long screenKills, long seed) {
    const std::vector<std::string> args = {RELAUNCH_CHILD,  "--data",         data.string(),
                                           "--journal",     journal.string(), "--twins",
                                           twins.string(),  "--frame-chance", std::to_string(frameChance),
                                           "--op-chance",   std::to_string(opChance), "--seed",
                                           std::to_string(seed), "--screen-kills", std::to_string(screenKills)};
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
  const long screenKills = EnvOr("DINO_RELAUNCH_SCREEN_KILLS", 30);
  const long seed = EnvOr("DINO_RELAUNCH_SEED", 2026);
  const double frameChance = kills * (1.0 - kOpKillShare) / kSessionFrames;
  const double opChance = kills * kOpKillShare / kSessionOps;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const fs::path data = dir.path / "data", twins = dir.path / "twins", journal = dir.path / "journal.jsonl";
  fs::create_directories(data);
  fs::create_directories(twins);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = StartSession(data, journal, twins, frameChance, opChance, screenKills, seed);
  ASSERT_GT(child, 0);

  // Follows the journal while the session plays; relaunches on each kill's folder as it comes.
  json lastFlush = {{"flush", -1}, {"frame", -1}, {"save", json::object()}};
  json end;
  long checked = 0, atOps = 0;
  Books books;
  std::map<std::string, long> onScreen;      // kills per screen
  std::map<long, std::vector<long>> killsOn;  // flush index -> the kills that relaunched on it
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
      if (j.contains("flush")) {
        lastFlush = j;
        books.AddFlush(j);
      }
      if (j.contains("event")) books.AddEvent(j);
      if (j.contains("end")) end = j;
      if (j.contains("kill")) {
        const bool atOp = j["at"] == "op";
        const std::string replay = ReplayHint(j, seed);
        CheckRelaunch(j, lastFlush, replay);
        ++checked;
        atOps += atOp;
        if (const std::string screen = j.value("screen", ""); !screen.empty()) ++onScreen[screen];
        killsOn[lastFlush["flush"].get<long>()].push_back(j["kill"].get<long>());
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
  // The books hold on every stored state, so on every relaunch (each found the last flush before its kill).
  for (const std::string& p : books.Problems()) {
    const long f = std::stol(p.substr(6));
    std::string kills = "no kill relaunched on it in this run";
    if (killsOn.count(f)) {
      kills = "relaunched on by kill";
      for (long k : killsOn[f]) kills += " " + std::to_string(k);
    }
    ADD_FAILURE() << p << " (" << kills << ", seed " << seed << ")";
  }
  for (const char* what : {"win", "eggs", "wheel", "shop"})
    EXPECT_GT(books.looked(what), 0) << "the session's books covered " << what;
  for (const char* screen : {"result", "eggs", "wheel", "shop", "new", "offer"})
    EXPECT_GT(onScreen[screen], 0) << "some kills fell on the " << screen << " screen";
  std::string screens;
  for (auto& [screen, n] : onScreen) screens += " " + screen + " " + std::to_string(n);
  std::printf("[ kills ] %ld relaunches checked (%ld just before a disk write; on the screens:%s), session %ld frames, "
              "%ld disk operations, %ld flushes, %.0f s wall\n",
              checked, atOps, screens.c_str(), end.value("frames", 0L), end.value("ops", 0L),
              lastFlush.value("flush", 0L), wall);
}

}  // namespace
