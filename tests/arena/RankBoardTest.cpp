// The ranking board through its open and back buttons: the player's row and
// place after a win and a loss among 0, 9 and 10 other rows, the counting,
// the drift of one showing, and stored rows the board must not trust.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "tests/arena/ArenaRecordFixture.h"

namespace {

using Row = ScoreManager::PlayerScore;
// Falling scores placed around the player's 100 trophies: three are above it and 90 is next below.
// SeedVisit indexes this list without a bounds check, so it can take at most ten opponents.
const std::vector<int> kOpponentScores = {200, 150, 110, 90, 60, 40, 30, 20, 10, 5};

}  // namespace

class RankBoard : public ArenaRecordFixture {
 protected:
  // A visit already made: the player's record with `trophies` and its row among `opponents` others.
  void SeedVisit(int trophies, size_t opponents, int country = 2) {
    std::vector<Row> rows;
    for (size_t i = 0; i < opponents; ++i)
      rows.emplace_back(kOpponentScores[i], "Opp" + std::to_string(i), static_cast<int>(i));
    // Appended last whatever its score, so with ten opponents the stored table is not in falling
    // order.
    rows.emplace_back(trophies, "Rex", country);
    SeedTable(rows);
    // The record must equal the row in all three fields, because AddScore changes nothing for a
    // record without its own row.
    SeedRecord(Row(trophies, "Rex", country));
    // Marks the name form as done; otherwise it would open on entry and keep the board closed.
    seedInts.emplace_back(NameAndCountry::FirstArenaKey, 1);
  }
  ScoreRank& Board() { return *ScoreRank::Instance(); }
  std::string TextOf(const eng::Handle<eng::Text>& t) { return t->text(); }
  eng::Node* RowObject(int i) { return Board().rankContainer->child(i); }
  std::string RowText(int i, const char* part) { return RowObject(i)->Find(part)->GetComponent<eng::Text>()->text(); }
  int ShownRows() {
    int n = 0;
    for (int i = 0; i < Board().rankContainer->childCount(); ++i) n += RowObject(i)->activeSelf();
    return n;
  }
  // Returns the zero-based child index, or -1 when no visible row carries the name. Hidden rows
  // are skipped so that text left in them cannot match.
  int RowOfPlayer() {
    for (int i = 0; i < Board().rankContainer->childCount(); ++i)
      if (RowObject(i)->activeSelf() && RowText(i, "name") == "Rex") return i;
    return -1;
  }
  // Looks through all user_set calls, not just the latest, for the place written as a bare number.
  bool ArenaRankSent(int place) {
    for (const auto& l : EventCalls("user_set"))
      if (l.dump().find("\"arena_rank\":" + std::to_string(place)) != std::string::npos) return true;
    return false;
  }
  void OpenBoard() { Tap(Find("RankOpenButton")); }
};

struct ResultCase {
  const char* name;
  size_t opponents;
  int change;         // trophies the result brings
  int placeAfter;     // the place shown once the count ends
  // Zero-based, so place 3 is row 2. A player alone has place 0 but still stands in row 0.
  int rowAfter;       // the row object showing the player
};

class BoardAfterAResult : public RankBoard, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(BoardAfterAResult, MovesThePlayersRowAndCountsToTheNewValues) {
  const ResultCase& c = GetParam();
  SeedVisit(100, c.opponents);
  LaunchToGame();
  ScoreManager::Instance()->randomScoreArray = {0, 0, 0};  // no drift: the order is the stored one
  EnterArena();
  // Read before the result is added, since the board must first show this old place.
  const int placeBefore = Board().currentRankingNum;
  // The result comes before the opening, which gives the board an old and a new value to count
  // between.
  Scores().AddScore(c.change);
  OpenBoard();
  Wait(0.3);
  EXPECT_EQ(TextOf(Board().rankingScore), "100") << "the board opens on the old values";
  EXPECT_EQ(TextOf(Board().rankingText), std::to_string(placeBefore));
  EXPECT_FALSE(Board().backButton->node()->activeSelf());
  EXPECT_FALSE(Arena::Instance()->backButton->node()->activeSelf());
  Wait(1.5);  // mid count
  const int mid = std::stoi(TextOf(Board().rankingScore));
  // About 1.8 s after the opening the number must have left 100 and not yet reached the new total.
  EXPECT_TRUE(mid != 100 && mid != 100 + c.change) << mid;
  Wait(2.0);
  EXPECT_EQ(TextOf(Board().rankingScore), std::to_string(100 + c.change));
  EXPECT_EQ(TextOf(Board().trophyCountText), std::to_string(100 + c.change));
  EXPECT_EQ(TextOf(Board().rankingText), std::to_string(c.placeAfter));
  EXPECT_TRUE(ArenaRankSent(c.placeAfter));
  // Ten opponents and the player make eleven entries, but the board shows ten at most.
  EXPECT_EQ(ShownRows(), static_cast<int>(std::min<size_t>(c.opponents + 1, 10)));
  EXPECT_EQ(RowOfPlayer(), c.rowAfter);
  EXPECT_EQ(RowText(c.rowAfter, "score"), std::to_string(100 + c.change));
  EXPECT_TRUE(Board().backButton->node()->activeSelf());
  Wait(0.5);
  auto* panel = Board().playerRankingTran.get();
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, Board().playerRankingPos.y) << "the panel settles back";
  EXPECT_EQ(panel->node()->localScale(), Board().playerRankingScale);

  Tap(Board().backButton->node());
  Wait(1.1);
  EXPECT_FALSE(Board().isOpen);
  EXPECT_TRUE(Arena::Instance()->backButton->node()->activeSelf());
  EXPECT_TRUE(Find("RankOpenButton")->activeSelf());
}

// A win gives 125, which passes 110 and leaves 200 and 150 above: place 3. A loss gives 95, still
// above 90, so the place stays 4. With ten others the lowest score, 5, drops off the board.
INSTANTIATE_TEST_SUITE_P(Tables, BoardAfterAResult,
                         ::testing::Values(ResultCase{"AloneWin", 0, 25, 0, 0}, ResultCase{"AloneLoss", 0, -5, 0, 0},
                                           ResultCase{"NineOthersWin", 9, 25, 3, 2},
                                           ResultCase{"NineOthersLoss", 9, -5, 4, 3},
                                           ResultCase{"TenOthersWin", 10, 25, 3, 2},
                                           ResultCase{"TenOthersLoss", 10, -5, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// No result has come in since the entry, so the old and new values are equal and the back button
// need not wait for a count.
TEST_F(RankBoard, ASecondOpeningCountsNothingAndShowsItsBackButtonAfterASecond) {
  SeedVisit(100, 10);
  LaunchToGame();
  EnterArena();
  OpenBoard();
  Wait(0.9);
  EXPECT_FALSE(Board().backButton->node()->activeSelf());
  Wait(0.3);
  EXPECT_TRUE(Board().backButton->node()->activeSelf());
  EXPECT_EQ(TextOf(Board().rankingScore), "100");
  EXPECT_TRUE(ArenaRankSent(Board().currentRankingNum));
  EXPECT_EQ(Events("rank").size(), 1u);
}

TEST_F(RankBoard, TheOpponentsDriftForEachShowingButTheStoredTableStays) {
  SeedVisit(100, 10);
  LaunchToGame();
  eng::Rng rng(11);
  Scores().rng = &rng;
  const std::string stored = Stored(ScoreManager::SaveFileName);
  EnterArena();
  std::vector<std::vector<std::string>> shown;
  for (int opening = 0; opening < 2; ++opening) {
    OpenBoard();
    Wait(1.2);
    std::vector<std::string> scores;
    // Name and score are joined, so a changed order and a changed score both make the showings
    // differ.
    for (int i = 0; i < 10; ++i) scores.push_back(RowText(i, "name") + "=" + RowText(i, "score"));
    shown.push_back(scores);
    Tap(Board().backButton->node());
    Wait(1.1);
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(Stored(ScoreManager::SaveFileName), stored);
  // The generator is a local of this test, so the manager must not keep its address beyond it.
  Scores().rng = nullptr;
}

TEST_F(RankBoard, DoesNotOpenOverTheNameForm) {
  LaunchToGame();
  EnterArena();
  ASSERT_TRUE(NameAndCountry::Instance()->isOpen);
  // Called directly and not through the button, so the refusal has to come from the board itself.
  Board().Open(1.0f);
  EXPECT_FALSE(Board().isOpen);
}

TEST_F(RankBoard, AStoredFlagOutsideTheListShowsTheFirstFlag) {
  std::vector<Row> rows = {{500, "Far", 99}, {400, "Below", -4}, {100, "Rex", 2}};
  SeedTable(rows);
  // The record's flag differs from the row's on purpose: the row must show flag 2 from the table,
  // while the panel falls back to the first flag because of the record's 77.
  SeedRecord(Row(100, "Rex", 77));
  seedInts.emplace_back(NameAndCountry::FirstArenaKey, 1);
  LaunchToGame();
  EnterArena();
  OpenBoard();
  Wait(1.2);
  const auto flagOf = [&](int i) { return RowObject(i)->Find("country")->GetComponent<eng::Image>()->sprite(); };
  EXPECT_EQ(flagOf(0), "Flag0");
  EXPECT_EQ(flagOf(1), "Flag0");
  EXPECT_EQ(flagOf(2), "Flag2");
  EXPECT_EQ(Board().playerCountryImage->sprite(), "Flag0");
  EXPECT_EQ(ShownRows(), 3) << "a short table leaves the other rows empty";
}

// The board's buy panel stays under the ranking board: its stash button sat on the
// board's back button, and the board opened over the arena's merge board could not close.
TEST_F(RankBoard, TheBackButtonIsNotCoveredByTheBuyPanel) {
  SeedVisit(100, 10);
  LaunchToGame();
  EnterArena();
  BuyDinosaur* buy = DinosaurCtr::instance()->buyDinosaur.get();
  ASSERT_NE(buy, nullptr);
  buy->AddReward(0, false);  // something waits in the stash: its button shows
  buy->Hide(0.0f);
  Wait(0.1);
  buy->Show(0.0f);
  ASSERT_TRUE(world().RunUntil([&] { return buy->isShow; }, 3.0));
  OpenBoard();
  ASSERT_TRUE(world().RunUntil([&] { return Board().backButton->node()->activeInHierarchy(); }, 3.0));
  Tap(Board().backButton->node());
  Wait(1.1);
  EXPECT_FALSE(Board().isOpen) << "the back button took the tap";
}
