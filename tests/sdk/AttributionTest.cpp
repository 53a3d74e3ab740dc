// The attribution stand-in: one delivery, later, and its text kept out of every log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "sdk/Attribution.h"
#include "sdk/SdkLogReader.h"
#include "sdk/SdkSettings.h"

using namespace sdk;

namespace {

// Checks that the conversion text reaches its listener a single time, after a delay, and that the
// text stays out of the log files. Settings are changed before Start, then world time runs and the
// listener's record is compared. This helper reads a whole log file into a string for the last
// test, which searches it for pieces of the text.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Attribution, DeliversTheConversionDataOnceAfterItsDelay) {
  eng::World world(eng::World::Options::InMemory());
  auto& attribution = Attribution::Of(world);
  std::vector<std::string> heard;
  attribution.onConversionDataSuccess.Subscribe([&](const std::string& t) { heard.push_back(t); });
  attribution.Start();
  // The second Start must not bring a second delivery; the count of one below covers it.
  attribution.Start();
  EXPECT_TRUE(heard.empty());
  // Still inside the delay, so nothing may have come; 5.9 s in all is enough for it.
  world.RunSeconds(0.9);
  EXPECT_TRUE(heard.empty());
  world.RunSeconds(5.0);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], SdkSettings::Of(world).attribution.conversionData);
}

TEST(Attribution, MayNeverDeliver) {
  eng::World world(eng::World::Options::InMemory());
  // An empty delay means that the data never comes, which is not the same as a delay of zero.
  SdkSettings::Of(world).attribution.delaySeconds.reset();
  auto& attribution = Attribution::Of(world);
  int heard = 0;
  attribution.onConversionDataSuccess.Subscribe([&](const std::string&) { ++heard; });
  attribution.Start();
  world.RunSeconds(30.0);
  EXPECT_EQ(heard, 0);
}

TEST(Attribution, NoLogHoldsTheConversionText) {
  const std::string text = R"({"af_status":"Non-organic","click_id":"QX7-PRIVATE-991"})";
  std::string engineLog, sdkLog;
  {
    eng::World world(eng::World::Options::InMemory());
    SdkSettings::Of(world).attribution.conversionData = text;
    auto& attribution = Attribution::Of(world);
    // The listener passes the text to WriteToLog, so that this way into the logs is covered as
    // well.
    attribution.onConversionDataSuccess.Subscribe([&](const std::string& t) { attribution.WriteToLog(t); });
    attribution.Start();
    world.RunSeconds(4.0);
    auto delivered = SdkLogReader::Of(world).Calls("attribution", "conversion_data");
    ASSERT_EQ(delivered.size(), 1u);
    // The log tells the length of the text and the number of listeners, which shows the delivery
    // without showing its content.
    EXPECT_EQ(delivered[0]["chars"], text.size());
    EXPECT_EQ(delivered[0]["listeners"], 1);
    engineLog = ReadAll(std::filesystem::path(world.dataFolder()) / "log.txt");
    sdkLog = ReadAll(std::filesystem::path(world.dataFolder()) / "sdk-log.jsonl");
  }
  // Searching an empty string finds nothing, so without this check a log that was never written
  // would pass.
  EXPECT_FALSE(sdkLog.empty());
  for (const std::string& log : {engineLog, sdkLog}) {
    EXPECT_EQ(log.find("QX7-PRIVATE-991"), std::string::npos);
    EXPECT_EQ(log.find("Non-organic"), std::string::npos);
  }
}

}  // namespace
