// Settings: built-in defaults, the defaults file, the data folder's file and broken input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/Engine.h"
#include "sdk/SdkSettings.h"

using namespace sdk;
namespace fs = std::filesystem;

namespace {

// Checks which value wins when settings come from several places, and how much of a bad file is
// thrown away. A test that needs a file writes it with WriteSettings into the data folder of its
// own in-memory world, and only then calls SdkSettings::Of, because the file is read during that
// call. The expectations then compare the merged result with the defaults, so a changed default
// has to be changed here too.
void WriteSettings(const eng::World& world, const std::string& text) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the test goes on to read it.
  std::ofstream(fs::path(world.dataFolder()) / "sdk-settings.json") << text;
}

TEST(SdkSettings, WithoutAFileTheSessionIsNormal) {
  eng::World world(eng::World::Options::InMemory());
  const SdkSettings& s = SdkSettings::Of(world);
  EXPECT_EQ(s.ads.video.outcome, VideoOutcome::Complete);
  EXPECT_DOUBLE_EQ(s.ads.video.seconds, 1.0);
  EXPECT_TRUE(s.ads.load.fill);
  // An ASSERT, because the next lines index the first arrival.
  ASSERT_EQ(s.remoteConfig.arrivals.size(), 1u);
  EXPECT_DOUBLE_EQ(s.remoteConfig.arrivals[0].afterSeconds, 0.5);
  EXPECT_EQ(s.remoteConfig.arrivals[0].values.at("ABInterInterval2"), "1");
  EXPECT_NE(s.attribution.conversionData.find(R"("af_status":"Organic")"), std::string::npos);
  EXPECT_FALSE(s.review.requestFails);
}

TEST(SdkSettings, TheAnalyticsIdentifiersComeFromTheDefaultsFile) {
  eng::World world(eng::World::Options::InMemory());
  const SdkSettings& s = SdkSettings::Of(world);
  // regex_match has to cover the whole text, so exactly 32 lower-case hex digits pass.
  EXPECT_TRUE(std::regex_match(s.eventAnalytics.projectId, std::regex("[0-9a-f]{32}")));
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(s.eventAnalytics.receiverAddress.rfind("https://", 0), 0u);
}

TEST(SdkSettings, TheDataFoldersFileScriptsTheSession) {
  eng::World world(eng::World::Options::InMemory());
  WriteSettings(world, R"({
    "ads": {"shows": [{"outcome": "closed_early", "seconds": 0.4}, {"outcome": "fail_to_show"}],
            "load": {"seconds": 2}, "impression": null},
    "remoteConfig": {"arrivals": []},
    "attribution": {"delaySeconds": null},
    "review": {"requestFails": true},
    "eventAnalytics": {"projectId": "ffffffffffffffffffffffffffffffff"}
  })");
  const SdkSettings& s = SdkSettings::Of(world);
  ASSERT_EQ(s.ads.shows.size(), 2u);
  EXPECT_EQ(s.ads.shows[0].outcome, VideoOutcome::ClosedEarly);
  EXPECT_DOUBLE_EQ(s.ads.shows[0].seconds, 0.4);
  EXPECT_EQ(s.ads.shows[1].outcome, VideoOutcome::FailToShow);
  // The second show names only its outcome, so its length falls back to 1.0.
  EXPECT_DOUBLE_EQ(s.ads.shows[1].seconds, 1.0);  // the standing video's length
  EXPECT_DOUBLE_EQ(s.ads.load.seconds, 2.0);
  // An explicit null empties the optional, unlike a key that is left out, which keeps its default.
  EXPECT_FALSE(s.ads.impression.has_value());
  // A list in the file replaces the default one: the built-in arrival at 0.5 seconds is gone.
  EXPECT_TRUE(s.remoteConfig.arrivals.empty());
  EXPECT_FALSE(s.attribution.delaySeconds.has_value());
  EXPECT_TRUE(s.review.requestFails);
  EXPECT_EQ(s.eventAnalytics.projectId, "ffffffffffffffffffffffffffffffff");
  EXPECT_FALSE(s.eventAnalytics.receiverAddress.empty());  // still the defaults file's
}

struct BrokenCase {
  const char* name;
  const char* text;
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }


class BrokenSettings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, GiveOneLogLineAndKeepTheDefaults) {
  eng::World world(eng::World::Options::InMemory());
  WriteSettings(world, GetParam().text);
  // The count is not tied to this world, so the test compares it with a baseline taken just before
  // the file is read.
  const int warnings = eng::Log::Count(eng::LogLevel::Warning);
  const SdkSettings& s = SdkSettings::Of(world);
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), warnings + 1);
  EXPECT_EQ(s.ads.video.outcome, VideoOutcome::Complete);
  EXPECT_EQ(s.remoteConfig.arrivals.size(), 1u);
}

// The cases fail at different depths: text that does not parse, valid JSON with an array at the
// top, a text where a list belongs, and a text that names no outcome.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettings,
    ::testing::Values(BrokenCase{"NotJson", "{ \"ads\": "}, BrokenCase{"NotAnObject", "[1, 2]"},
                      BrokenCase{"WrongType", R"({"remoteConfig": {"arrivals": "never"}})"},
                      BrokenCase{"UnknownOutcome", R"({"ads": {"video": {"outcome": "maybe"}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Refusal works per key: requestSeconds stays at 0.5, while requestFails beside it still takes the
// file's true.
TEST(SdkSettings, AWrongValueIsRefusedAloneAndTheRestApplies) {
  eng::World world(eng::World::Options::InMemory());
  WriteSettings(world, R"({"review": {"requestSeconds": "soon", "requestFails": true}})");
  const SdkSettings& s = SdkSettings::Of(world);
  EXPECT_DOUBLE_EQ(s.review.requestSeconds, 0.5);
  EXPECT_TRUE(s.review.requestFails);
}

}  // namespace
