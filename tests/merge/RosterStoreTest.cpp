// The roster's stored form: the saver's texts, reading them back in table
// order, the two kinds whose level lists read the same, stores written
// without the per-kind counts, and text the saver never writes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "merge/DinosaurCtr.h"

namespace {

using Table = std::vector<std::pair<int, int>>;

// These tests need no scene: a hub in an in-memory world writes its two tables to the preferences
// and reads them back. Each kind is stored as a list of levels, with the counts held twice, once
// under a key of the kind's own and once under the level list's text used as a key. Reading
// prefers the first and turns to the second when the first is absent or does not fit. Tests either
// save through RoundTrip or write the texts themselves and call Reload.
class RosterStoreTest : public ::testing::Test {
 protected:
  // Declared before the hub, which is created from it and lives on one of its nodes.
  eng::World w{eng::World::Options::InMemory()};
  DinosaurCtr* hub = w.CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();

  // Entries are added in the order given, and the tables keep that order, so later comparisons
  // depend on it.
  void Fill(DinosaurDict& d, const Table& t) {
    for (auto& [level, count] : t) d.Add(level, count);
  }
  // Save from the given tables, clear, and read back.
  void RoundTrip(const Table& ground, const Table& fly) {
    // Add sums into existing levels, so leftovers from an earlier round trip would distort the
    // counts.
    hub->ClearDinosaurDict();
    Fill(hub->dinosaursDict, ground);
    Fill(hub->flyDinosaursDict, fly);
    hub->SaveData();
    Reload();
  }
  void Reload() {
    // Cleared first, so what is found afterwards can only come from the store.
    hub->ClearDinosaurDict();
    hub->GetData();
  }
  std::string Text(const std::string& k) { return eng::Prefs::GetString(k, "<none>"); }
};

TEST_F(RosterStoreTest, SavedTextsReadBackInTableOrder) {
  RoundTrip({{0, 2}, {3, 1}}, {});
  // Each level ends with a comma and each count with a dot. The list "0,3," is then itself the key
  // for "2.1.", two of level 0 and one of level 3.
  EXPECT_EQ(Text("dinosaursDictKey"), "0,3,");
  EXPECT_EQ(Text("0,3,"), "2.1.");
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{0, 2}, {3, 1}}));
  RoundTrip({{3, 1}, {0, 2}}, {{1, 4}});
  // Level 3 stays ahead of level 0: the order is that of adding, not of level.
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{3, 1}, {0, 2}}));
  EXPECT_EQ(hub->flyDinosaursDict.entries(), (Table{{1, 4}}));
}

TEST_F(RosterStoreTest, EmptyBoardStoresEmptyTexts) {
  RoundTrip({}, {});
  EXPECT_EQ(Text("dinosaursDictKey"), "");
  EXPECT_EQ(Text("flyDinosaursDictKey"), "");
  EXPECT_EQ(Text(""), "");
  EXPECT_TRUE(hub->dinosaursDict.empty());
  EXPECT_TRUE(hub->flyDinosaursDict.empty());
}

TEST_F(RosterStoreTest, KindsWithTheSameLevelListKeepTheirOwnCounts) {
  RoundTrip({{0, 3}}, {{0, 1}});
  // The shared entry is still written (the flying kind last), as older builds read it.
  EXPECT_EQ(Text("0,"), "1.");
  // The shared entry now holds the flying count of 1, so the ground's 3 can only come from its own
  // key.
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{0, 3}}));
  EXPECT_EQ(hub->flyDinosaursDict.entries(), (Table{{0, 1}}));
}

TEST_F(RosterStoreTest, StoreWithoutPerKindCountsStillReads) {
  eng::Prefs::SetString("dinosaursDictKey", "0,3,");
  eng::Prefs::SetString("0,3,", "2.1.");
  eng::Prefs::SetString("flyDinosaursDictKey", "1,");
  eng::Prefs::SetString("1,", "4.");
  Reload();
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{0, 2}, {3, 1}}));
  EXPECT_EQ(hub->flyDinosaursDict.entries(), (Table{{1, 4}}));
}

TEST_F(RosterStoreTest, PerKindCountsThatDoNotFitTheListGiveWayToTheSharedEntry) {
  RoundTrip({{0, 3}}, {});
  // Written later in the older form only: the per-kind counts no longer fit the list.
  eng::Prefs::SetString("dinosaursDictKey", "0,4,");
  eng::Prefs::SetString("0,4,", "1.2.");
  Reload();
  // The ground's own key still holds the single count 3 for a list that now has two levels, so the
  // shared "1.2." is used.
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{0, 1}, {4, 2}}));
}

TEST_F(RosterStoreTest, MissingListKeyLeavesTheKindEmpty) {
  eng::Prefs::SetString("dinosaursDictKey", "2,");
  eng::Prefs::SetString("2,", "5.");
  Reload();
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{2, 5}}));
  EXPECT_TRUE(hub->flyDinosaursDict.empty());
}

struct Malformed {
  const char* name;
  const char* levels;
  const char* counts;
  Table expected;
  int warnings;  // log lines expected for the kind
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedRosterTest : public RosterStoreTest, public ::testing::WithParamInterface<Malformed> {};

// A bad level or count drops the whole pair and the rest keep their positions: "x,3," with "2.1."
// gives level 3 the count 1, not 2. A last level without its comma is not read, so "0,3" yields
// level 0 alone, without a warning. Repeated levels are summed, as 1 + 2 = 3 for level 1, and the
// sum stops at INT_MAX.
const Malformed kMalformed[] = {
    {"NoFinalSeparator", "0,3", "2.1.", {{0, 2}}, 0},
    {"FewerCountsThanLevels", "0,3,5,", "2.", {{0, 2}}, 1},
    {"NoCountsAtAll", "0,3,", "", {}, 1},
    {"NotANumberLevel", "x,3,", "2.1.", {{3, 1}}, 1},
    {"NegativeLevel", "-4,3,", "2.1.", {{3, 1}}, 1},
    {"NotANumberCount", "0,3,", "two.1.", {{3, 1}}, 1},
    {"CountBeyondInt", "0,", "99999999999.", {}, 1},
    {"RepeatedLevelsSumWithoutOverflow", "5,5,", "2147483647.2147483647.", {{5, INT_MAX}}, 0},
    {"RepeatedLevelsSum", "1,2,1,", "1.1.2.", {{1, 3}, {2, 1}}, 0},
    {"ManyBadPiecesOneLine", "a,b,c,", "1.1.1.", {}, 1},
};

TEST_P(MalformedRosterTest, ReadsWhatItCanAndLogsOnce) {
  const Malformed& m = GetParam();
  eng::Prefs::SetString("dinosaursDictKey", m.levels);
  eng::Prefs::SetString(m.levels, m.counts);
  // Warnings are counted as a difference, since setting up the world may have logged some already.
  const int before = eng::Log::Count(eng::LogLevel::Warning);
  Reload();
  EXPECT_EQ(hub->dinosaursDict.entries(), m.expected);
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning) - before, m.warnings);
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedRosterTest, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& i) { return std::string(i.param.name); });

TEST_F(RosterStoreTest, CountersAndAnalyticsTexts) {
  hub->AddDinosaur(3, false);
  hub->AddDinosaur(3, false);
  EXPECT_EQ(hub->dinosaursDict.Count(3), 2);
  // The gained list has one entry for each unit added, while the table sums them into one count.
  EXPECT_EQ(hub->allRunGetDinosaur, (std::vector<std::string>{"Melee3", "Melee3"}));
  hub->AddDinosaur(0, true);
  hub->RemoveDinosaur(0, true, 2);
  // One less two gives -1: the count is not held at zero and the entry stays in the table.
  EXPECT_EQ(hub->flyDinosaursDict.entries(), (Table{{0, -1}}));
  hub->RemoveDinosaur(7, false, 1);  // no such level: nothing changes
  EXPECT_EQ(hub->dinosaursDict.entries(), (Table{{3, 2}}));

  // With no units the list holds the single text "NULL" instead of being empty.
  EXPECT_EQ(hub->GetNeedList({}), (std::vector<std::string>{"NULL"}));
}

}  // namespace
