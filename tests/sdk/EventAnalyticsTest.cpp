// The event-analytics stand-in: what reaches the log, and what it keeps across launches.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Engine.h"
#include "sdk/EventAnalytics.h"
#include "sdk/SdkLogReader.h"
#include "testkit/DiskFull.h"

using namespace sdk;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// A data folder that outlives the worlds made on it, for tests of later launches.
struct SharedFolder {
  // Two random draws go into the name, so that test runs going on at the same time do not share a
  // folder.
  SharedFolder() {
    std::random_device rd;
    path = (fs::temp_directory_path() / ("dino-sdk-" + std::to_string(rd()) + std::to_string(rd()))).string();
    fs::create_directories(path);
  }
  // Uses the form of remove_all that returns an error code, because an exception thrown out of a
  // destructor would end the program. The tests declare the folder before their worlds, so it is
  // removed after they have closed.
  ~SharedFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string path;
};

// The zone is the one part a test varies; the rest is the same for all launches, so they belong to
// one project.
AnalyticsConfig Config(AnalyticsTimeZone zone = AnalyticsTimeZone::Utc) {
  return {"0123456789abcdef0123456789abcdef", "https://analytics.invalid/sync", AnalyticsMode::Normal, zone};
}

// Gives each test a started analytics on a fresh in-memory world. Tests of later launches, or of
// calls made before Start, build their own worlds instead.
class Analytics : public ::testing::Test {
 protected:
  void SetUp() override { ea.Start(Config()); }
  // Gives a null value when no event of that name was logged, so a comparison with expected text
  // fails plainly instead of reading the back of an empty list.
  json LastEvent(const std::string& name) {
    auto all = SdkLogReader::Of(world).Events(name);
    return all.empty() ? json() : all.back();
  }

  eng::World world{eng::World::Options::InMemory()};
  EventAnalytics& ea = EventAnalytics::Of(world);
};

TEST(AnalyticsLaunches, DistinctIdIsStableAcrossTwoRunsOnOneDataFolder) {
  SharedFolder folder;
  std::string first;
  {
    eng::World w(eng::World::Options::At(folder.path));
    first = EventAnalytics::Of(w).DistinctId();
  }
  // 36 characters is the length of a UUID written out: 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u);
  {
    // The first world ended with its block, so this one can only know the id from the folder.
    eng::World w(eng::World::Options::At(folder.path));
    EXPECT_EQ(EventAnalytics::Of(w).DistinctId(), first);
  }
  eng::World other(eng::World::Options::InMemory());
  EXPECT_NE(EventAnalytics::Of(other).DistinctId(), first);
}

TEST(AnalyticsLaunches, FirstOnlyEventsAreKeptOncePerDeviceAndCheckId) {
  SharedFolder folder;
  // Two launches with two tries each make four, and the try with its own check id below makes
  // five. Of the four only the very first is kept, so the rule has to hold within a launch as well
  // as across launches.
  for (int launch = 0; launch < 2; ++launch) {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    ea.TrackFirst("new_device");
    ea.TrackFirst("new_device");
  }
  {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    ea.TrackFirst("new_device", {}, "another-check");
    auto tries = SdkLogReader::Of(w).Calls("events", "track_first");
    ASSERT_EQ(tries.size(), 5u);  // every try is in the log ...
    auto kept = SdkLogReader::Of(w).Events("new_device");
    ASSERT_EQ(kept.size(), 2u);  // ... the service keeps the first per check id
    // A call that names no check id is counted under the distinct id.
    EXPECT_EQ(kept[0]["first_check_id"], ea.DistinctId());
    EXPECT_EQ(kept[1]["first_check_id"], "another-check");
  }
}

TEST(AnalyticsLaunches, SetOnceKeepsTheFirstLaunchsValue) {
  SharedFolder folder;
  // The two passes are two launches. The set-once value stays at the first, the plain set takes
  // the second, and the two additions of 1 make 2.
  for (const char* when : {"first", "second"}) {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    ea.UserSetOnce({{"first_login_time", when}});
    ea.UserSet({{"last_login_time", when}});
    ea.UserAdd({{"total_login_day", 1}});
  }
  eng::World w(eng::World::Options::At(folder.path));
  const auto& user = EventAnalytics::Of(w).userProperties();
  EXPECT_EQ(user["first_login_time"], "first");
  EXPECT_EQ(user["last_login_time"], "second");
  EXPECT_EQ(user["total_login_day"], 2);
}

TEST(AnalyticsLaunches, AutomaticInstallComesOnceStartEachLaunchEndAtTheEnd) {
  SharedFolder folder;
  for (int launch = 0; launch < 2; ++launch) {
    // The world ends with each pass of the loop, and that is what brings app_end. Crash tracking
    // is on too, but without a crash it adds no event.
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    ea.EnableAutoTrack(kAutoTrackInstall);
    ea.EnableAutoTrack(kAutoTrackStart);
    ea.EnableAutoTrack(kAutoTrackEnd);
    ea.EnableAutoTrack(kAutoTrackCrash);
  }
  // This world only reads the log and never starts the analytics, so it adds no events of its own
  // to the list.
  eng::World w(eng::World::Options::At(folder.path));
  EXPECT_EQ(SdkLogReader::Of(w).EventNames(),
            (std::vector<std::string>{"app_install", "app_start", "app_end", "app_start", "app_end"}));
}

TEST(AnalyticsLaunches, ADamagedStateFileIsMovedAsideAndANewIdMade) {
  SharedFolder folder;
  // The temporary stream closes at the end of this statement, so the broken JSON is on disk before
  // the world opens the folder.
  std::ofstream(fs::path(folder.path) / EventAnalytics::kStateFileName) << "{ cut sho";
  eng::World w(eng::World::Options::At(folder.path));
  // The counter is a running total, so the test compares the growth. It is read after the world is
  // made, which leaves out any warning from the world's own start.
  const int warnings = eng::Log::Count(eng::LogLevel::Warning);
  EXPECT_FALSE(EventAnalytics::Of(w).DistinctId().empty());
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), warnings + 1);
  EXPECT_TRUE(fs::exists(fs::path(folder.path) / (std::string(EventAnalytics::kStateFileName) + ".damaged")));
}

TEST(AnalyticsStart, CallsBeforeStartAreLoggedAsDroppedAndKeepNothing) {
  eng::World w(eng::World::Options::InMemory());
  auto& ea = EventAnalytics::Of(w);
  ea.SetSuperProperties({{"channel", "early"}});
  ea.Track("current_online", {{"online_user", true}});
  ea.UserAdd({{"total_ad_times", 1}});
  ea.Start(Config());
  ea.Track("login", {{"is_first", true}});
  SdkLogReader log = SdkLogReader::Of(w);
  // The dropped call is missing from the event names yet still listed among the track calls, where
  // it comes first.
  EXPECT_EQ(log.EventNames(), std::vector<std::string>{"login"});
  EXPECT_EQ(log.Calls("events", "track")[0]["dropped"], "not started");
  // The super properties set before Start must not turn up later, and neither must the addition
  // made to the user.
  EXPECT_FALSE(log.Events("login")[0]["properties"].contains("channel"));
  EXPECT_FALSE(ea.userProperties().contains("total_ad_times"));
  auto start = log.Calls("events", "start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["project_id"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(start[0]["mode"], "normal");
  EXPECT_EQ(start[0]["time_zone"], "UTC");
}

TEST_F(Analytics, SuperPropertiesGoWithEveryEventAndTheEventsOwnValueWins) {
  ea.SetSuperProperties({{"channel", "NULL....."}, {"level_id", 1}, {"tmp_coin", 100}});
  ea.Track("spin", {{"spin_num", 3}, {"level_id", 7}});
  // Replaces only the coin and leaves the channel and the level alone. The 7 that spin sent for
  // itself must not stick either, so login shows level 1 again.
  ea.SetSuperProperties({{"tmp_coin", 250}});
  ea.Track("login", {{"is_first", false}});

  // Compared as text, so the order counts too: super properties first, an overridden one in its
  // old place, and the event's own new ones last.
  EXPECT_EQ(LastEvent("spin")["properties"].dump(),
            R"({"channel":"NULL.....","level_id":7,"tmp_coin":100,"spin_num":3})");
  EXPECT_EQ(LastEvent("login")["properties"].dump(),
            R"({"channel":"NULL.....","level_id":1,"tmp_coin":250,"is_first":false})");
}

TEST_F(Analytics, ATimerAddsItsSecondsToTheNextEventOfItsNameOnly) {
  ea.TimeEvent("ad_close");
  world.time().timeScale = 0.0f;  // real seconds count, not game seconds
  world.RunSeconds(2.5);
  ea.Track("ad_show");
  ea.Track("ad_close", {{"ad_play_duration", 2.0f}});
  // The first ad_close used up the timer, so this one must carry no duration. The ad_show in
  // between has another name and must leave the timer running.
  ea.Track("ad_close");
  EXPECT_FALSE(LastEvent("ad_show")["properties"].contains("#duration"));
  auto closes = SdkLogReader::Of(world).Events("ad_close");
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_NEAR(closes[0]["properties"]["#duration"].get<double>(), 2.5, 0.02);
  EXPECT_EQ(closes[0]["properties"]["ad_play_duration"], 2.0);
  EXPECT_FALSE(closes[1]["properties"].contains("#duration"));
}

TEST_F(Analytics, EveryPropertyKindHasItsLogForm) {
  // The 89 milliseconds show that the log pads them to three digits, as .089.
  const DateTime t = std::chrono::sys_days{std::chrono::year{2027} / 3 / 4} + std::chrono::hours{5} +
                     std::chrono::minutes{6} + std::chrono::seconds{7} + std::chrono::milliseconds{89};
  // The float matters here: 0.1f widened to a double would print as 0.10000000149011612, while the
  // log must say 0.1. The list and the nested set keep their order, and a null stays in the log as
  // a value.
  ea.Track("kinds", {{"bool", true},
                     {"int", -3},
                     {"float", 0.1f},
                     {"double", 0.25},
                     {"text", "A组测试"},
                     {"list", TextList{"Melee:0", "Range:2"}},
                     {"set", Properties{{"id", "null"}, {"buy_num", 0}}},
                     {"date", t},
                     {"none", nullptr}});
  EXPECT_EQ(LastEvent("kinds")["properties"].dump(),
            R"({"bool":true,"int":-3,"float":0.1,"double":0.25,"text":"A组测试",)"
            R"("list":["Melee:0","Range:2"],"set":{"id":"null","buy_num":0},)"
            R"("date":"2027-03-04 05:06:07.089","none":null})");
}

TEST(AnalyticsTime, EventTimesFollowTheZoneAndTheCalibratedClock) {
  eng::World w(eng::World::Options::InMemory());
  // The offset is 28800 s. It moves the written time, so an event at midnight UTC reads 08:00.
  w.manualClock()->SetUtcOffset(8 * 3600);
  auto& local = EventAnalytics::Of(w);
  local.Start(Config(AnalyticsTimeZone::Local));
  local.Track("a");
  // 2030-01-01 00:00:00 UTC
  local.CalibrateTime(1893456000000LL);
  w.RunSeconds(1.0);
  local.Track("b");
  auto a = SdkLogReader::Of(w).Events("a")[0];
  auto b = SdkLogReader::Of(w).Events("b")[0];
  EXPECT_EQ(a["time"], "2027-01-01 08:00:00.000");  // the world's clock starts 2027-01-01 UTC
  EXPECT_EQ(a["zone_offset"], 8 * 3600);
  // The calibrated clock stood at midnight UTC and ran on for 1 s, and the zone adds 8 hours.
  // Calibrating replaces the time itself but not the zone.
  EXPECT_EQ(b["time"], "2030-01-01 08:00:01.000");
}

TEST_F(Analytics, UserPropertyOperationsLogWhatWasSentAndKeepTheResult) {
  ea.UserSet({{"current_coin", 10}, {"arena_rank", 300}});
  ea.UserSet({{"current_coin", 40}});
  // Only device_id is new, so only it is applied; the coin keeps the 40 from the set before.
  ea.UserSetOnce({{"device_id", "dev-1"}, {"current_coin", 99}});
  ea.UserAdd({{"total_ad_times", 1}});
  // One call can succeed in part: the count goes from 1 to 2, while device_id holds text and is
  // rejected.
  ea.UserAdd({{"total_ad_times", 1}, {"device_id", 5}});
  // Adding to a property that does not exist yet starts it at the amount given, here 1.5. A text
  // amount is rejected and creates nothing.
  ea.UserAdd({{"play_seconds", 1.5f}, {"label", "x"}});
  ea.UserAppend({{"skin_list", TextList{"3"}}});
  // The coin is a number and not a list, so only the skin is appended.
  ea.UserAppend({{"skin_list", TextList{"5"}}, {"current_coin", TextList{"no"}}});

  EXPECT_EQ(ea.userProperties().dump(),
            R"({"current_coin":40,"arena_rank":300,"device_id":"dev-1","total_ad_times":2,)"
            R"("play_seconds":1.5,"skin_list":["3","5"]})");
  SdkLogReader log = SdkLogReader::Of(world);
  EXPECT_EQ(log.Calls("events", "user_set_once")[0]["applied"], json::array({"device_id"}));
  EXPECT_EQ(log.Calls("events", "user_add")[1]["rejected"], json::array({"device_id"}));
  EXPECT_EQ(log.Calls("events", "user_add")[2]["rejected"], json::array({"label"}));
  EXPECT_EQ(log.Calls("events", "user_append")[1]["rejected"], json::array({"current_coin"}));
  // The log holds just what this call sent, the 5, while the kept property above has grown to both
  // skins.
  EXPECT_EQ(log.Calls("events", "user_append")[1]["properties"]["skin_list"], json::array({"5"}));
}

TEST_F(Analytics, LoginAndDistinctIdGoWithEveryEvent) {
  const std::string id = ea.DistinctId();
  ea.Track("before_login");
  ea.Login(id);
  ea.Track("after_login");
  // Before the login the account id is logged as an empty text. The login changes the account id
  // and leaves the distinct id as it was.
  EXPECT_EQ(LastEvent("before_login")["account_id"], "");
  EXPECT_EQ(LastEvent("after_login")["account_id"], id);
  EXPECT_EQ(LastEvent("after_login")["distinct_id"], id);
}

}  // namespace

namespace {

TEST(AnalyticsStateFile, WrittenOncePerFrameOnlyWhenItChangesAndOnDiskBeforeTheNextFrame) {
  SharedFolder folder;
  const fs::path file = fs::path(folder.path) / EventAnalytics::kStateFileName;
  eng::World w(eng::World::Options::At(folder.path));
  auto& ea = EventAnalytics::Of(w);
  ea.Start(Config());
  ea.UserSet({{"current_coin", 10}});
  // The first step writes the file, which gives the checks below something to compare with.
  w.Step();
  ASSERT_TRUE(fs::exists(file));
  // A marker only a rewrite would remove: the same value again must leave the file alone.
  { std::ofstream(file, std::ios::app) << " "; }
  // The size includes the added space. A rewrite would drop that space and make the file shorter,
  // even with the same values in it.
  const auto size = fs::file_size(file);
  for (int i = 0; i < 20; ++i) ea.UserSet({{"current_coin", 10}});
  ea.UserSetOnce({{"current_coin", 99}});  // already set: no change
  w.Step();
  EXPECT_EQ(fs::file_size(file), size);
  // Changes of one frame are on disk when the frame ends, the world still
  // running (a kill from then on keeps them).
  ea.UserSet({{"current_coin", 40}});
  ea.UserSet({{"arena_rank", 7}});
  w.Step();
  // Read while the world is still open, so the values cannot come from the write made when it
  // closes.
  std::ifstream in(file);
  const json onDisk = json::parse(in);
  EXPECT_EQ(onDisk["user"]["current_coin"], 40);
  EXPECT_EQ(onDisk["user"]["arena_rank"], 7);
}

TEST(AnalyticsStateFile, AChangeInTheLastFrameIsWrittenWhenTheGameEnds) {
  SharedFolder folder;
  std::string id;
  {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    // No step follows, so the end of the world has to write this change. The id is copied before
    // that, for the comparison with the file.
    ea.UserSet({{"current_coin", 55}});
    id = ea.DistinctId();
  }
  std::ifstream in(fs::path(folder.path) / EventAnalytics::kStateFileName);
  const json onDisk = json::parse(in);
  EXPECT_EQ(onDisk["user"]["current_coin"], 55);
  EXPECT_EQ(onDisk["distinct_id"], id);
}

TEST(AnalyticsStateFile, AFullDiskKeepsTheDeviceIdOfTheFileBefore) {
  SharedFolder folder;
  const fs::path file = fs::path(folder.path) / EventAnalytics::kStateFileName;
  std::string id;
  {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    ea.UserSet({{"current_coin", 10}});
    id = ea.DistinctId();
  }
  {
    eng::World w(eng::World::Options::At(folder.path));
    auto& ea = EventAnalytics::Of(w);
    ea.Start(Config());
    {
      testkit::DiskFull full(16);
      ea.UserSet({{"current_coin", 20}});
      w.Step();
      w.Step();
    }
    std::ifstream in(file);
    const json onDisk = json::parse(in, nullptr, false);
    ASSERT_FALSE(onDisk.is_discarded()) << "the state file is whole";
    EXPECT_EQ(onDisk["distinct_id"], id);
    EXPECT_EQ(onDisk["user"]["current_coin"], 10);
    w.Step();  // room again: the change that waited goes out
  }
  std::ifstream in(file);
  const json onDisk = json::parse(in);
  EXPECT_EQ(onDisk["distinct_id"], id);
  EXPECT_EQ(onDisk["user"]["current_coin"], 20);
  for (const auto& e : fs::directory_iterator(folder.path))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

}  // namespace
