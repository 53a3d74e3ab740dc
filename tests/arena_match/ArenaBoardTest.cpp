// Drags on the arena's own board, through the pointer and the board camera.
#include "arena/ScoreRank.h"
#include "foundation/ToolsManager.h"
#include "merge/GetNew.h"
#include "testkit/Touch.h"
#include "tests/arena_match/ArenaMatchFixture.h"

namespace {

class ArenaBoardTest : public ArenaMatchFixture {
 protected:
  BattleGrid* self(int i) { return grid()->pvpSelfGrids.at(static_cast<size_t>(i)).get(); }
  eng::Vec2 CellPoint(BattleGrid* c) {
    const eng::Vec3 s =
        ToolsManager::Instance()->currentCam->WorldToScreenPoint(c->node()->position() + eng::Vec3(0.0f, 0.05f, 0.0f));
    return {s.x, s.y};
  }
  void Drag(eng::Vec2 from, eng::Vec2 to, double settle = 0.7) {
    testkit::Touch finger(world());
    finger.Drag(from, to, 4, 0);
    finger.Run();
    world().RunSeconds(settle);
  }
  // Every unit object under the arena's own cells, shown or hidden.
  int UnitObjects() {
    int n = 0;
    for (auto& h : grid()->pvpSelfGrids)
      if (BattleGrid* c = h.get()) n += static_cast<int>(c->node()->GetComponentsInChildren<Dinosaur>(true).size());
    return n;
  }
};

}  // namespace

TEST_F(ArenaBoardTest, AMergeLeavesOnlyTheNewUnit) {
  SeedRoster("0,", "2.");
  Home();
  Enter();
  world().RunSeconds(0.7);
  ASSERT_EQ(UnitObjects(), 2);
  BattleGrid* a = nullptr;
  BattleGrid* b = nullptr;
  for (auto& h : grid()->pvpSelfGrids)
    if (BattleGrid* c = h.get(); c && c->dinosaur) (a ? b : a) = c;
  ASSERT_TRUE(a && b);
  Drag(CellPoint(a), CellPoint(b));
  ASSERT_NE(b->dinosaur.get(), nullptr);
  EXPECT_EQ(b->dinosaur->level, 1) << "merged";
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 1);
  EXPECT_EQ(UnitObjects(), 1) << "the two source units are gone, not hidden";
  // The arena's board holds the whole roster: what it stores is the merged roster.
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "1,");
  EXPECT_EQ(eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, ""), "1.");
}

// A merge to a level never made opens the new-dinosaur panel half a second later; the
// ranking board opened in that half second had the panel open over it, both taking taps.
TEST_F(ArenaBoardTest, TheRankingBoardWaitsForTheNewDinosaurPanel) {
  SeedRoster("0,", "2.");
  Home();
  Enter();
  world().RunSeconds(0.7);
  BattleGrid* a = nullptr;
  BattleGrid* b = nullptr;
  for (auto& h : grid()->pvpSelfGrids)
    if (BattleGrid* c = h.get(); c && c->dinosaur) (a ? b : a) = c;
  ASSERT_TRUE(a && b);
  ScoreRank* rank = ScoreRank::Instance();
  ASSERT_TRUE(rank->openButton->node()->activeInHierarchy());
  Drag(CellPoint(a), CellPoint(b), 0.1);
  if (rank->openButton->node()->activeInHierarchy()) Tap(rank->openButton->node());
  world().RunSeconds(1.0);
  GetNew* panel = hub()->GetNewPanel.get();
  ASSERT_TRUE(panel->isShow) << "a first level-1 unit opens the panel";
  EXPECT_FALSE(rank->isOpen) << "not over the ranking board";
  Tap(panel->normalButton->node());
  world().RunSeconds(1.0);
  EXPECT_TRUE(rank->openButton->node()->activeInHierarchy()) << "the board's button is back once the panel closed";
}
