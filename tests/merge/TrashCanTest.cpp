// The trash can: its fades, the lid while a dragged unit hovers, and a unit
// that only passes over it.
#include "tests/merge/BoardFixture.h"

namespace {

class TrashCanTest : public BoardFixture {
 protected:
  TrashCan* can() { return TrashCan::Instance(); }
  eng::CanvasGroup* group() { return can()->canvasGroup.get(); }
};

TEST_F(TrashCanTest, StartsHiddenAndLetsThePointerThrough) {
  LaunchToGame();
  world().RunSeconds(0.1);
  EXPECT_FALSE(can()->_isShow);
  EXPECT_FLOAT_EQ(group()->alpha, 0.0f);
  EXPECT_FALSE(group()->blocksRaycasts);
}

TEST_F(TrashCanTest, ShowAndHideFade) {
  LaunchToGame();
  world().RunSeconds(0.1);
  can()->Show(0.2f);
  EXPECT_TRUE(group()->blocksRaycasts);
  world().RunSeconds(0.1);
  // Showing again keeps the can shown and stops the running fade-in where it is.
  can()->Show(0.2f);
  const float mid = group()->alpha;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  world().RunSeconds(0.3);
  EXPECT_FLOAT_EQ(group()->alpha, mid);
  can()->Hide(0.2f);
  world().RunSeconds(0.3);
  EXPECT_FLOAT_EQ(group()->alpha, 0.0f);
  EXPECT_FALSE(group()->blocksRaycasts);
  // Hidden and shown again within a frame: the old fade-out neither dims it nor lets the pointer through.
  can()->Show(0.0f);
  can()->Hide(0.0f);
  can()->Show(0.2f);
  world().RunSeconds(0.4);
  EXPECT_FLOAT_EQ(group()->alpha, 1.0f);
  EXPECT_TRUE(group()->blocksRaycasts);
}

TEST_F(TrashCanTest, LidOpensOnlyForADraggedUnit) {
  SeedRoster("1,", "1.");
  OpenBoard();
  const eng::Vec2 over = UiPoint(can()->node());
  // The pointer passes over the can before anything is held.
  testkit::Touch finger = Finger();
  finger.MoveTo(over);
  finger.Run();
  EXPECT_TRUE(can()->closeImg->activeSelf());
  EXPECT_FALSE(can()->selectedDinosaur);

  finger.MoveTo(CellPoint(0));
  finger.Press(CellPoint(0));
  finger.MoveTo(over);
  finger.Run();
  EXPECT_TRUE(can()->openImg->activeSelf());
  EXPECT_EQ(can()->selectedDinosaur.get(), unitOn(0));
  world().RunSeconds(0.3);
  EXPECT_NEAR(can()->node()->localScale().x, TrashCan::kOpenScale, 1e-4f);
  // Away again and released elsewhere: nothing is deleted.
  finger.MoveTo({270.0f, 900.0f});
  finger.Release();
  finger.Run();
  world().RunSeconds(0.3);
  ASSERT_NE(unitOn(0), nullptr);
  EXPECT_TRUE(can()->closeImg->activeSelf());
  EXPECT_FALSE(can()->openImg->activeSelf());
  EXPECT_NEAR(can()->node()->localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(can()->selectedDinosaur);
}

TEST_F(TrashCanTest, ReleasedOverTheCanTheUnitLeavesTheBoardAndTheRoster) {
  SeedRoster("1,", "2.");
  OpenBoard();
  Drag(CellPoint(0), UiPoint(can()->node()));
  EXPECT_EQ(unitOn(0), nullptr);
  EXPECT_FALSE(cell(0)->isUsed);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 1u);
  hub()->RefreshDinosaursDict();
  hub()->SaveData();
  EXPECT_EQ(eng::Prefs::GetString(DinosaurCtr::kGroundCountsKey, ""), "1.");
}

}  // namespace
