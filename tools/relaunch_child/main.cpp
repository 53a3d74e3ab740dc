// The kill test's child: the game booted headless on a data folder, as the
// game program boots it, playing a scripted session through the pointer, and
// dying with SIGKILL at a chosen point.
//
//   relaunch_child --data DIR --journal FILE [--levels N] [--kill-frame F] [--kill-op K]
//
// --kill-frame F: raise SIGKILL before frame F (after F whole frames).
// --kill-op K: raise SIGKILL just before the K-th disk-changing operation of
//   the store's files (KillVfs), which can fall inside a flush.
// Without either, the session plays until the stored level index reaches N
// (10 by default) and quits.
//
// The journal gets one JSON line per state the store holds on disk: the
// record at boot (flush 0), then one after each write transaction, written
// with write(2) the moment the transaction's lock is released, and a last line
// {"end":...} after a whole session with its frame and operation counts.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Boot.h"
#include "app/ContentLocation.h"
#include "engine/Engine.h"
#include "tools/relaunch_child/KillVfs.h"
#include "tools/relaunch_child/SaveRecord.h"
#include "tools/relaunch_child/SimpleDriver.h"

namespace {

constexpr long kMaxSessionFrames = 60L * 60 * 60;  // an hour of frames: the session is stuck
constexpr int64_t kStartUtcSeconds = 1798761600;  // the session's wall clock starts here every time

int g_journal = -1;
long g_frame = 0;
long g_flushes = 0;

void WriteLine(const nlohmann::json& j) {
  const std::string line = j.dump() + "\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = write(g_journal, line.data() + done, line.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
}

void Journal(eng::PrefsStore& store) {
  WriteLine({{"flush", g_flushes++},
             {"frame", g_frame},
             {"op", relaunch::KillVfs::Ops()},
             {"save", relaunch::SaveRecord::Of(store)}});
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, journal;
  int levels = 10;
  long killFrame = -1;
  uint64_t killOp = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--data") data = v;
    else if (a == "--journal") journal = v;
    else if (a == "--levels") levels = std::atoi(v.c_str());
    else if (a == "--kill-frame") killFrame = std::atol(v.c_str());
    else if (a == "--kill-op") killOp = std::strtoull(v.c_str(), nullptr, 10);
    else {
      std::fprintf(stderr, "relaunch_child: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (data.empty() || journal.empty()) {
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

  // The headless program's boot, on a fixed clock and seed so every child plays the same session.
  auto options = eng::World::Options::At(data);
  options.clock = std::make_unique<eng::ManualClock>(
      std::chrono::system_clock::time_point(std::chrono::seconds(kStartUtcSeconds)), 0);
  options.seed = 7;
  eng::World world(std::move(options));
  world.SetScreenSize(540, 960);
  Journal(world.prefs());
  relaunch::KillVfs::OnTransactionEnd([&world] { Journal(world.prefs()); });
  app::BootGame(world);

  relaunch::SimpleDriver player(world);
  for (; world.prefs().GetInt("Level ", 0) < levels && g_frame < kMaxSessionFrames; ++g_frame) {
    if (g_frame == killFrame) raise(SIGKILL);
    player.Step();
    world.Step();
  }
  const bool done = world.prefs().GetInt("Level ", 0) >= levels;
  world.Quit();
  WriteLine({{"end", done}, {"frames", g_frame}, {"ops", relaunch::KillVfs::Ops()},
             {"seconds", world.time().time}, {"errors", eng::Log::Count(eng::LogLevel::Error)}});
  relaunch::KillVfs::OnTransactionEnd({});
  return done ? 0 : 1;
}
