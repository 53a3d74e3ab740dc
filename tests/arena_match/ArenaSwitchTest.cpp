// The arena switch on the real game scene: the home button's gating, the
// hint, entering and leaving through the pointer, and a match's start.
#include "tests/arena_match/ArenaMatchFixture.h"

#include "arena/EnergyComsumption.h"
#include "arena/ScoreRank.h"
#include "engine/motion/Tween.h"
#include "foundation/LevelManager.h"
#include "foundation/UI_Manager.h"
#include "runner/LevelUpControl.h"

namespace {

// One row of the gate table. The level and group are stored before the game starts; atWake is
// where the button must stand 0.6 s after launch, and Kept means it has not moved from where the
// scene put it.
struct GateCase {
  const char* name;
  int displayed;
  int abGroup;   // 0: version A
  enum Where { In, Out, Kept } atWake;
  bool backAfterPanel;  // slides in again when a full-screen panel closes
};

class ArenaGate : public ArenaMatchFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ArenaGate, HomeButtonFollowsDisplayedLevelAndGroup) {
  const GateCase c = GetParam();
  SetSeedInt("LevelTextString", c.displayed);
  SetSeedInt("Level ", c.displayed - 1);
  SetSeedInt("AbValuePreKey", c.abGroup);
  beforeBoot = [this](eng::World& w) { WriteSeeds(w); };
  LaunchToGame();
  // Its place in the layout (content/data/ui/game.json); anchored on the right, away is further right.
  constexpr float kPlace = -20.0f;
  const float shown = kPlace + Arena::kShownX, hidden = kPlace + Arena::kHiddenX;
  const float first = ButtonX();
  world().RunSeconds(0.6);
  switch (c.atWake) {
    case GateCase::In: EXPECT_NEAR(ButtonX(), shown, 0.5f); break;
    case GateCase::Out: EXPECT_NEAR(ButtonX(), hidden, 0.5f); break;
    case GateCase::Kept: EXPECT_NEAR(ButtonX(), first, 0.01f) << "keeps the scene's position"; break;
  }
  UI_Manager::OnOpenUI.Raise();
  world().RunSeconds(0.6);
  EXPECT_NEAR(ButtonX(), hidden, 0.5f);
  UI_Manager::OnCloseUI.Raise();
  world().RunSeconds(0.6);
  EXPECT_NEAR(ButtonX(), c.backAfterPanel ? shown : hidden, 0.5f);
}

// Group 1 changes with the level: out at 4, kept at 5 and 6, in at 7. Group 0 stays out at the
// same four levels, so the level alone never opens the gate there.
INSTANTIATE_TEST_SUITE_P(Table, ArenaGate,
                         ::testing::Values(GateCase{"Level4B", 4, 1, GateCase::Out, false},
                                           GateCase{"Level5B", 5, 1, GateCase::Kept, false},
                                           GateCase{"Level6B", 6, 1, GateCase::Kept, false},
                                           GateCase{"Level7B", 7, 1, GateCase::In, true},
                                           GateCase{"Level4A", 4, 0, GateCase::Out, false},
                                           GateCase{"Level5A", 5, 0, GateCase::Out, false},
                                           GateCase{"Level6A", 6, 0, GateCase::Out, false},
                                           GateCase{"Level7A", 7, 0, GateCase::Out, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaMatchFixture, HintAfterEveryAdvanceKeepsOnePulseAndEnteringStopsIt) {
  SetSeedInt("FirstArena", 0);
  Home();
  LevelManager* lm = LevelManager::instance();
  for (int i = 0; i < 3; ++i) {
    lm->AddLevelText();
    lm->NextLevel();
    world().RunSeconds(0.3);
    EXPECT_TRUE(arena()->tipBg->activeSelf()) << "after advance " << i;
  }
  UI_Manager::OnCloseUI.Raise();  // the result panel's close brings the home screen back
  world().RunSeconds(0.6);
  Enter();
  EXPECT_FALSE(arena()->tipBg->activeSelf());
  EXPECT_NEAR(arena()->openButton->node()->localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(eng::tween::KillById(Arena::kTipTweenId), 0) << "the pulse ended when the arena opened";
}

TEST_F(ArenaMatchFixture, RepeatedHintsLeaveASinglePulse) {
  SetSeedInt("FirstArena", 0);
  Home();
  for (int i = 0; i < 4; ++i) arena()->DoTip();
  world().Step();
  EXPECT_EQ(eng::tween::KillById(Arena::kTipTweenId), 1);
}

TEST_F(ArenaMatchFixture, EnterPlacesTheRosterOnTheArenaCellsAndBackRestoresTheCampaign) {
  SeedRoster("0,2,", "3.1.");
  Home();
  Tap(arena()->openButton->node());
  world().Step();
  ASSERT_TRUE(arena()->cutToImage->node()->activeSelf());
  EXPECT_NE(arena()->cutToImage->texture, nullptr) << "the cut-over dissolves from the captured frame";
  world().RunSeconds(0.8);
  ASSERT_TRUE(Arena::isArena);
  // A full-screen capture is megabytes: it goes with the cut-over, not with the scene.
  EXPECT_FALSE(arena()->cutToImage->node()->activeSelf());
  EXPECT_EQ(arena()->cutToImage->texture, nullptr) << "the captured frame outlived its cut-over";
  EXPECT_TRUE(arena()->arenaMap->activeSelf());
  EXPECT_TRUE(ArenaLoading::pkOb->activeInHierarchy());
  EXPECT_TRUE(arena()->startMatchingButton->node()->activeSelf());
  EXPECT_TRUE(arena()->backButton->node()->activeSelf());
  EXPECT_FALSE(LevelManager::instance()->insLevel->activeSelf());
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 4);
  for (auto& h : hub()->allSelfDinosaur)
    EXPECT_NE(std::find(grid()->pvpSelfGrids.begin(), grid()->pvpSelfGrids.end(),
                        eng::Handle<BattleGrid>(h->node()->parent()->GetComponent<BattleGrid>())),
              grid()->pvpSelfGrids.end());
  EXPECT_TRUE(hub()->startSelect);

  Tap(arena()->backButton->node());
  EXPECT_FALSE(Arena::isArena);
  EXPECT_TRUE(hub()->allSelfDinosaur.empty()) << "destroyed units leave the list at once";
  world().RunSeconds(0.8);
  EXPECT_FALSE(arena()->arenaMap->activeSelf());
  EXPECT_FALSE(ArenaLoading::pkOb->activeInHierarchy());
  EXPECT_TRUE(LevelManager::instance()->insLevel->activeSelf());
  EXPECT_FALSE(arena()->cutToImage->node()->activeSelf());
  EXPECT_EQ(arena()->cutToImage->texture, nullptr) << "the captured frame outlived its cut-over";
  EXPECT_FALSE(hub()->startSelect);
  EXPECT_TRUE(LevelUpControl::instance()->canMove) << "the home screen is back";
  EXPECT_EQ(eng::Prefs::GetString("dinosaursDictKey", ""), "0,2,");
  // The campaign board takes the roster again.
  hub()->CreateDinosaur();
  EXPECT_EQ(LiveUnits(hub()->allSelfDinosaur), 4);
  for (auto& h : hub()->allSelfDinosaur) EXPECT_TRUE(grid()->IsBoardCell(h->node()->parent()->GetComponent<BattleGrid>()));
}

TEST_F(ArenaMatchFixture, LeavingDuringTheEnteringDissolveKeepsTheCampaignBoard) {
  SeedRoster("1,", "2.");
  Home();
  Tap(arena()->openButton->node());
  ASSERT_TRUE(Arena::isArena);
  // The overlay takes the pointer while it dissolves: a tap on the back button does nothing.
  Tap(arena()->backButton->node());
  EXPECT_TRUE(Arena::isArena);
  // Leaving by other means before the dissolve ends.
  arena()->Back();
  world().RunSeconds(1.0);
  EXPECT_FALSE(hub()->startSelect) << "no merge controls on the home screen";
  EXPECT_TRUE(hub()->allSelfDinosaur.empty()) << "no units rebuilt once the arena was left";
  EXPECT_FALSE(arena()->startMatchingButton->node()->activeSelf());
}

TEST_F(ArenaMatchFixture, NoEntryWhileAPanelHoldsTheHomeScreen) {
  Home();
  LevelUpControl::instance()->canMove = false;
  Tap(arena()->openButton->node());
  EXPECT_FALSE(Arena::isArena);
}

TEST_F(ArenaMatchFixture, StartButtonNeedsAUnitAndEnergy) {
  SeedRoster("0,", "1.");
  Home();
  Enter();
  eng::Button* start = arena()->startMatchingButton.get();
  world().Step();
  EXPECT_TRUE(start->interactable);
  arena()->energyComsumption->energyNumber = 0;
  world().Step();
  EXPECT_FALSE(start->interactable);
  arena()->energyComsumption->energyNumber = 2;
  for (auto& h : hub()->allSelfDinosaur) world().Destroy(h->node());
  world().Step();
  world().Step();
  EXPECT_FALSE(start->interactable);
}

TEST_F(ArenaMatchFixture, OneClickOneMatchAndNoTrashingMeanwhile) {
  SeedRoster("0,", "2.");
  Home();
  Enter();
  const int energyBefore = arena()->energyComsumption->energyNumber;
  Tap(arena()->startMatchingButton->node());
  EXPECT_FALSE(hub()->startSelect) << "the board stops taking drags at the click";
  EXPECT_FALSE(TrashCan::Instance()->_isShow);
  Tap(arena()->startMatchingButton->node());
  Tap(arena()->startMatchingButton->node());
  world().RunSeconds(1.5);
  EXPECT_EQ(arena()->energyComsumption->energyNumber, energyBefore - 1);
  EXPECT_EQ(Events("match_arena").size(), 1u);
  EXPECT_EQ(eng::Prefs::GetInt("Firstarena", 0), 1);
  EXPECT_EQ(Events("match_arena").at(0)["properties"]["is_first"], true);
  EXPECT_FALSE(arena()->startMatchingButton->node()->activeSelf());
  EXPECT_FALSE(arena()->backButton->node()->activeSelf());
  EXPECT_EQ(hub()->_selfCount, 2);
}

// From the start click to the versus screen the only input is the start under
// way: the back button takes no tap, so no energy is spent on a match that
// never comes, and the ranking board (whose close shows the back button) does
// not open.
TEST_F(ArenaMatchFixture, NoLeavingBetweenTheStartClickAndTheVersusScreen) {
  SeedRoster("0,", "2.");
  Home();
  Enter();
  const int energyBefore = arena()->energyComsumption->energyNumber;
  eng::Node* back = arena()->backButton->node();
  eng::Node* board = ScoreRank::Instance()->openButton->node();
  Tap(arena()->startMatchingButton->node());
  Tap(back);
  Tap(board);
  world().RunSeconds(0.6);
  Tap(back);
  EXPECT_TRUE(Arena::isArena);
  EXPECT_FALSE(ScoreRank::Instance()->isOpen);
  ASSERT_TRUE(world().RunUntil([&] { return versus()->node()->child(0)->activeSelf(); }, 2.0))
      << "the versus screen opens";
  EXPECT_EQ(arena()->energyComsumption->energyNumber, energyBefore - 1);
  EXPECT_FALSE(back->activeInHierarchy());
}

}  // namespace
