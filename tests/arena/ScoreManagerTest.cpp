// The trophy table: the first launch's generated opponents, the player's row,
// trophies, the place, the drift of one showing and damaged stored texts.
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "tests/arena/ArenaRecordFixture.h"

namespace {

using Row = ScoreManager::PlayerScore;

// The comparison is strict, so equal scores pass in any order.
bool SortedByScore(const std::vector<Row>& rows) {
  return std::is_sorted(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Score > b.Score; });
}

// A table of `n` opponents with falling scores from `top` in steps of `step`.
std::vector<Row> Opponents(int n, int top, int step) {
  std::vector<Row> rows;
  // Each name is unique, which lets the drift test find a row again after the order has changed.
  // Opponents(20, 5000, 100) ends at 5000 - 1900 = 3100.
  for (int i = 0; i < n; ++i) rows.emplace_back(top - step * i, "Opp" + std::to_string(i), i % 12);
  return rows;
}

}  // namespace

class TrophyTable : public ArenaRecordFixture {};

TEST_F(TrophyTable, AFirstLaunchStoresTwentyOpponentsAndTheNextLoadsThemSorted) {
  LaunchToGame();
  const std::vector<Row> stored = StoredTable();
  ASSERT_EQ(stored.size(), 20u);
  std::set<int> flags;
  for (const Row& r : stored) {
    EXPECT_GE(r.Score, 1000);
    EXPECT_LE(r.Score, 9999);
    EXPECT_GE(r.PlayerCountryIndex, 0);
    EXPECT_LT(r.PlayerCountryIndex, CountryFlags::kCount);
    EXPECT_FALSE(r.PlayerName.empty());
    flags.insert(r.PlayerCountryIndex);
  }
  EXPECT_GT(flags.size(), 3u) << "flags come from the whole list";
  EXPECT_FALSE(DataSystem::SaveFileExists(ScoreManager::PlayerDataKey)) << "no record before the form";

  Relaunch();
  ASSERT_TRUE(RunToGame());
  std::vector<Row> sorted = stored;
  // A stable sort keeps tied rows in their stored order, and the loaded list is expected to match
  // that order too.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Row& a, const Row& b) { return a.Score > b.Score; });
  EXPECT_EQ(Scores().rankingList, sorted);
  EXPECT_EQ(StoredTable(), stored) << "loading does not rewrite the table";
}

TEST_F(TrophyTable, SettingThePlayerAppendsOneRowOnceAndStoresTheRecordForm) {
  LaunchToGame();
  // The arguments are name, country index and trophies, while a Row takes the score first, then
  // the name and the country.
  Scores().SetPlayerData("Rex", 3, 0);
  EXPECT_EQ(Stored(ScoreManager::PlayerDataKey), R"({"Score":0,"PlayerName":"Rex","PlayerCountryIndex":3})");
  std::vector<Row> rows = StoredTable();
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_TRUE(SortedByScore(rows));
  // Generated scores start at 1000, so a new player with 0 trophies sorts to the end.
  EXPECT_EQ(rows.back(), Row(0, "Rex", 3));

  // A row equal in all three fields is the player's own: nothing is appended.
  Scores().SetPlayerData("Rex", 3, 0);
  EXPECT_EQ(StoredTable().size(), 21u);
  // Another name is another row (the old one stays, rows are never removed).
  Scores().SetPlayerData("Rexy", 3, 0);
  EXPECT_EQ(StoredTable().size(), 22u);
}

TEST_F(TrophyTable, TrophiesChangeByResultsAndNeverGoBelowZero) {
  SeedTable(Opponents(20, 5000, 10));
  LaunchToGame();
  Scores().SetPlayerData("Rex", 2, 0);
  Scores().AddScore(25);
  Scores().AddScore(25);
  EXPECT_EQ(Scores().playerData.Score, 50);
  Scores().AddScore(-5);
  EXPECT_EQ(Stored(ScoreManager::PlayerDataKey), R"({"Score":45,"PlayerName":"Rex","PlayerCountryIndex":2})");
  const std::vector<Row> rows = StoredTable();
  // The row has to follow the record from 50 to 45; a leftover or second row would break the match
  // the next result depends on.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Row(45, "Rex", 2)), 1);

  // Sets the trophies to 3 so that the next loss would give -2 without the floor at zero.
  Scores().SetPlayerData("Rex", 2, 3);
  Scores().AddScore(-5);
  EXPECT_EQ(Scores().playerData.Score, 0) << "a loss at 3 trophies leaves 0";

  // A record with no row of its own changes nothing.
  Scores().playerData = Row(7, "Ghost", 1);
  Scores().AddScore(25);
  EXPECT_EQ(Scores().playerData.Score, 7);

  Relaunch();
  ASSERT_TRUE(RunToGame());
  // The Ghost record was set only in memory, so the relaunch brings back the last stored one.
  EXPECT_EQ(Scores().playerData, Row(0, "Rex", 2)) << "the stored record survives a relaunch";
}

TEST_F(TrophyTable, TheDriftLivesOnlyInMemory) {
  SeedTable(Opponents(20, 5000, 100));
  SeedRecord(Row(25, "Rex", 1));
  LaunchToGame();
  Scores().AddAndSortPlayerScoreData();
  const std::vector<Row> before = Scores().rankingList;
  eng::Rng rng(7);
  Scores().rng = &rng;
  bool changed = false;
  // The limits below cover all five rounds together: -25 to 125 is an average of -5 to 25 a round.
  for (int i = 0; i < 5; ++i) Scores().RandomChangeRankingList();
  for (const Row& r : Scores().rankingList) {
    if (r == Scores().playerData) continue;
    // Matched by name, because both score and position may have changed.
    auto same = std::find_if(before.begin(), before.end(), [&](const Row& b) { return b.PlayerName == r.PlayerName; });
    ASSERT_NE(same, before.end());
    const int d = r.Score - same->Score;
    // Drift moves in steps of five: a change of -10 gives 15 % 5 = 0, while a change of 3 would
    // give 28 % 5 = 3.
    EXPECT_EQ((d + 25) % 5, 0);
    EXPECT_GE(d, -25);
    EXPECT_LE(d, 125);
    changed = changed || d != 0;
  }
  EXPECT_TRUE(changed);
  EXPECT_TRUE(SortedByScore(Scores().rankingList));
  EXPECT_NE(std::find(Scores().rankingList.begin(), Scores().rankingList.end(), Row(25, "Rex", 1)),
            Scores().rankingList.end())
      << "the player's row does not drift";
  EXPECT_EQ(Scores().LoadAllScoreData(), before) << "reloading shows the undrifted scores";
  Scores().rng = nullptr;
}

TEST_F(TrophyTable, ADamagedTableIsKeptAsideAndRegeneratedWithThePlayersRow) {
  // The text breaks off inside the first row, so it cannot be parsed as JSON.
  const std::string damaged = R"({"target":[{"Score":12,"PlayerName":"Rex")";
  seedTexts.emplace_back(ScoreManager::SaveFileName, damaged);
  SeedRecord(Row(130, "Rex", 4));
  LaunchToGame();
  EXPECT_EQ(Stored(std::string(ScoreManager::SaveFileName) + ".broken"), damaged);
  const std::vector<Row> rows = StoredTable();
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Row(130, "Rex", 4)), 1)
      << "the trophies can still change after the table was lost";
  // Works only if the regenerated table holds a row equal to the record: 130 + 25 = 155.
  Scores().AddScore(25);
  EXPECT_EQ(Scores().playerData.Score, 155);
}

// An empty list is valid JSON, so unlike a damaged text it is not replaced by generated opponents.
// Place 0 means no place, and neither the drift nor a result may fail on the empty list or write
// to it.
TEST_F(TrophyTable, AStoredEmptyTableStaysEmptyAndPlacesNobody) {
  seedTexts.emplace_back(ScoreManager::SaveFileName, R"({"target":[]})");
  LaunchToGame();
  EXPECT_TRUE(Scores().rankingList.empty());
  EXPECT_EQ(Scores().CalculateRanking(), 0);
  Scores().RandomChangeRankingList();
  Scores().AddScore(25);
  EXPECT_EQ(Stored(ScoreManager::SaveFileName), R"({"target":[]})");
}

TEST_F(TrophyTable, TheCountryTextComesFromTheStoredRecordOnly) {
  LaunchToGame();
  EXPECT_FALSE(Scores().GetPlayerData().has_value());
  Scores().SetPlayerData("Rex", 9, 0);
  // Makes memory and storage disagree, so the expected 9 can only come from the stored record.
  Scores().playerData.PlayerCountryIndex = 2;  // not stored
  EXPECT_EQ(Scores().GetPlayerData(), std::optional<std::string>("9"));
}

// ---------------------------------------------------------------- the place

struct PlaceCase {
  const char* name;
  std::vector<int> opponents;  // scores of the other rows
  int player;                  // the player's trophies (the player's row is in the table)
  int expected;
};

class PlayerPlace : public ArenaRecordFixture, public ::testing::WithParamInterface<PlaceCase> {};

// The player's row is seeded last, so its place depends on the sorting and, among equal scores, on
// keeping the stored order. The list must also be sorted once the place has been worked out.
TEST_P(PlayerPlace, IsCountedInTheTopTenAndEstimatedBelow) {
  const PlaceCase& c = GetParam();
  std::vector<Row> rows;
  for (size_t i = 0; i < c.opponents.size(); ++i) rows.emplace_back(c.opponents[i], "Opp" + std::to_string(i), 0);
  rows.emplace_back(c.player, "Rex", 5);
  SeedTable(rows);
  SeedRecord(Row(c.player, "Rex", 5));
  LaunchToGame();
  EXPECT_EQ(Scores().CalculateRanking(), c.expected);
  EXPECT_TRUE(SortedByScore(Scores().rankingList));
}

// The parentheses matter: braces would make a vector of the two numbers instead of n copies.
std::vector<int> Repeat(int n, int score) { return std::vector<int>(static_cast<size_t>(n), score); }
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Far below the top ten, the place comes from the gap to the tenth row: 1234 - 0 gives 1492. A tie
// with the fourth row puts the player behind it, at 5. A player last in a table of ten rows or
// fewer gets 0, and so does one level with the tenth row but below it. In the extreme case the gap
// is 4294967292, more than an int holds, and the place stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Tables, PlayerPlace,
    ::testing::Values(
        PlaceCase{"TenthRowFarAbove", Concat(Repeat(9, 5000), Concat({1234}, Repeat(10, 1100))), 0, 1492},
        PlaceCase{"FourthRowTied", Concat({5000, 4000, 3000, 2000}, Repeat(16, 1000)), 2000, 5},
        PlaceCase{"TiedBelowTheTopTen", Concat(Repeat(9, 5000), Repeat(11, 1500)), 1500, 0},
        PlaceCase{"Leader", Repeat(20, 1000), 6000, 1},
        PlaceCase{"NoOpponents", {}, 25, 0},
        PlaceCase{"LastOfTwoRows", {900}, 25, 0},
        PlaceCase{"NineRowsAround", {900, 800, 700, 600, 10, 9, 8, 7}, 25, 5},
        PlaceCase{"ExtremeScores", Concat({INT_MAX, INT_MAX - 1}, Repeat(18, INT_MAX - 2)), INT_MIN + 1,
                  INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
  const char* name;
  int gap;
  int place;
};

// Needs no fixture, because the function under test is static and works from the gap alone.
class PlaceBelowTop : public ::testing::TestWithParam<GapCase> {};

TEST_P(PlaceBelowTop, FollowsTheWorkedValues) {
  EXPECT_EQ(ScoreManager::PlaceBelowTopRows(GetParam().gap), GetParam().place);
}

// Up to a gap of 250 the listed places are 10 plus one for every five trophies begun: 1 gives 11,
// 99 gives 10 + 20 = 30 and 250 gives 10 + 50 = 60. Beyond that they climb faster, with 130 at a
// gap of 300 and 1010 at 1000. The gap of 1234 is the one used by the first case of the table
// tests.
INSTANTIATE_TEST_SUITE_P(Gaps, PlaceBelowTop,
                         ::testing::Values(GapCase{"One", 1, 11}, GapCase{"Fifty", 50, 20}, GapCase{"NinetyNine", 99, 30},
                                           GapCase{"Hundred", 100, 30}, GapCase{"TwoFifty", 250, 60},
                                           GapCase{"ThreeHundred", 300, 130}, GapCase{"Thousand", 1000, 1010},
                                           GapCase{"FiveThousand", 5000, 25010}, GapCase{"Gap1234", 1234, 1492}),
                         [](const auto& info) { return std::string(info.param.name); });
