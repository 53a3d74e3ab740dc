// The preferences store: exact keys, flush, crash safety, damaged files.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dino-prefs-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/prefs.db";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir, path;
};
}  // namespace

TEST_F(PrefsFile, KeysAreExactAndTypesDoNotMix) {
  PrefsStore s(path);
  s.SetInt("Level ", 3);
  EXPECT_EQ(s.GetInt("Level", -1), -1);
  EXPECT_EQ(s.GetInt("level ", -1), -1);
  EXPECT_EQ(s.GetInt("Level ", -1), 3);
  s.SetString("name", "Rex \"the\" \\ big \xE6\x81\x90\xE9\xBE\x99");
  EXPECT_EQ(s.GetInt("name", 9), 9) << "a text read as an integer gives the default";
  EXPECT_FLOAT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_TRUE(s.Flush());
  PrefsStore again(path);
  EXPECT_EQ(again.GetString("name"), "Rex \"the\" \\ big \xE6\x81\x90\xE9\xBE\x99");
  again.DeleteKey("name");
  again.Flush();
  EXPECT_FALSE(PrefsStore(path).HasKey("name"));
}

TEST_F(PrefsFile, FlushedValuesSurviveAKillAndUnflushedOnesAreLost) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    {
      PrefsStore s(path);
      s.SetInt("Coin", 120);
      s.SetString("Roster", "{\"target\":[1,2]}");
      s.Flush();
      s.SetInt("Coin", 999);  // never flushed
      raise(SIGKILL);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  PrefsStore s(path);
  EXPECT_TRUE(s.movedAside().empty()) << "the file still opens";
  EXPECT_EQ(s.GetInt("Coin"), 120);
  EXPECT_EQ(s.GetString("Roster"), "{\"target\":[1,2]}");
}

TEST_F(PrefsFile, AGarbageFileIsMovedAsideAndDefaultsAreRead) {
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database at all, just text that happens to be here";
  }
  PrefsStore s(path);
  EXPECT_FALSE(s.movedAside().empty());
  EXPECT_TRUE(fs::exists(s.movedAside())) << "nothing is silently deleted";
  EXPECT_EQ(s.GetInt("Level ", 0), 0);
  s.SetInt("Level ", 4);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(PrefsStore(path).GetInt("Level "), 4);
}

// Databases that open but were not written by us: kept, every flush would fail.
struct ForeignDb {
  const char* name;
  const char* sql;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const ForeignDb& c, std::ostream* os) { *os << c.name; }

class PrefsForeign : public PrefsFile, public ::testing::WithParamInterface<ForeignDb> {};

TEST_P(PrefsForeign, IsMovedAsideLikeAGarbageFile) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const int errors = Log::Count(LogLevel::Error);
  PrefsStore s(path);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "named in one log line";
  EXPECT_FALSE(s.movedAside().empty());
  EXPECT_TRUE(fs::exists(s.movedAside()));
  s.SetInt("Level ", 5);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(PrefsStore(path).GetInt("Level "), 5) << "the next launch is not a first launch";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PrefsForeign,
    ::testing::Values(ForeignDb{"MissingColumn", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"},
                      ForeignDb{"OtherColumns", "CREATE TABLE prefs (id INTEGER, name TEXT, score REAL);"},
                      ForeignDb{"OtherTables", "CREATE TABLE scores (who TEXT, points INTEGER);"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second connection that holds the file: a backup tool, a database browser,
// another copy of the game in a flush.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

constexpr int kShortWaitMs = 50;

class PrefsLocked : public PrefsFile {
 protected:
  void SetUp() override {
    PrefsFile::SetUp();
    PrefsStore s(path);
    s.SetInt("Level ", 7);
    s.SetInt("Coin", 120);
    ASSERT_TRUE(s.Flush());
  }
  size_t FilesInDir() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  }
};

TEST_F(PrefsLocked, AtOpenTheFileIsKeptAndTheSessionDoesNotWriteOverIt) {
  HeldLock lock(path);
  const int errors = Log::Count(LogLevel::Error);
  PrefsStore s(path, kShortWaitMs);
  EXPECT_TRUE(s.movedAside().empty()) << "a lock is not damage";
  EXPECT_EQ(FilesInDir(), 1u) << "nothing moved aside or made next to it";
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  const std::string line = Log::LastProblem();
  EXPECT_NE(line.find("locked"), std::string::npos) << line;
  EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
  EXPECT_TRUE(s.savingFails());
  // The session plays on defaults; what it changes must not land on the stored progress.
  s.SetInt("Coin", 3);
  EXPECT_FALSE(s.Flush());
  lock.Release();
  s.SetInt("Coin", 4);
  EXPECT_FALSE(s.Flush());
  PrefsStore again(path);
  EXPECT_TRUE(again.saveProblem().empty()) << again.saveProblem();
  EXPECT_EQ(again.GetInt("Level "), 7);
  EXPECT_EQ(again.GetInt("Coin"), 120);
}

TEST_F(PrefsLocked, ALockThatEndsWhileTheOpenWaitsReadsTheStore) {
  constexpr int kWaitMs = 400;  // the lock goes during the second attempt
  auto lock = std::make_unique<HeldLock>(path);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs * 3 / 2));
    lock->Release();
  });
  PrefsStore s(path, kWaitMs);
  release.join();
  EXPECT_TRUE(s.saveProblem().empty()) << s.saveProblem();
  EXPECT_EQ(s.GetInt("Level "), 7);
  s.SetInt("Coin", 130);
  EXPECT_TRUE(s.Flush());
}

TEST_F(PrefsLocked, AtAFlushTheChangesWaitAndLandOnceTheLockGoes) {
  PrefsStore s(path, kShortWaitMs);
  ASSERT_FALSE(s.savingFails());
  auto lock = std::make_unique<HeldLock>(path);
  const int errors = Log::Count(LogLevel::Error);
  s.SetInt("Coin", 150);
  EXPECT_FALSE(s.Flush());
  s.SetString("Roster", "{}");
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "one line for the whole spell";
  EXPECT_NE(Log::LastProblem().find("locked by another program"), std::string::npos) << Log::LastProblem();
  EXPECT_TRUE(s.savingFails());
  EXPECT_EQ(s.failedFlushes(), 2);
  EXPECT_NE(s.flushProblem().find("locked"), std::string::npos) << s.flushProblem();
  EXPECT_EQ(s.PendingCount(), 2u);
  lock.reset();
  EXPECT_TRUE(s.Flush());
  EXPECT_FALSE(s.savingFails());
  EXPECT_EQ(FilesInDir(), 1u);
  PrefsStore again(path);
  EXPECT_EQ(again.GetInt("Level "), 7);
  EXPECT_EQ(again.GetInt("Coin"), 150);
  EXPECT_EQ(again.GetString("Roster"), "{}");
}

// Folders the store can't write into: nothing is moved, one line names the folder.
struct Unwritable {
  const char* name;
  std::string (*make)(const std::string& dir);  // returns the store's path
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class PrefsUnwritable : public PrefsFile, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(PrefsUnwritable, SaysOnceThatProgressCantBeSaved) {
  const std::string where = GetParam().make(dir);
  const int errors = Log::Count(LogLevel::Error);
  PrefsStore s(where);
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
  const std::string line = Log::LastProblem();
  EXPECT_NE(line.find(fs::path(where).parent_path().string()), std::string::npos) << line;
  EXPECT_NE(line.find("can't be saved"), std::string::npos) << line;
  EXPECT_EQ(line.find("moved aside"), std::string::npos) << "nothing was moved: " << line;
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_FALSE(s.saveProblem().empty());
  s.SetInt("Coin", 3);
  EXPECT_FALSE(s.Flush()) << "a refused save is not reported as saved";
  s.SetInt("Coin", 4);
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "not repeated every flush";
  EXPECT_EQ(s.GetInt("Coin"), 4) << "the session plays on";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PrefsUnwritable,
    ::testing::Values(Unwritable{"FolderIsAFile",
                                 [](const std::string& d) {
                                   std::ofstream(d + "/data") << "x";
                                   return d + "/data/prefs.db";
                                 }},
                      Unwritable{"MissingParent", [](const std::string& d) { return d + "/gone/deeper/prefs.db"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFile, AFolderThatVanishesIsReportedOnceAndTheChangesStayPending) {
  fs::create_directories(dir + "/sub");
  PrefsStore s(dir + "/sub/prefs.db");
  s.SetInt("Coin", 1);
  ASSERT_TRUE(s.Flush());
  fs::remove_all(dir + "/sub");
  const int errors = Log::Count(LogLevel::Error);
  s.SetInt("Coin", 2);
  EXPECT_FALSE(s.Flush());
  s.SetInt("Coin", 3);
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "one line, not one per flush";
  EXPECT_NE(Log::LastProblem().find(dir + "/sub"), std::string::npos) << Log::LastProblem();
  EXPECT_EQ(s.PendingCount(), 1u);
}

TEST_F(PrefsFile, WorldFlushesOnPauseAndQuit) {
  {
    World w(World::Options::At(dir));
    Prefs::SetInt("a", 1);
    w.SetPaused(true);
    EXPECT_EQ(PrefsStore(path).GetInt("a"), 1);
    Prefs::SetInt("b", 2);
    w.Quit();
    EXPECT_EQ(PrefsStore(path).GetInt("b"), 2);
  }
}

TEST_F(PrefsFile, SpendAndGrantWritesBothInOneFlushAndFlushesInsideWait) {
  PrefsStore s(path);
  s.SetInt("KeysCount", 3);
  s.SetInt("Coin", 100);
  ASSERT_TRUE(s.Flush());
  auto onDisk = [&](const char* key) { return PrefsStore(path).GetInt(key, -1); };
  bool inner = false;
  EXPECT_TRUE(s.SpendAndGrant([&] {
    s.SetInt("KeysCount", 2);
    EXPECT_TRUE(s.Flush()) << "a record's own save inside is no failure";
    EXPECT_EQ(onDisk("KeysCount"), 3) << "the spend waits for its grant";
    // A helper that is itself a spend and grant, called from inside: it ends with the outer one.
    inner = s.SpendAndGrant([&] { s.SetInt("Coin", 130); });
    EXPECT_TRUE(s.granting());
    EXPECT_EQ(onDisk("Coin"), 100);
  }));
  EXPECT_TRUE(inner);
  EXPECT_FALSE(s.granting());
  EXPECT_EQ(s.PendingCount(), 0u);
  EXPECT_EQ(onDisk("KeysCount"), 2);
  EXPECT_EQ(onDisk("Coin"), 130);
  // A flush after the end writes again at once.
  s.SetInt("Coin", 140);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(onDisk("Coin"), 140);
}

TEST(HarnessRuns, LaunchesShareTheSaveAndACrashLosesOnlyUnflushedWrites) {
  Harness h;
  Prefs::SetInt("Level ", 2);
  h.Relaunch();  // a quit flushes
  EXPECT_EQ(Prefs::GetInt("Level "), 2);
  Prefs::SetInt("Level ", 3);
  h.RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetInt("Level "), 2);

  int status = h.RunInChild([](World& w) {
    w.prefs().SetInt("Coin", 50);
    w.prefs().Flush();
    w.prefs().SetInt("Coin", 70);
    w.RunFrames(3);
    raise(SIGKILL);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  h.RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetInt("Coin"), 50);
}
