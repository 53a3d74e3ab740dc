// The preferences store: exact keys, flush, crash safety, damaged files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Only prepares a folder and a path. Each test opens the store itself, so it can first put a
// damaged, foreign or unreachable file in its place.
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
  // The trailing space is part of the key: neither "Level" nor "level " may find this value, and
  // both reads give the default -1.
  s.SetInt("Level ", 3);
  EXPECT_EQ(s.GetInt("Level", -1), -1);
  EXPECT_EQ(s.GetInt("level ", -1), -1);
  EXPECT_EQ(s.GetInt("Level ", -1), 3);
  s.SetString("name", "Rex \"the\" \\ big \xE6\x81\x90\xE9\xBE\x99");
  EXPECT_EQ(s.GetInt("name", 9), 9) << "a text read as an integer gives the default";
  EXPECT_FLOAT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_TRUE(s.Flush());
  // A second store on the same path has to read from disk, so it proves what Flush wrote and not
  // what the first store holds in memory.
  PrefsStore again(path);
  EXPECT_EQ(again.GetString("name"), "Rex \"the\" \\ big \xE6\x81\x90\xE9\xBE\x99");
  again.DeleteKey("name");
  again.Flush();
  EXPECT_FALSE(PrefsStore(path).HasKey("name"));
}

TEST_F(PrefsFile, FlushedValuesSurviveAKillAndUnflushedOnesAreLost) {
  // The store runs in a child process because SIGKILL can't be caught: no destructor or exit
  // handler gets a chance to save the pending value.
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
    // Reached only if the signal did not end the child. _exit keeps it from returning into the
    // test runner as a second copy, and the parent's WIFSIGNALED check then fails.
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
    // The inner block closes the stream, so the bytes are in the file before the store opens it.
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database at all, just text that happens to be here";
  }
  PrefsStore s(path);
  EXPECT_FALSE(s.movedAside().empty());
  EXPECT_TRUE(fs::exists(s.movedAside())) << "nothing is silently deleted";
  EXPECT_EQ(s.GetInt("Level ", 0), 0);
  // After the move, the store must work on a new file at the original path, which the fresh store
  // below confirms by reading 4.
  s.SetInt("Level ", 4);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(PrefsStore(path).GetInt("Level "), 4);
}

TEST_F(PrefsFile, WorldFlushesOnPauseAndQuit) {
  {
    World w(World::Options::At(dir));
    Prefs::SetInt("a", 1);
    w.SetPaused(true);
    // Read through a separate store while the world is still running, so the value can only have
    // come from the file that pausing wrote.
    EXPECT_EQ(PrefsStore(path).GetInt("a"), 1);
    Prefs::SetInt("b", 2);
    w.Quit();
    EXPECT_EQ(PrefsStore(path).GetInt("b"), 2);
  }
}

TEST(HarnessRuns, LaunchesShareTheSaveAndACrashLosesOnlyUnflushedWrites) {
  Harness h;
  Prefs::SetInt("Level ", 2);
  h.Relaunch();  // a quit flushes
  EXPECT_EQ(Prefs::GetInt("Level "), 2);
  // This 3 is never flushed, so the relaunch after a crash goes back to the 2 saved by the earlier
  // quit.
  Prefs::SetInt("Level ", 3);
  h.RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetInt("Level "), 2);

  int status = h.RunInChild([](World& w) {
    w.prefs().SetInt("Coin", 50);
    w.prefs().Flush();
    w.prefs().SetInt("Coin", 70);
    // Running frames must not save by itself: 70 is still unflushed when the child is killed, and
    // 50 is what remains on disk.
    w.RunFrames(3);
    raise(SIGKILL);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  // The child wrote to the shared save from another process, so this side relaunches to read it,
  // and does so without the flush of a normal quit.
  h.RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetInt("Coin"), 50);
}
