// The new-dinosaur panel opened by the board's merges: the plain close below
// level 5 and the video offer from level 5, the queue (each unit shown with
// its own numbers, a unit gone before its turn skipped), a double close, and
// the extra copy after a video.
#include <ostream>

#include "foundation/HoleMaskPanel.h"
#include "merge/High.h"
#include "rewards/KindPhoto.h"
#include "tests/rewards_results/ResultsFixture.h"

namespace {

class NewDinosaurPanelTest : public ResultsFixture {
 protected:
  bool Shown(const eng::Handle<eng::Node>& n) { return n->activeSelf(); }
  bool Shown(const eng::Handle<eng::Button>& b) { return b->node()->activeSelf(); }
};

struct LevelCase {
  const char* name;
  int mergedFrom;  // two units of this level make the new one
  bool offer;      // the video offer shows
  friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class NewDinosaurLevelTest : public NewDinosaurPanelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(NewDinosaurLevelTest, VideoOfferFromLevelFive) {
  const LevelCase& c = GetParam();
  SeedRoster(std::to_string(c.mergedFrom) + ",", "2.");
  OpenLevel();
  Drag(CellPoint(0), CellPoint(1));
  GetNew* panel = getNew();
  ASSERT_TRUE(panel->isShow);
  const Dinosaur* made = unitOn(1);
  EXPECT_EQ(panel->ShowingDinosaur.get(), made);
  EXPECT_EQ(panel->textAttack->text(), std::to_string(static_cast<int>(made->Damage)));
  EXPECT_EQ(panel->Dinasaur->photo(), made->photo);
  EXPECT_NE(panel->model.get(), nullptr) << "the turning model stands before the render camera";
  EXPECT_EQ(Shown(panel->oneMoreText), c.offer);
  EXPECT_EQ(Shown(panel->btnAdParent), c.offer);
  EXPECT_EQ(Shown(panel->normalButton), !c.offer);
  EXPECT_FALSE(Shown(panel->btnNoThanks));
  EXPECT_FALSE(buy()->isShow);
  world().RunSeconds(2.0);
  EXPECT_TRUE(Shown(panel->btnNoThanks));
  Tap(panel->btnNoThanks->node());
  world().RunSeconds(0.5);
  EXPECT_FALSE(panel->isShow);
  EXPECT_EQ(panel->model.get(), nullptr);
  EXPECT_TRUE(buy()->isShow);
  EXPECT_TRUE(TrashCan::Instance()->_isShow);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewDinosaurLevelTest,
                         ::testing::Values(LevelCase{"Level4PlainClose", 3, false}, LevelCase{"Level5Offer", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewDinosaurPanelTest, QueuedUnitsShowTheirOwnNumbersAndADoubleCloseSkipsNone) {
  SeedRoster("2,4,", "2.2.");
  OpenLevel();
  QuickMerge(0, 1);  // level 3 on cell 1
  QuickMerge(2, 3);  // level 5 on cell 3
  world().RunSeconds(0.6);
  GetNew* panel = getNew();
  ASSERT_TRUE(panel->isShow);
  ASSERT_EQ(panel->ShowingDinosaur.get(), unitOn(1));
  ASSERT_EQ(panel->waitingList.size(), 1u);
  TapShown(panel->normalButton.get());
  Tap(panel->normalButton->node());  // again, during the fade-out
  world().RunSeconds(0.5);
  ASSERT_TRUE(panel->isShow) << "the queued unit follows";
  EXPECT_EQ(panel->ShowingDinosaur.get(), unitOn(3));
  EXPECT_EQ(panel->textHP->text(), std::to_string(static_cast<int>(unitOn(3)->MaxHp)));
  EXPECT_FALSE(buy()->isShow) << "the controls wait for the last panel";
}

TEST_F(NewDinosaurPanelTest, UnitGoneBeforeItsTurnIsSkipped) {
  SeedRoster("2,4,", "2.2.");
  OpenLevel();
  QuickMerge(0, 1);
  QuickMerge(2, 3);
  world().RunSeconds(0.6);
  // The queued unit leaves the board (a gift merged it away) while the first is shown.
  hub()->DeleteDinosaur(unitOn(3));
  TapShown(getNew()->normalButton.get());
  world().RunSeconds(0.5);
  EXPECT_FALSE(getNew()->isShow);
  EXPECT_TRUE(buy()->isShow);
}

TEST_F(NewDinosaurPanelTest, VideoGivesACopyOfTheShownDinosaur) {
  ASSERT_NO_FATAL_FAILURE(WatchTheNewDinosaursVideo());
  world().RunSeconds(0.45);
  EXPECT_FALSE(getNew()->isShow) << "the panel fades out at once";
  world().RunSeconds(0.2);
  ASSERT_EQ(hub()->allSelfDinosaur.size(), 2u);
  EXPECT_EQ(hub()->allSelfDinosaur.back()->level, 5);
}

TEST_F(NewDinosaurPanelTest, CopyArrivingAfterTheFightStartedGoesToTheStash) {
  ASSERT_NO_FATAL_FAILURE(WatchTheNewDinosaursVideo());
  hub()->startFighting = true;  // the fight began in the half second before the copy
  world().RunSeconds(0.7);
  EXPECT_EQ(hub()->allSelfDinosaur.size(), 1u);
  EXPECT_EQ(buy()->meleeRewardsDict.Count(5), 1);
}

// ---------------------------------------------------------------- the first merge without the tip

TEST_F(NewDinosaurPanelTest, FirstMergeWithoutTheTipClosesItWithoutFlashingTheSpotlight) {
  seedInts = {{"FirstTip", 0}, {"Level ", 1}};
  SeedRoster("0,", "2.");
  OpenLevel();
  ASSERT_FALSE(hub()->CheckTipAllowed()) << "only the first level has the tip";
  auto* ring = HoleMaskPanel::Instance()->node()->GetComponentInChildren<CircleImage>(true);
  const float thickness = ring->thickness;
  Drag(CellPoint(0), CellPoint(1));
  for (int i = 0; i < 30; ++i) {
    world().Step();
    EXPECT_FLOAT_EQ(ring->thickness, thickness);
  }
  const auto design = DesignEvents();
  EXPECT_EQ(std::count(design.begin(), design.end(), "FirstMergeClose"), 1);
  auto guide = Events("new_guide");
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_EQ(guide[0]["properties"]["guide_step"], "FirstMergeClose");
}

TEST_F(NewDinosaurPanelTest, TipOpensTheSpotlightOverThePairAndClosesIt) {
  seedInts = {{"FirstTip", 0}};
  SeedRoster("0,", "2.");
  OpenLevel();
  auto* ring = HoleMaskPanel::Instance()->node()->GetComponentInChildren<CircleImage>(true);
  world().RunSeconds(1.0);
  EXPECT_GT(ring->thickness, 0.0f) << "the spotlight darkens around the pair";
  auto guide = Events("new_guide");
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_EQ(guide[0]["properties"]["guide_step"], "FirstMergeTip");
  Drag(CellPoint(0), CellPoint(1));
  world().RunSeconds(1.0);
  EXPECT_NEAR(ring->thickness, 0.0f, 0.01f);
  EXPECT_EQ(Events("new_guide").size(), 2u) << "the closing sends only its own event";
}

}  // namespace

namespace {

// The panel shows the new dinosaur once: its turning model in the card's view,
// and no flat picture of it beside the model.
TEST_F(NewDinosaurPanelTest, ShowsTheDinosaurOnceAsItsTurningModel) {
  SeedRoster("2,", "2.");
  OpenLevel();
  Drag(CellPoint(0), CellPoint(1));
  GetNew* panel = getNew();
  ASSERT_TRUE(panel->isShow);
  world().RunSeconds(1.0);
  const std::string photo = unitOn(1)->photo;
  std::vector<std::string> shown;
  for (KindPhoto* p : panel->node()->GetComponentsInChildren<KindPhoto>())
    if (p->photo() == photo && p->node()->activeInHierarchy()) shown.push_back(p->node()->name());
  EXPECT_TRUE(shown.empty()) << "a flat copy of the dinosaur shows at " << shown.front();
  EXPECT_NE(panel->model.get(), nullptr);
  EXPECT_EQ(panel->Dinasaur->photo(), photo) << "the panel still knows the dinosaur's photo";
}

}  // namespace
