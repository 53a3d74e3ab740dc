// The log file: bounded by rotation, and chatty traces kept off the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class LogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dino-log-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/log.txt";
  }
  void TearDown() override {
    Log::SetFile("");
    fs::remove_all(dir);
  }
  std::string dir, path;
};

TEST_F(LogFile, GrowsNoFurtherThanTwiceItsBound) {
  Log::SetFile(path, 1000);
  for (int i = 0; i < 200; ++i) Log::Info("a line of the game's log, numbered " + std::to_string(i));
  ASSERT_TRUE(fs::exists(path + ".1")) << "the older half is kept";
  EXPECT_LT(fs::file_size(path), 1100u);
  EXPECT_LT(fs::file_size(path + ".1"), 1100u);
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("numbered 199"), std::string::npos) << "the newest line is in the current file";
}

TEST_F(LogFile, AReopenedFileCountsWhatItAlreadyHolds) {
  std::ofstream(path) << std::string(5000, 'x') << "\n";
  Log::SetFile(path, 1000);
  Log::Info("after a restart");
  EXPECT_TRUE(fs::exists(path + ".1"));
  EXPECT_LT(fs::file_size(path), 200u);
}

TEST_F(LogFile, TracesReachTheFileButNotTheTerminal) {
  Log::SetFile(path);
  testing::internal::CaptureStderr();
  Log::Trace("design event Level_5_Start");
  const std::string terminal = testing::internal::GetCapturedStderr();
  Log::SetFile("");
  EXPECT_EQ(terminal, "");
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("design event Level_5_Start"), std::string::npos);

  Log::SetThreshold(LogLevel::Debug);
  testing::internal::CaptureStderr();
  Log::Trace("design event Level_6_Start");
  const std::string verbose = testing::internal::GetCapturedStderr();
  Log::SetThreshold(LogLevel::Info);
  EXPECT_NE(verbose.find("Level_6_Start"), std::string::npos) << "shown at the verbose level";
}

}  // namespace
