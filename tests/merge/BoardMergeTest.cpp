// What a merge does besides the new unit: the sound, the pulse, the reports,
// the stored milestones (once each), the new-dinosaur panel half a second
// later (not for a unit already gone), and the roster's counters.
#include <algorithm>
#include <string>

#include "engine/Audio.h"
#include "engine/Vibration.h"
#include "merge/BuyDinosaur.h"
#include "merge/GetNew.h"
#include "rewards/MonsterMap.h"
#include "tests/merge/BoardFixture.h"

namespace {

class BoardMergeTest : public BoardFixture {
 protected:
  GetNew* panel = nullptr;
  MonsterMap* book = nullptr;

  // Ground level 2 on cells 0..3 and one ground level 0 on cell 4.
  void OpenFourPairs() {
    SeedRoster("2,0,", "4.1.");
    OpenBoard();
    panel = world().CreateNode("GetNew")->AddComponent<GetNew>();
    book = world().CreateNode("MonsterMap")->AddComponent<MonsterMap>();
    world().Step();
  }
  int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
};

TEST_F(BoardMergeTest, FirstMergeIntoALevelReportsAndOpensThePanelLater) {
  OpenFourPairs();
  const int sounds = world().GetService<eng::Audio>().PlayCount("Merge");
  const size_t pulses = world().GetService<eng::Vibration>().calls().size();
  world().input().FeedPointerDown(CellPoint(0));
  world().Step();
  world().input().FeedPointerMove(CellPoint(1));
  world().Step();
  world().input().FeedPointerUp(CellPoint(1));
  world().Step();

  Dinosaur* made = unitOn(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->level, 3);
  EXPECT_FALSE(made->isFireDragon);
  EXPECT_FALSE(cell(0)->isUsed);
  EXPECT_EQ(world().GetService<eng::Audio>().PlayCount("Merge"), sounds + 1);
  EXPECT_EQ(world().GetService<eng::Vibration>().calls().size(), pulses + 1);
  EXPECT_EQ(eng::Prefs::GetInt("MergeMaxLevel3", 0), 1);
  EXPECT_EQ(eng::Prefs::GetInt("firstMerge", 0), 1);
  EXPECT_EQ(hub()->mergeNum, 1);
  EXPECT_EQ(hub()->mergeCount, 1);
  EXPECT_EQ(hub()->dinosaursDict.Count(2), 2);
  EXPECT_EQ(hub()->dinosaursDict.Count(3), 1);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 4u);

  // The panel waits half a second.
  EXPECT_FALSE(panel->ShowingDinosaur);
  world().RunSeconds(0.55);
  EXPECT_EQ(panel->ShowingDinosaur.get(), made);
  EXPECT_EQ(hub()->DinosaurHighestLevel(), 3);
  ASSERT_EQ(book->reported.size(), 1u);

  auto remix = Events("monster_remix");
  ASSERT_EQ(remix.size(), 1u);
  const auto& p = remix[0]["properties"];
  EXPECT_EQ(p["monster_id"], "Melee2");
  EXPECT_EQ(p["monster_id_after"], "Melee3");
  EXPECT_EQ(p["remix_num"], 1);
  EXPECT_EQ(p["is_first"], true);
  const auto design = DesignEvents();
  EXPECT_EQ(Count(design, "MergeTo_False_4"), 1);
  EXPECT_EQ(Count(design, "FirstMergeTo4"), 1);
}

TEST_F(BoardMergeTest, MilestonesAreStoredAndReportedOnce) {
  OpenFourPairs();
  Drag(CellPoint(0), CellPoint(1));
  Drag(CellPoint(2), CellPoint(3));
  ASSERT_NE(unitOn(3), nullptr);
  EXPECT_EQ(unitOn(3)->level, 3);
  const auto design = DesignEvents();
  EXPECT_EQ(Count(design, "MergeTo_False_4"), 2);
  EXPECT_EQ(Count(design, "FirstMergeTo4"), 1) << "the second merge into level 3 opens no panel";
  EXPECT_EQ(Count(design, "FirstMergeClose"), 1) << "only the first merge ever closes the tip";
  auto remix = Events("monster_remix");
  ASSERT_EQ(remix.size(), 2u);
  EXPECT_EQ(remix[1]["properties"]["is_first"], false);
  EXPECT_EQ(remix[1]["properties"]["remix_num"], 2);
  // Two level-3 units now make a level 4, a milestone of its own.
  Drag(CellPoint(1), CellPoint(3));
  EXPECT_EQ(unitOn(3)->level, 4);
  EXPECT_EQ(eng::Prefs::GetInt("MergeMaxLevel4", 0), 1);
  EXPECT_EQ(hub()->DinosaurHighestLevel(), 4);
}

TEST_F(BoardMergeTest, UnitTrashedBeforeThePanelOpensOpensNoPanel) {
  OpenFourPairs();
  // Merge, then at once drag the new unit onto the trash can.
  world().input().FeedPointerDown(CellPoint(0));
  world().Step();
  world().input().FeedPointerUp(CellPoint(1));
  world().Step();
  ASSERT_EQ(unitOn(1)->level, 3);
  const eng::Vec2 can = UiPoint(TrashCan::Instance()->node());
  world().input().FeedPointerDown(CellPoint(1));
  world().Step();
  world().input().FeedPointerMove(can);
  world().Step();
  world().input().FeedPointerUp(can);
  world().Step();
  EXPECT_EQ(unitOn(1), nullptr);
  world().RunSeconds(0.6);
  EXPECT_FALSE(panel->ShowingDinosaur);
  EXPECT_FALSE(panel->isShow);
  // The next save no longer holds it.
  hub()->RefreshDinosaursDict();
  hub()->SaveData();
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "2,0,");
  EXPECT_EQ(eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, ""), "2.1.");
}

TEST_F(BoardMergeTest, NeedListNamesKindAndLevel) {
  SeedRoster("4,", "1.", "0,", "1.");
  OpenBoard();
  EXPECT_EQ(hub()->GetNeedList(hub()->allSelfDinosaur), (std::vector<std::string>{"Range:0", "Melee:4"}));
}

}  // namespace
