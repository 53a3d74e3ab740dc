// What the store holds after the board changes: every change is stored at
// once (a quit in the merge phase keeps it), a level list that changed leaves
// no counts row behind, and the counts read are the ones of the list stored.
#include <string>

#include "tests/merge/BoardFixture.h"

namespace {

class BoardStoreTest : public BoardFixture {
 protected:
  // Quits, launches again on the same save and rebuilds the board as a run's start does.
  // A kill (no quit, no pause): the relaunch finds only what was flushed.
  void RelaunchAndRebuild() {
    beforeBoot = nullptr;  // the seed was for the first launch only
    RelaunchAfterCrash();
    ASSERT_TRUE(RunToGame());
    PoseCameraOverBoard();
    hub()->CreateDinosaur();
    world().RunSeconds(0.7);
  }
  // The units' levels on the first `n` cells ("-" for a free cell).
  std::string Levels(int n = 6) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      Dinosaur* d = unitOn(i);
      out += (i ? " " : "") + (d ? std::to_string(d->level) : std::string("-"));
    }
    return out;
  }
};

struct ChangeCase {
  const char* name;
  int from;
  int to;  // a cell, or -1 for the trash can
  const char* after;  // the rebuilt board
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class BoardChange : public BoardStoreTest, public ::testing::WithParamInterface<ChangeCase> {};

}  // namespace

TEST_P(BoardChange, IsStoredAtOnce) {
  const ChangeCase& c = GetParam();
  SeedRoster("0,2,", "2.1.");
  OpenBoard();
  ASSERT_EQ(Levels(), "0 0 2 - - -");
  Drag(CellPoint(c.from), c.to < 0 ? UiPoint(TrashCan::Instance()->node()) : CellPoint(c.to));
  RelaunchAndRebuild();
  EXPECT_EQ(Levels(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Drops, BoardChange,
                         ::testing::Values(ChangeCase{"Merge", 0, 1, "1 2 - - - -"},
                                           ChangeCase{"Trash", 2, -1, "0 0 - - - -"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardStoreTest, AChangedLevelListLeavesNoCountsRowBehind) {
  SeedRoster("0,", "2.", "0,", "1.");  // the flying kind shares the list text '0,'
  seedTexts.push_back({"3,", "1."});  // a row of another list, not ours to remove
  seedInts.push_back({"MergeMaxLevel1", 1});  // no new-dinosaur panel over the board
  OpenBoard();
  // Merge the two ground units: the ground list becomes '1,'; the flying kind still uses '0,'.
  Drag(CellPoint(1), CellPoint(2));
  ASSERT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "1,");
  EXPECT_TRUE(eng::Prefs::HasKey("0,")) << "still the flying kind's";
  // Trash the flying unit: its list becomes empty, and nothing uses '0,' any more.
  Drag(CellPoint(0), UiPoint(TrashCan::Instance()->node()));
  ASSERT_EQ(eng::Prefs::GetString("flyDinosaursDictKey", "<none>"), "");
  EXPECT_FALSE(eng::Prefs::HasKey("0,"));
  EXPECT_EQ(eng::Prefs::GetString("1,", ""), "1.");
  EXPECT_TRUE(eng::Prefs::HasKey("3,"));
}

// A store whose counts row was written after the per-kind counts (by a build
// that wrote only the rows): the row wins, even when both have as many pieces.
TEST_F(BoardStoreTest, ANewerCountsRowWinsOverOlderPerKindCounts) {
  seedTexts = {{"dinosaursDictKey", "1,"}, {"1,", "2."}, {DinosaurCtr::kGroundCountsKey, "5."},
               {"flyDinosaursDictKey", "3,"}, {"3,", "1."}, {DinosaurCtr::kFlyCountsKey, "4."}};
  OpenBoard();
  EXPECT_EQ(Levels(), "3 1 1 - - -");
}
