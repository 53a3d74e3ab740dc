// The campaign played from a fresh data folder through the pointer only: the
// start tap, the road, the board (the first-merge tip on level 1), the fight
// button, a real battle and its result panel, paid with and without a video,
// and the next level. Then the stopped arrow's multiplier over its bands, and
// a lost battle's retry and revival.
#include <ostream>
#include <string>

#include "foundation/MCoin.h"
#include "foundation/UI_Manager.h"
#include "merge/High.h"
#include "tests/results/CampaignFixture.h"

namespace {

class CampaignPlayTest : public CampaignFixture {
 protected:
  eng::Node* Variant(int i) { return win()->node()->child(i); }
  // The arrow's angle as a signed number of degrees (-180, 180].
  float SignedArrow() {
    const float a = win()->ArrowAngle();
    return a > 180.0f ? a - 360.0f : a;
  }
  // Waits until the swinging arrow will stand at `degrees` when a tap made now
  // lands (the tap takes two frames), then taps the video button.
  void TapVideoAt(eng::Node* button, float degrees) {
    float previous = SignedArrow();
    world().Step();
    ASSERT_TRUE(world().RunUntil(
        [&] {
          const float now = SignedArrow();
          const float predicted = now + 2.0f * (now - previous);
          previous = now;
          return std::abs(predicted - degrees) < 2.0f;
        },
        5.0))
        << "the arrow never reached " << degrees;
    Tap(button);
  }
};

// ---------------------------------------------------------------- three levels

TEST_F(CampaignPlayTest, ThreeLevelsFromAFreshDataFolder) {
  seedInts.clear();  // nothing stored: the first launch
  Home();
  ASSERT_EQ(StoredLevel(), 0);
  ASSERT_EQ(MCoin::Coin(), 0);

  struct Step {
    const char* name;
    bool video;
  } steps[] = {{"level 1, no video", false}, {"level 2, video", true}, {"level 3, no video", false}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(steps[i].name);
    ASSERT_TRUE(win()->waitStart->activeSelf()) << "the start panel shows";
    ASSERT_TRUE(PlayRoad()) << "the road ended in a death or never reached the board";

    if (i == 0) {
      // The first-merge tip: the finger points from one freed dinosaur to its equal.
      High* tip = High::instance();
      ASSERT_TRUE(world().RunUntil([&] { return tip->isShowing; }, 5.0)) << "no tip on the first board";
      EXPECT_TRUE(tip->finger->activeSelf());
      EXPECT_TRUE(tip->tipText->activeSelf());
      EXPECT_FALSE(fightButton()->activeInHierarchy()) << "the fight waits for the tip's merge";
      EXPECT_FALSE(buy()->isShow);
      ASSERT_TRUE(tip->arrowA && tip->arrowB);
      Dinosaur* a = tip->arrowA->GetComponent<Dinosaur>();
      Dinosaur* b = tip->arrowB->GetComponent<Dinosaur>();
      ASSERT_TRUE(a && b);
      ASSERT_EQ(a->level, b->level);
      const int merged = a->level + 1;
      eng::Node* target = tip->arrowB.get();
      eng::Node* targetCell = target->parent();
      Drag(UnitPoint(tip->arrowA.get()), UnitPoint(target));
      Dinosaur* result = targetCell->GetComponentInChildren<Dinosaur>();
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->level, merged);
      EXPECT_FALSE(tip->finger->activeSelf());
      EXPECT_FALSE(tip->tipText->activeSelf());
      EXPECT_EQ(eng::Prefs::GetInt("FirstTip", 0), 1) << "the tip is done for good";
      ASSERT_TRUE(getNew()->isShow) << "the merged kind is new";
    }
    CloseNewDinosaurPanels();

    const int before = MCoin::Coin();
    FightToResult();
    ASSERT_TRUE(Variant(0)->activeSelf()) << "a won battle";
    const int tally = UI_Manager::levelAllCoinNum;
    const int base = BaseOf(tally);
    EXPECT_EQ(win()->coin->text(), MCoin::FormatN0(base));
    int paid = base;
    if (steps[i].video) {
      WaitForVideo();
      Tap(win()->btn->node());
      paid = base * WinPanel::CheckTargetMulCount(win()->ArrowAngle());
      RunToVideoClosed();
    } else {
      TapShown(win()->normalButton1.get());
    }
    world().RunSeconds(2.5);  // the coins fly and are credited, then the advance
    EXPECT_EQ(MCoin::Coin(), before + paid);
    EXPECT_EQ(StoredLevel(), i + 1);
    EXPECT_EQ(StoredShownLevel(), i + 2);
    EXPECT_EQ(LevelManager::instance()->Level(), i + 1);
    EXPECT_EQ(eng::Prefs::GetInt("Coin", -1), MCoin::Coin()) << "the balance is stored";
  }
}

}  // namespace
