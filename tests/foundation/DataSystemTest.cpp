// Stored JSON records: forms, round trips of awkward texts, and broken texts
// kept aside instead of being overwritten.
#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "foundation/DataSystem.h"
#include "foundation/StringEx.h"

using namespace eng;

namespace {

// A ranking row as the arena stores it.
struct Row {
  int Score = 0;
  std::string PlayerName = "Player";
  int PlayerCountryIndex = -1;
  bool operator==(const Row&) const = default;
};
void to_json(DataSystem::Json& j, const Row& r) {
  j = DataSystem::Json{{"Score", r.Score}, {"PlayerName", r.PlayerName}, {"PlayerCountryIndex", r.PlayerCountryIndex}};
}
void from_json(const DataSystem::Json& j, Row& r) {
  DataSystem::ReadField(j, "Score", r.Score);
  DataSystem::ReadField(j, "PlayerName", r.PlayerName);
  DataSystem::ReadField(j, "PlayerCountryIndex", r.PlayerCountryIndex);
}

class DataSystemTest : public ::testing::Test {
 protected:
  Harness harness;
  World& world() { return harness.world(); }
};

TEST_F(DataSystemTest, RecordIsCompactJsonInDeclarationOrder) {
  DataSystem::SaveByPlayerPrefabs("playerScoreDataKey", Row{12, "Rex", 3});
  EXPECT_EQ(Prefs::GetString("playerScoreDataKey"), R"({"Score":12,"PlayerName":"Rex","PlayerCountryIndex":3})");
}

TEST_F(DataSystemTest, NamesRoundTripExactly) {
  const std::string names[] = {
      "say \"hi\"",            // quotes
      "back\\slash\\",         // backslashes
      "J\xC3\xBCrgen",         // Latin letters beyond ASCII
      "\xE6\x81\x90\xE9\xBE\x99",  // CJK
      "\xF0\x9F\xA6\x96 T-Rex",    // outside the basic plane
      "line\nbreak\ttab",      // control characters
      "",                      // empty
      "{\"target\":[]}",       // text that looks like a record
  };
  for (const std::string& name : names) {
    std::vector<Row> table{{5, name, 1}, {7, "other", 2}};
    DataSystem::SaveByPlayerPrefabsList("table", table);
    std::vector<Row> back;
    ASSERT_TRUE(DataSystem::LoadByPlayerPrefabsList("table", back)) << name;
    EXPECT_EQ(back, table) << name;
  }
}

TEST_F(DataSystemTest, EmptyFormsAndTheirReadBack) {
  std::vector<Row> list;
  DataSystem::SaveByPlayerPrefabsList("list", list);
  EXPECT_EQ(Prefs::GetString("list"), R"({"target":[]})");
  std::map<int, int> dict;
  DataSystem::SaveByPlayerPrefabsDic("dict", dict);
  EXPECT_EQ(Prefs::GetString("dict"), R"({"keys":[],"values":[]})");

  std::map<int, int> back{{9, 9}};
  EXPECT_TRUE(DataSystem::LoadByPlayerPrefabsDic("dict", back));
  EXPECT_TRUE(back.empty());
}

TEST_F(DataSystemTest, DictionaryPairsByPositionAndIgnoresSurplus) {
  std::map<int, int> stash{{3, 1}, {5, 2}};
  DataSystem::SaveByPlayerPrefabsDic("meleeRewardsDictKey", stash);
  EXPECT_EQ(Prefs::GetString("meleeRewardsDictKey"), R"({"keys":[3,5],"values":[1,2]})");

  struct Case {
    const char* text;
    std::map<int, int> want;
  } cases[] = {
      {R"({"keys":[3,5,8],"values":[1,2]})", {{3, 1}, {5, 2}}},
      {R"({"keys":[3],"values":[1,2]})", {{3, 1}}},
      {R"({"values":[1,2]})", {}},
      {R"({"keys":[4,4],"values":[1]})", {{4, 1}}},  // the repeat lies beyond the pairs
  };
  for (const Case& c : cases) {
    Prefs::SetString("d", c.text);
    std::map<int, int> got;
    ASSERT_TRUE(DataSystem::LoadByPlayerPrefabsDic("d", got)) << c.text;
    EXPECT_EQ(got, c.want) << c.text;
  }
}

TEST_F(DataSystemTest, AbsentOrEmptyTextLeavesDefaultsQuietly) {
  EXPECT_FALSE(DataSystem::SaveFileExists("nothing"));
  EXPECT_FALSE(DataSystem::LoadFromPlayerPrefs("nothing").has_value());
  Prefs::SetString("blank", "");
  EXPECT_FALSE(DataSystem::SaveFileExists("blank"));
  EXPECT_TRUE(StringEx::IsNullOrEmpty(DataSystem::LoadFromPlayerPrefs("blank")));

  const int problems = Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error);
  Row row;
  EXPECT_FALSE(DataSystem::LoadByPlayerPrefabs("nothing", row));
  EXPECT_FALSE(DataSystem::LoadByPlayerPrefabs("blank", row));
  EXPECT_EQ(row, Row{});
  EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), problems);
  EXPECT_FALSE(Prefs::HasKey("blank.broken"));
}

TEST_F(DataSystemTest, MissingMembersKeepTheirDefaults) {
  Prefs::SetString("row", R"({"Score":40})");
  Row row;
  ASSERT_TRUE(DataSystem::LoadByPlayerPrefabs("row", row));
  EXPECT_EQ(row, (Row{40, "Player", -1}));
}

TEST_F(DataSystemTest, BrokenTextIsKeptAsideAndTheCallerStaysOnDefaults) {
  struct Case {
    const char* why;
    const char* text;
  } cases[] = {
      {"malformed", R"({"keys":[1,2],"values":[1,)"},
      {"repeated key", R"({"keys":[2,2],"values":[1,1]})"},
      {"wrong member type", R"({"keys":["two"],"values":[1]})"},
      {"not an object", R"([1,2])"},
      {"fractional key", R"({"keys":[1.5],"values":[1]})"},
      {"boolean value", R"({"keys":[1],"values":[true]})"},
      {"value out of range", R"({"keys":[1],"values":[4294967296]})"},
      {"negative value out of range", R"({"keys":[1],"values":[-2147483649]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string key = std::string("stash ") + c.why;
    Prefs::SetString(key, c.text);
    Prefs::Save();
    std::map<int, int> stash{{0, 1}};
    const int errors = Log::Count(LogLevel::Error);
    EXPECT_FALSE(DataSystem::LoadByPlayerPrefabsDic(key, stash));
    EXPECT_EQ(stash, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_EQ(Prefs::GetString(key + ".broken"), c.text);

    DataSystem::SaveByPlayerPrefabsDic(key, stash);  // the caller saves its defaults over it
    EXPECT_EQ(Prefs::GetString(key + ".broken"), c.text);
  }
  for (const char* text : {R"({"Score":"many"})", R"({"Score":2.5})", R"({"Score":false})",
                           R"({"PlayerName":"Bo","PlayerCountryIndex":9999999999})"}) {
    SCOPED_TRACE(text);
    Prefs::SetString("row", text);
    Row row{3, "Ann", 2};
    EXPECT_FALSE(DataSystem::LoadByPlayerPrefabs("row", row));
    EXPECT_EQ(row, (Row{3, "Ann", 2})) << "no member is half-read";
    Prefs::DeleteKey("row.broken");
  }
  Prefs::SetString("row", R"({"Score":7.0})");
  Row whole;
  EXPECT_TRUE(DataSystem::LoadByPlayerPrefabs("row", whole)) << "7.0 is still a whole number";
  EXPECT_EQ(whole.Score, 7);
}

TEST_F(DataSystemTest, KeptAsideTextSurvivesACrashAndLaterBreaksDoNotOverwriteIt) {
  Prefs::SetString("stash", "{broken one");
  Prefs::Save();
  std::map<int, int> stash;
  DataSystem::LoadByPlayerPrefabsDic("stash", stash);
  DataSystem::LoadByPlayerPrefabsDic("stash", stash);  // the same text again: no second copy
  EXPECT_FALSE(Prefs::HasKey("stash.broken2"));

  harness.RelaunchAfterCrash();
  EXPECT_EQ(Prefs::GetString("stash.broken"), "{broken one");
  Prefs::SetString("stash", "{broken two");
  DataSystem::LoadByPlayerPrefabsDic("stash", stash);
  EXPECT_EQ(Prefs::GetString("stash.broken"), "{broken one");
  EXPECT_EQ(Prefs::GetString("stash.broken2"), "{broken two");
}

TEST_F(DataSystemTest, EverySaveIsFlushed) {
  DataSystem::SaveByPlayerPrefabs("row", Row{1, "Kim", 0});
  harness.RelaunchAfterCrash();
  Row row;
  ASSERT_TRUE(DataSystem::LoadByPlayerPrefabs("row", row));
  EXPECT_EQ(row, (Row{1, "Kim", 0}));
}

}  // namespace
