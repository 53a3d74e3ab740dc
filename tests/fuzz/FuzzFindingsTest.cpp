// What the fuzzers found, each as the rule it broke.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/FontTable.h"
#include "content/Scenes.h"
#include "content/scene/PanelLayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AudioManager.h"
#include "merge/RewardDict.h"
#include "sdk/EventAnalytics.h"

namespace {

namespace fs = std::filesystem;

// A file that passes SQLite's quick check but whose rows are out of key order:
// replacing a key then left the old row to be read back on the next launch.
TEST(FuzzFindings, StoreWithRowsOutOfKeyOrderIsMovedAsideAndAFlushReadsBack) {
  const fs::path dir = fs::temp_directory_path() / "dino-prefs-order-test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  fs::copy_file(fs::path(DINO_FUZZ_DIR) / "regressions/prefs_file/rows-out-of-key-order.db", file);
  {
    eng::PrefsStore store(file.string());
    EXPECT_FALSE(store.movedAside().empty());
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Flush());
  }
  eng::PrefsStore again(file.string());
  EXPECT_EQ(again.GetInt("Level", -1), 3);
  EXPECT_TRUE(again.movedAside().empty());
  fs::remove_all(dir);
}

// A stash whose stored count is below 0 swallowed the rewards added to that
// level: the sum was clamped back to 0, so the dinosaur was never offered.
TEST(FuzzFindings, RewardAddedToAStashLevelStoredBelowZeroIsOffered) {
  for (int stored : {-1, -5, INT_MIN}) {
    SCOPED_TRACE(stored);
    RewardDict stash;
    stash.try_emplace(5, 1);
    stash.try_emplace(3, stored);  // as read from {"keys":[5,3],"values":[1,<stored>]}
    stash.Add(3, 1);
    EXPECT_EQ(stash.Count(3), 1);
    EXPECT_EQ(stash.Count(5), 1);
    EXPECT_EQ(stash.begin()->first, 5) << "the order of the stored levels is kept";
  }
}

// The event analytics' state file as found at launch.
class AnalyticsStateFile : public ::testing::Test {
 protected:
  eng::World world{eng::World::Options::InMemory()};
  void Store(const std::string& text) {
    std::ofstream(fs::path(world.dataFolder()) / sdk::EventAnalytics::kStateFileName, std::ios::binary) << text;
  }
};

// A flag of the wrong type threw out of the service's constructor: the game
// ended at every launch and the file was never moved aside.
TEST_F(AnalyticsStateFile, InstallFlagOfAnotherTypeReadsAsNotSentAndKeepsTheDevice) {
  Store(R"({"distinct_id":"kept-id","install_sent":1,"user":{"total_login_day":4}})");
  sdk::EventAnalytics analytics(world);
  EXPECT_EQ(analytics.DistinctId(), "kept-id");
  EXPECT_EQ(analytics.userProperties()["total_login_day"], 4);
}

// Adding to a stored count near the 64-bit end overflowed (undefined), and an
// unsigned count past the signed range wrapped to a negative sum.
TEST_F(AnalyticsStateFile, AddingToAStoredCountAtTheEndOfTheRangeStaysPositive) {
  struct Case {
    const char* stored;
    double sum;
  };
  for (const Case& c : {Case{"41", 42.0}, Case{"9223372036854775807", 9223372036854775808.0},
                        Case{"18446744073709551615", 18446744073709551616.0}}) {
    SCOPED_TRACE(c.stored);
    Store(std::string(R"({"distinct_id":"a","user":{"total_login_day":)") + c.stored + "}}");
    sdk::EventAnalytics analytics(world);
    analytics.Start({"test", "http://localhost"});
    analytics.UserAdd(sdk::Properties{{"total_login_day", int32_t{1}}});
    EXPECT_DOUBLE_EQ(analytics.userProperties()["total_login_day"].get<double>(), c.sum);
  }
}

// A layout member of the wrong type ("stretch": 1) threw while the scene was
// built, ending the game; a font size past the int range converted out of range.
TEST(FuzzFindings, LayoutMembersOfTheWrongTypeTakeTheirDefaults) {
  eng::World world(eng::World::Options::InMemory());
  const fs::path folder = fs::path(world.dataFolder()) / "content";
  fs::create_directories(folder / "ui");
  std::ofstream(folder / "ui/odd.json")
      << R"({"nodes":{"a":{"stretch":1,"sprite":7,"fontSize":"big"},"b":{"fontSize":1e30,"stretch":true}}})";
  const std::string before = eng::Resources::DataFolder();
  eng::Resources::SetDataFolder(folder.string());
  const content::PanelLayout layout("ui/odd");
  eng::Resources::SetDataFolder(before);
  eng::Node* root = world.CreateNode("root");
  eng::Node* a = layout.Picture(root, "a");
  EXPECT_EQ(a->GetComponent<eng::RectTransform>()->anchorMin(), eng::Vec2(0.5f)) << "not stretched";
  EXPECT_EQ(a->GetComponent<eng::Image>()->sprite(), "");
  EXPECT_EQ(layout.Label(root, "a", "x")->fontSize, 24);
  EXPECT_EQ(layout.Label(root, "b", "x")->fontSize, 24);
  EXPECT_EQ(layout.Place(root, "b")->GetComponent<eng::RectTransform>()->anchorMin(), eng::Vec2(0.0f)) << "stretched";
}

// The game scene, the lucky screens and the arena read their own layout files
// the same way: such a member there ended the game before its first frame.
TEST(FuzzFindings, GameSceneBuildsFromLayoutsWithMembersOfTheWrongType) {
  struct Case {
    const char* file;
    const char* key;
    const char* member;
    const char* value;
    const char* node;  // under the HUD object
    std::function<void(eng::Node*)> check;
  };
  const std::vector<Case> cases = {
      {"game", "Coin/CoinText", "stretch", R"("yes")", "Canvas/Coin/CoinText",
       [](eng::Node* n) {
         auto* rt = n->GetComponent<eng::RectTransform>();
         EXPECT_EQ(rt->anchorMin(), rt->anchorMax()) << "not stretched";
       }},
      {"game", "LevelTextPanel", "sprite", "7", "Canvas/LevelTextPanel",
       [](eng::Node* n) { EXPECT_EQ(n->GetComponent<eng::Image>()->sprite(), ""); }},
      {"rewards", "KeyCounter/KeyText", "fontSize", R"("big")", "Canvas/KeyCounterSlot/KeyCounter/KeyText",
       [](eng::Node* n) { EXPECT_EQ(n->GetComponent<eng::Text>()->fontSize, 24); }},
      {"rewards", "LuckyWheel/Panel/Pointer", "rotation", R"("up")", "Canvas/LuckyWheel/Panel/Pointer",
       [](eng::Node* n) { EXPECT_NEAR(n->localEulerAngles().z, 0.0f, 1e-4f); }},
      {"arena", "Energy", "sprite", "[1]", "Canvas/ArenaUI/EnergyComsumption",
       [](eng::Node* n) { EXPECT_EQ(n->GetComponent<eng::Image>()->sprite(), ""); }},
      {"arena", "StartMatchingButton", "fontSize", "1e30", "Canvas/ArenaUI/StartMatchingButton/Text",
       [](eng::Node* n) { EXPECT_EQ(n->GetComponent<eng::Text>()->fontSize, 24); }},
  };
  // The shipped content with its layouts changed as the cases say.
  const fs::path shipped = eng::Resources::DataFolder();
  const fs::path dir = fs::temp_directory_path() / "dino-odd-scene-layouts";
  fs::remove_all(dir);
  fs::create_directories(dir / "ui");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "ui") fs::create_symlink(e.path(), dir / e.path().filename());
  for (const auto& e : fs::directory_iterator(shipped / "ui")) fs::copy_file(e.path(), dir / "ui" / e.path().filename());
  for (const Case& c : cases) {
    const fs::path file = dir / "ui" / (std::string(c.file) + ".json");
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    ASSERT_TRUE(doc["nodes"].contains(c.key)) << c.key;
    doc["nodes"][c.key][c.member] = nlohmann::json::parse(c.value);
    std::ofstream(file) << doc.dump();
  }

  const int errors = eng::Log::Count(eng::LogLevel::Error);
  eng::Resources::SetDataFolder(dir.string());
  {
    eng::World world(eng::World::Options::InMemory());
    EXPECT_NO_THROW(content::BuildGameScene(world));
    eng::Node* hud = world.FindNode("HUD");
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.node);
      eng::Node* n = hud->Find(c.node);
      ASSERT_NE(n, nullptr);
      c.check(n);
    }
  }
  eng::Resources::SetDataFolder(shipped.string());
  EXPECT_GE(eng::Log::Count(eng::LogLevel::Error) - errors, static_cast<int>(cases.size())) << "one line each";
  fs::remove_all(dir);
}

// A sound list entry whose "loop" or "playOnAwake" is not true/false (or whose
// "volume", "group", "file" has another type) threw while the game scene was
// built; now that member takes its default and the sound still loads.
TEST(FuzzFindings, SoundListMembersOfTheWrongTypeTakeTheirDefaults) {
  eng::World world(eng::World::Options::InMemory());
  const fs::path folder = fs::path(world.dataFolder()) / "content";
  fs::create_directories(folder / "Sounds");
  std::ofstream(folder / "Sounds/odd.json") << R"({"sounds":[
      {"name":"Merge","loop":1,"playOnAwake":"yes","volume":0.5},
      {"name":"Buff","volume":"loud","group":["BGM"],"file":7,"loop":true}]})";
  const std::string before = eng::Resources::DataFolder();
  eng::Resources::SetDataFolder(folder.string());
  const int errors = eng::Log::Count(eng::LogLevel::Error);
  const std::vector<AudioManager::Sound> sounds = AudioManager::LoadSoundList("Sounds/odd");
  eng::Resources::SetDataFolder(before);
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error) - errors, 5) << "a line for each member";
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].Clip->name, "Merge");
  EXPECT_FALSE(sounds[0].loop);
  EXPECT_FALSE(sounds[0].playOnAwake);
  EXPECT_FLOAT_EQ(sounds[0].volum, 0.5f) << "a member of its type is kept";
  EXPECT_EQ(sounds[1].Clip->name, "Buff");
  EXPECT_FLOAT_EQ(sounds[1].volum, 1.0f);
  EXPECT_EQ(sounds[1].outPutGroup, "SFX");
  EXPECT_TRUE(sounds[1].loop);
  eng::AudioClips::Clear();
}

// A font list entry whose "index" is not a number threw when the window
// opened; an index or face past the int range converted out of range.
TEST(FuzzFindings, FontListMembersOfTheWrongTypeTakeTheirDefaults) {
  const content::FontTable table = content::ReadFontTable(R"({"fonts":[
      {"index":"first","path":"/f/Latin.ttf","faceIndex":"2","column":"En"},
      {"index":1,"path":7,"column":"Cn"},
      {"index":1e30,"path":"/f/Far.ttf","column":"Far"},
      {"index":2,"path":"/f/Cjk.ttc","faceIndex":1e30,"column":"Jp"}]})");
  ASSERT_EQ(table.fonts.size(), 3u);
  EXPECT_EQ(table.fonts[0].path, "/f/Latin.ttf") << "an index of another type is the entry's place";
  EXPECT_EQ(table.fonts[0].face, 0);
  EXPECT_EQ(table.fonts[1].path, "");
  EXPECT_EQ(table.fonts[2].path, "/f/Cjk.ttc");
  EXPECT_EQ(table.fonts[2].face, 0);
  EXPECT_EQ(table.names.count("Far"), 0u) << "an index past the columns is skipped";
  EXPECT_EQ(table.names.at("Jp"), 2);
}

}  // namespace
