// Drags on the arena's own board, through the pointer and the board camera.
#include "ArenaFixture.h"
#include "foundation/ToolsManager.h"

namespace {

class ArenaBoardTest : public ArenaFixture {
 protected:
  BattleGrid* self(int i) { return grid()->pvpSelfGrids.at(static_cast<size_t>(i)).get(); }
  eng::Vec2 CellPoint(BattleGrid* c) {
    const eng::Vec3 s =
        ToolsManager::Instance()->currentCam->WorldToScreenPoint(c->node()->position() + eng::Vec3(0.0f, 0.05f, 0.0f));
    return {s.x, s.y};
  }
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    world().input().FeedPointerDown(from);
    world().Step();
    for (int k = 1; k <= 4; ++k) {
      world().input().FeedPointerMove(from + (to - from) * (static_cast<float>(k) / 4.0f));
      world().Step();
    }
    world().input().FeedPointerUp(to);
    world().Step();
    world().RunSeconds(0.7);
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
