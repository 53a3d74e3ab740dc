// The SDK log: one JSON object per line, any text written safely, damaged lines skipped on reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkLogReader.h"

using namespace sdk;

namespace {

TEST(SdkLog, LinesCarryTheirSourceAndTimeAndSurviveBadText) {
  eng::World world(eng::World::Options::InMemory());
  auto& log = SdkLog::Of(world);
  log.Write("events", "track", {{"event", "rank"}});
  world.RunSeconds(1.0);
  // A player-typed name that is not valid UTF-8 must not stop the log.
  log.Write("events", "track", {{"event", std::string("name\xff\xfe")}});
  std::ofstream(log.path(), std::ios::app) << "{\"sdk\":\"events\",\"call\":\"tr";  // cut short by a crash

  auto lines = SdkLogReader::Of(world).Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(), R"({"sdk":"events","call":"track","t":0.0,"frame":0,"event":"rank"})");
  EXPECT_NEAR(lines[1]["t"].get<double>(), 1.0, 0.02);
  EXPECT_EQ(lines[1]["frame"], 60);
  EXPECT_EQ(SdkLogReader::Of(world).Sequence(), (std::vector<std::string>{"events/track", "events/track"}));
}

}  // namespace

TEST(SdkLog, IsBoundedByMovingTheFullFileAside) {
  eng::World world(eng::World::Options::InMemory());
  auto& log = SdkLog::Of(world);
  log.SetMaxBytes(2000);
  for (int i = 0; i < 200; ++i) log.Write("events", "track", {{"event", "level_" + std::to_string(i)}});
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists(log.path() + ".1")) << "the older lines are kept once";
  EXPECT_LT(fs::file_size(log.path()), 2200u);
  EXPECT_LT(fs::file_size(log.path() + ".1"), 2200u);
  auto lines = SdkLogReader::Of(world).Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["event"], "level_199") << "the newest line is in the current file";
}
