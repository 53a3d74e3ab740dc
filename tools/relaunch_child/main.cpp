// The kill test's child: the game booted headless on a data folder, as the
// game program boots it, playing a scripted 10-level session through the
// pointer (testkit::ScriptedPlayer), and killed with SIGKILL.
//
//   relaunch_child --data DIR --journal FILE [--levels N]
//                  [--kill-frame F | --kill-op K]
//                  [--twins DIR --frame-chance P --op-chance Q --seed S [--screen-kills K]]
//
// --kill-frame F: the game raises SIGKILL on itself before frame F (after F
//   whole frames). --kill-op K: just before the K-th disk-changing operation
//   on the store's files (KillVfs), which can fall inside a flush.
// --twins: one session, many kills. Before a frame (chance P) or before a
//   disk operation (chance Q), seeded, the game forks a twin that raises
//   SIGKILL on itself at once; the session waits for it to die, copies the
//   data folder the killed twin left behind to DIR/kill-<n>, and plays on. A
//   twin shares the session's files, so its copy is the folder a kill of the
//   game at that very point leaves. --screen-kills K: besides, about K twins
//   die before frames on the screens where something is spent for a prize
//   (the result panel and its coins' flight, the lucky boxes, the wheel, the
//   shop's unlock, the new dinosaur, the offer; see ScreenWatch), shared
//   evenly among the screens whatever time each takes (kScreenFrames).
// Otherwise the session plays until the stored level index reaches N (10 by
// default), quits and exits 0 (1 when it did not get there).
//
// The journal gets one JSON line per state the store holds on disk: the
// record at boot ({"flush":0,...}), one after each write transaction, written
// with write(2) as the transaction releases its lock; one line per twin kill
// ({"kill":n,...,"screen":name}), one per ScreenWatch event
// ({"event":...,"frame":F,"flushes":n}: n flushes were journalled before the
// frame it happened in), and {"end":...} after the session. The last "flush"
// line before a kill is what the relaunch must find. The player visits the
// shop and unlocks skins besides the campaign.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "app/Boot.h"
#include "app/ContentLocation.h"
#include "engine/Engine.h"
#include "testkit/ScriptedPlayer.h"
#include "tools/relaunch_child/KillVfs.h"
#include "tools/relaunch_child/SaveRecord.h"
#include "tools/relaunch_child/ScreenWatch.h"

namespace {

namespace fs = std::filesystem;

constexpr long kMaxSessionFrames = 60L * 60 * 60;  // an hour of frames: the session is stuck
constexpr uint32_t kPlayerSeed = 11;                // when the player takes a video
constexpr uint64_t kWorldSeed = 7;                  // the game's own random draws
constexpr int64_t kStartUtcSeconds = 1798761600;    // the session's wall clock starts here every time

int g_journal = -1;       // the journal, opened for appending
long g_frame = 0;         // frames played so far
long g_flushes = 0;       // journalled store states so far
long g_kills = 0;         // twins killed so far
std::string g_data;       // the session's data folder
std::string g_twins;      // where the folders killed twins left are kept; empty: no twins
std::string g_screen;     // the screen of interest showing, for the kill lines

// Appends one line to the journal with write(2), whole.
void WriteLine(const nlohmann::json& j) {
  const std::string line = j.dump() + "\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(g_journal, line.data() + done, line.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
}

// Journals the store's record as it now stands on disk.
void Journal(eng::PrefsStore& store) {
  WriteLine({{"flush", g_flushes++},
             {"frame", g_frame},
             {"op", relaunch::KillVfs::Ops()},
             {"save", relaunch::SaveRecord::Of(store)}});
}

// Frames a session spends on each screen of the aimed kills (its end line reports them).
const std::map<std::string, double> kScreenFrames = {{"result", 1750.0}, {"eggs", 650.0}, {"wheel", 280.0},
                                                     {"shop", 280.0},    {"new", 260.0},  {"offer", 130.0}};

// The chance a frame on a screen ends in a kill, so that `kills` fall about evenly on the screens.
double ScreenChance(const std::string& screen, double kills) {
  const auto it = kScreenFrames.find(screen);
  return it == kScreenFrames.end() ? 0.0 : kills / static_cast<double>(kScreenFrames.size()) / it->second;
}

// Forks a twin that dies by SIGKILL at once, then keeps a copy of the folder it left.
void KillTwin(const char* at) {
  const uint64_t op = relaunch::KillVfs::Ops();
  const pid_t pid = fork();
  if (pid == 0) raise(SIGKILL);
  int status = 0;
  const bool waited = pid > 0 && waitpid(pid, &status, 0) == pid;
  const bool killed = waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  const fs::path copy = fs::path(g_twins) / ("kill-" + std::to_string(g_kills));
  // Closing the copied store file drops this process's POSIX locks on it; no other
  // process opens the session's folder, so a flush in progress goes on unharmed.
  std::error_code ec;
  fs::copy(g_data, copy, fs::copy_options::recursive, ec);
  WriteLine({{"kill", g_kills++},
             {"at", at},
             {"frame", g_frame},
             {"op", op},
             {"killed", killed},
             {"screen", g_screen},
             {"folder", ec ? std::string() : copy.string()}});
}

}  // namespace

int main(int argc, char** argv) {
  std::string journal;
  int levels = 10;
  long killFrame = -1;
  uint64_t killOp = 0;
  double frameChance = 0.0, opChance = 0.0, screenKills = 0.0;
  uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--data") g_data = v;
    else if (a == "--journal") journal = v;
    else if (a == "--levels") levels = std::atoi(v.c_str());
    else if (a == "--kill-frame") killFrame = std::atol(v.c_str());
    else if (a == "--kill-op") killOp = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--twins") g_twins = v;
    else if (a == "--frame-chance") frameChance = std::atof(v.c_str());
    else if (a == "--op-chance") opChance = std::atof(v.c_str());
    else if (a == "--screen-kills") screenKills = std::atof(v.c_str());
    else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
    else {
      std::fprintf(stderr, "relaunch_child: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (g_data.empty() || journal.empty()) {
    std::fprintf(stderr, "relaunch_child: --data DIR and --journal FILE are needed\n");
    return 2;
  }
  g_journal = open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (g_journal < 0) {
    std::perror("relaunch_child: journal");
    return 2;
  }
  const app::ContentLocation content = app::FindContent();
  if (content.dir.empty()) {
    std::fprintf(stderr, "relaunch_child: %s\n", content.problem.c_str());
    return 2;
  }
  eng::Resources::SetDataFolder(content.dir);
  relaunch::KillVfs::Install();
  relaunch::KillVfs::KillBeforeOp(killOp);
  // Two draws per frame or operation, from separate generators, so the frame
  // kills do not move when the operation chance changes.
  std::mt19937_64 frameDraw(seed), opDraw(seed ^ 0x9e3779b97f4a7c15ull), screenDraw(seed ^ 0x5851f42d4c957f2dull);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const bool twins = !g_twins.empty();
  if (twins && opChance > 0.0)
    relaunch::KillVfs::BeforeEachOp([&](uint64_t) {
      if (unit(opDraw) < opChance) KillTwin("op");
    });

  // The headless program's boot, on a fixed clock and seed so every child plays the same session.
  auto options = eng::World::Options::At(g_data);
  options.clock = std::make_unique<eng::ManualClock>(
      std::chrono::system_clock::time_point(std::chrono::seconds(kStartUtcSeconds)), 0);
  options.seed = kWorldSeed;
  eng::World world(std::move(options));
  world.SetScreenSize(540, 960);
  if (!world.prefs().HasKey("Level ")) {
    // A save from an earlier play: the first level cleared (so the eggs pay coins), three keys
    // (the lucky boxes open after the first win) and dinosaurs waiting in both stashes, so the
    // session changes the keys and the stash as well as the level, coins and roster.
    world.prefs().SetInt("Level ", 1);
    world.prefs().SetInt("LevelTextString", 2);
    world.prefs().SetInt("KeysCount", 3);
    world.prefs().SetString("meleeRewardsDictKey", R"({"keys":[0,1],"values":[2,1]})");
    world.prefs().SetString("rangeRewardsDictKey", R"({"keys":[0],"values":[1]})");
    world.prefs().Flush();
  }
  Journal(world.prefs());
  relaunch::KillVfs::OnTransactionEnd([&world] { Journal(world.prefs()); });
  app::BootGame(world);

  testkit::ScriptedPlayer player(world, kPlayerSeed);
  player.shopUnlocks = true;
  relaunch::ScreenWatch watch;
  std::map<std::string, long> screenFrames;
  const bool trace = std::getenv("RELAUNCH_CHILD_TRACE") != nullptr;
  for (; world.prefs().GetInt("Level ", 0) < levels && g_frame < kMaxSessionFrames; ++g_frame) {
    if (g_frame == killFrame) raise(SIGKILL);
    g_screen = watch.Screen();
    if (twins && unit(frameDraw) < frameChance) KillTwin("frame");
    if (!g_screen.empty()) ++screenFrames[g_screen];
    if (twins && screenKills > 0.0 && !g_screen.empty() && unit(screenDraw) < ScreenChance(g_screen, screenKills))
      KillTwin("screen");
    const long flushesBefore = g_flushes;
    player.Step();  // this frame's input and exactly one World::Step
    for (nlohmann::json& e : watch.Look()) {
      e["frame"] = g_frame;
      e["flushes"] = flushesBefore;
      WriteLine(e);
    }
    if (trace && g_frame % 3600 == 0)
      std::fprintf(stderr, "frame %ld level %d: %s\n", g_frame, world.prefs().GetInt("Level ", 0),
                   player.PhaseKey().c_str());
  }
  relaunch::KillVfs::BeforeEachOp({});
  const bool done = world.prefs().GetInt("Level ", 0) >= levels;
  world.Quit();
  relaunch::KillVfs::OnTransactionEnd({});
  WriteLine({{"end", done},
             {"screen_frames", screenFrames},
             {"frames", g_frame},
             {"ops", relaunch::KillVfs::Ops()},
             {"kills", g_kills},
             {"seconds", world.time().time},
             {"errors", eng::Log::Count(eng::LogLevel::Error)}});
  return done ? 0 : 1;
}
