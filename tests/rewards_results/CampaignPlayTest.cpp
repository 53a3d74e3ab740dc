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
#include "tests/rewards_results/CampaignFixture.h"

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
    ASSERT_NO_FATAL_FAILURE(CloseNewDinosaurPanels());

    const int before = MCoin::Coin();
    ASSERT_NO_FATAL_FAILURE(FightToResult());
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


// ---------------------------------------------------------------- the stopped arrow pays its band

struct ArrowCase {
  const char* name;
  float aim;        // degrees the arrow stands at when the video button is tapped
  float low, high;  // the band around it
  int multiplier;
  friend void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }
};

class ArrowBandTest : public CampaignPlayTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowBandTest, TheVideoPaysTheBandTheArrowStopsIn) {
  const ArrowCase& c = GetParam();
  SeedRoster("1,", "2.");
  Home();
  ASSERT_TRUE(PlayRoad());
  ASSERT_NO_FATAL_FAILURE(CloseNewDinosaurPanels());
  ASSERT_NO_FATAL_FAILURE(FightToResult());
  ASSERT_TRUE(Variant(0)->activeSelf());
  WaitForVideo();
  const int before = MCoin::Coin();
  const int base = BaseOf(UI_Manager::levelAllCoinNum);
  TapVideoAt(win()->btn->node(), c.aim);
  const float stopped = SignedArrow();
  ASSERT_GE(stopped, c.low) << "the arrow stopped outside the band aimed at";
  ASSERT_LE(stopped, c.high);
  world().RunSeconds(0.5);
  EXPECT_NEAR(SignedArrow(), stopped, 1e-3f) << "the arrow stays where the tap stopped it";
  RunToVideoClosed();
  world().RunSeconds(2.5);
  EXPECT_EQ(MCoin::Coin(), before + base * c.multiplier);
  EXPECT_EQ(StoredLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, ArrowBandTest,
                         ::testing::Values(ArrowCase{"Times2AtTheTop", 130.0f, 120.0f, 140.0f, 2},
                                           ArrowCase{"Times3", 107.0f, 95.5f, 119.5f, 3},
                                           ArrowCase{"Times4", 81.0f, 68.5f, 95.0f, 4},
                                           ArrowCase{"Times5", 52.0f, 37.5f, 68.0f, 5},
                                           ArrowCase{"Times2AtTheBottom", -25.0f, -35.0f, -15.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a lost battle

class LostBattleTest : public CampaignPlayTest {
 protected:
  // Level 3 from a store with no roster: the road frees a few dinosaurs, and
  // all but one go into the trash can, so the one left loses to the level's two.
  void LoseOnLevelThree() {
    seedInts = {{"FirstTip", 1}, {"Level ", 2}, {"LevelTextString", 3}};
    Home();
    ASSERT_TRUE(PlayRoad());
    ASSERT_NO_FATAL_FAILURE(CloseNewDinosaurPanels());
    ASSERT_TRUE(world().RunUntil([&] { return TrashCan::Instance()->node()->activeInHierarchy(); }, 5.0));
    world().RunSeconds(1.0);  // the can has faded in
    const eng::Vec2 can = UiPoint(TrashCan::Instance()->node());
    while (hub()->allSelfDinosaur.size() > 1) {
      const size_t n = hub()->allSelfDinosaur.size();
      Drag(UnitPoint(hub()->allSelfDinosaur.back()->node()), can);
      ASSERT_EQ(hub()->allSelfDinosaur.size(), n - 1) << "the dragged unit went into the can";
    }
    ASSERT_EQ(hub()->allSelfDinosaur.front()->level, 0) << "a level-0 unit alone";
    before = MCoin::Coin();
    ASSERT_NO_FATAL_FAILURE(FightToResult());
    ASSERT_TRUE(Variant(2)->activeSelf()) << "the loss with the revival offer";
    ASSERT_FALSE(Variant(0)->activeSelf());
    base = BaseOf(UI_Manager::levelAllCoinNum);
    EXPECT_EQ(win()->coin3->text(), MCoin::FormatN0(base));
  }
  int before = 0;  // the balance when the fight started
  int base = 0;    // the loss panel's base amount
};

TEST_F(LostBattleTest, RetryPaysTheBaseAndPlaysTheSameLevelAgain) {
  ASSERT_NO_FATAL_FAILURE(LoseOnLevelThree());
  TapShown(win()->normalButton3.get());
  world().RunSeconds(1.5);
  EXPECT_EQ(MCoin::Coin(), before + base);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(StoredShownLevel(), 3);
  EXPECT_FALSE(Variant(2)->activeSelf());
  ASSERT_TRUE(win()->waitStart->activeSelf()) << "back on the start panel";
  world().RunSeconds(0.6);
  ASSERT_TRUE(PlayRoad()) << "the level plays again from its start tap";
  EXPECT_EQ(LevelManager::instance()->Level(), 2);
}

TEST_F(LostBattleTest, RevivalBringsTheArmyBackWithAGiftAndTheFightGoesOn) {
  ASSERT_NO_FATAL_FAILURE(LoseOnLevelThree());
  WaitForVideo();
  Dinosaur* survivor = hub()->allSelfDinosaur.front().get();
  ASSERT_TRUE(survivor->isDied);
  Tap(win()->btn3->node());
  const int m = WinPanel::CheckTargetMulCount(win()->ArrowAngle());
  RunToVideoClosed();
  ASSERT_TRUE(world().RunUntil([&] { return fightButton()->activeInHierarchy(); }, 5.0)) << "the board reopens";
  world().RunSeconds(1.0);  // the paid coins fly to the counter
  EXPECT_EQ(MCoin::Coin(), before + base * m);
  EXPECT_FALSE(survivor->isDied);
  EXPECT_EQ(survivor->_currentHp, survivor->MaxHp);
  ASSERT_EQ(hub()->allSelfDinosaur.size(), 2u) << "a free ground dinosaur joins";
  EXPECT_FALSE(hub()->allSelfDinosaur.back()->isFireDragon);
  EXPECT_TRUE(hub()->startSelect);
  EXPECT_EQ(GameSettings::GameProcess(), GameSettings::Merge);
  EXPECT_EQ(StoredLevel(), 2) << "the same level goes on";
  for (auto& h : hub()->allEnemies) EXPECT_FALSE(h->isDied) << "the enemies stand again too";
  // The fight goes on from the fight button.
  ASSERT_NO_FATAL_FAILURE(CloseNewDinosaurPanels());
  ASSERT_NO_FATAL_FAILURE(FightToResult());
  EXPECT_TRUE(Variant(0)->activeSelf() || Variant(2)->activeSelf()) << "the battle ends in a result";
}

}  // namespace
