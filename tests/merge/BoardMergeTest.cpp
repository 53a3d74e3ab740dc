// What a merge does besides the new unit: the sound, the pulse, the reports,
// the stored milestones (once each), the new-dinosaur panel half a second
// later (not for a unit already gone), and the roster's counters.
#include <algorithm>
#include <sstream>
#include <string>

#include "arena/Arena.h"
#include "engine/audio/Audio.h"
#include "engine/render/Particles.h"
#include "engine/audio/Vibration.h"
#include "merge/BuyDinosaur.h"
#include "merge/GetNew.h"
#include "rewards/MonsterMap.h"
#include "rewards/ResourceManager.h"
#include "sdk/SdkSettings.h"
#include "tests/merge/BoardFixture.h"

namespace {

// The tests seed a stored roster, boot to the game scene and merge units with the fed pointer,
// then compare the cells, the hub's counters, the stored preferences and the recorded events with
// what that merge should leave. Seeding must come before OpenBoard, because the fixture writes the
// store just ahead of the boot, and the panel can be fetched from the hub only after it. Timing
// matters throughout: the panel opens half a second after a merge, so tests that look inside that
// gap feed the pointer step by step instead of using Drag, which runs on for 0.7 seconds.
class BoardMergeTest : public BoardFixture {
 protected:
  GetNew* panel = nullptr;

  // Ground level 2 on cells 0..3 and one ground level 0 on cell 4.
  void OpenFourPairs() {
    // Levels and counts pair up by position: "2,0," with "4.1." is four units of level 2 and one
    // of level 0, placed in that order.
    SeedRoster("2,0,", "4.1.");
    OpenBoard();
    panel = hub()->GetNewPanel.get();  // the scene's new-dinosaur panel
    world().Step();
  }
  // Only whole names match, so counting "FirstMergeTo4" does not pick up "MergeTo_False_4".
  int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
};

TEST_F(BoardMergeTest, FirstMergeIntoALevelReportsAndOpensThePanelLater) {
  OpenFourPairs();
  const int sounds = world().GetService<eng::Audio>().PlayCount("Merge");
  const size_t pulses = world().GetService<eng::Vibration>().calls().size();
  const size_t effects = world().FindObjectsOfType<eng::ParticleSystem>().size();
  testkit::Touch finger = Finger();
  finger.Press(CellPoint(0));
  finger.MoveTo(CellPoint(1));
  finger.Release();
  finger.Run();

  Dinosaur* made = unitOn(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->level, 3);
  EXPECT_FALSE(made->isFireDragon);
  EXPECT_FALSE(cell(0)->isUsed);
  EXPECT_EQ(world().GetService<eng::Audio>().PlayCount("Merge"), sounds + 1);
  EXPECT_EQ(world().GetService<eng::Vibration>().calls().size(), pulses + 1);
  const auto shown = world().FindObjectsOfType<eng::ParticleSystem>();
  ASSERT_EQ(shown.size(), effects + 1) << "the merge effect plays where the new unit stands";
  const eng::ParticleSystem* fx = nullptr;
  for (auto* ps : shown)
    if (ps->node()->name().find("MergeEffect") != std::string::npos) fx = ps;
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(glm::distance(fx->node()->position(), made->node()->position()), 0.0f, 1e-3f);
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
  EXPECT_TRUE(Vorn::ResourceManager::IsStoredUnlocked(*made)) << "the book records the new kind";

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
  // The new-dinosaur panel covers the board until it is closed.
  world().RunSeconds(2.1);
  Tap(panel->normalButton->node());
  world().RunSeconds(0.5);
  // Cells 2 and 3 still hold the other two units of level 2, so this merge reaches level 3 a
  // second time.
  Drag(CellPoint(2), CellPoint(3));
  ASSERT_NE(unitOn(3), nullptr);
  EXPECT_EQ(unitOn(3)->level, 3);
  const auto design = DesignEvents();
  // MergeTo is reported for both merges, while the FirstMerge events stay at one because their
  // milestones are already stored.
  EXPECT_EQ(Count(design, "MergeTo_False_4"), 2);
  EXPECT_EQ(Count(design, "FirstMergeTo4"), 1) << "the second merge into level 3 opens no panel";
  EXPECT_EQ(Count(design, "FirstMergeClose"), 1) << "only the first merge ever closes the tip";
  auto remix = Events("monster_remix");
  ASSERT_EQ(remix.size(), 2u);
  EXPECT_EQ(remix[1]["properties"]["is_first"], false);
  EXPECT_EQ(remix[1]["properties"]["remix_num"], 2);
  // Two level-3 units now make a level 4, a milestone of its own.
  Drag(CellPoint(1), CellPoint(3));
  // No tap was needed before this drag, as the second merge left the board uncovered.
  EXPECT_EQ(unitOn(3)->level, 4);
  EXPECT_EQ(eng::Prefs::GetInt("MergeMaxLevel4", 0), 1);
  EXPECT_EQ(hub()->DinosaurHighestLevel(), 4);
}

TEST_F(BoardMergeTest, UnitTrashedBeforeThePanelOpensOpensNoPanel) {
  OpenFourPairs();
  // Merge, then at once drag the new unit onto the trash can.
  QuickMerge(0, 1);
  ASSERT_EQ(unitOn(1)->level, 3);
  const eng::Vec2 can = UiPoint(TrashCan::Instance()->node());
  testkit::Touch finger = Finger();
  finger.Press(CellPoint(1));
  finger.MoveTo(can);
  finger.Release();
  finger.Run();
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
  // Range names a flying unit and Melee a ground one. The flying unit comes first because the
  // board is filled with flying units first.
  EXPECT_EQ(hub()->GetNeedList(hub()->allSelfDinosaur), (std::vector<std::string>{"Range:0", "Melee:4"}));
}

}  // namespace

namespace {

class FlyingAndArenaMergeTest : public BoardFixture {};

TEST_F(FlyingAndArenaMergeTest, FlyingMergeHasItsOwnMilestone) {
  SeedRoster("", "", "2,", "2.");
  OpenBoard();
  Drag(CellPoint(0), CellPoint(1));
  ASSERT_NE(unitOn(1), nullptr);
  EXPECT_TRUE(unitOn(1)->isFireDragon);
  EXPECT_EQ(unitOn(1)->level, 3);
  EXPECT_EQ(eng::Prefs::GetInt("FlyMergeMaxLevel3", 0), 1);
  // The ground key keeps its default: the two kinds store their milestones under separate keys.
  EXPECT_EQ(eng::Prefs::GetInt("MergeMaxLevel3", 0), 0);
  const auto design = DesignEvents();
  EXPECT_NE(std::find(design.begin(), design.end(), "MergeTo_True_4"), design.end());
  EXPECT_EQ(Events("monster_remix").at(0)["properties"]["monster_id"], "Range2");
}

TEST_F(FlyingAndArenaMergeTest, ArenaUnitsStandSmallerAndFaceAhead) {
  SeedRoster("1,", "3.");
  OpenBoard();
  Arena::Instance()->isArena = true;
  for (auto& h : grid()->allGrids) h->Init();
  for (auto& h : hub()->allSelfDinosaur) world().Destroy(h->node());
  world().Step();
  hub()->CreateDinosaur();
  world().RunSeconds(0.7);
  const float tplScale = hub()->TemplateOf(1, false)->node()->localScale().x;
  EXPECT_NEAR(unitOn(0)->node()->localScale().x, tplScale * 0.8f, 1e-4f);
  EXPECT_NEAR(unitOn(0)->node()->localEulerAngles().y, 0.0f, 1e-3f);
  // Lifted to the arena board's height while dragged, then merged at the arena's scale.
  testkit::Touch finger = Carry(0, 1);
  EXPECT_NEAR(unitOn(0)->node()->position().y, DinosaurCtr::kArenaDragHeight, 1e-2f);
  finger.Release();
  finger.Run();
  world().RunSeconds(0.7);
  ASSERT_EQ(unitOn(1)->level, 2);
  EXPECT_NEAR(unitOn(1)->node()->localScale().x, hub()->TemplateOf(2, false)->node()->localScale().x * 0.8f, 1e-4f);
  EXPECT_NEAR(unitOn(1)->node()->localEulerAngles().y, 0.0f, 1e-3f);
}

}  // namespace

namespace {

class DelayedPanelTest : public BoardMergeTest {};

TEST_F(DelayedPanelTest, UnitMergedAgainBeforeItsPanelOpensOpensNone) {
  SeedRoster("2,3,", "2.1.");
  OpenBoard();
  panel = hub()->GetNewPanel.get();
  world().Step();
  // Level 3 made on cell 1, and at once merged with the level 3 on cell 2.
  for (auto [from, to] : {std::pair{0, 1}, std::pair{1, 2}}) QuickMerge(from, to);
  ASSERT_EQ(unitOn(2)->level, 4);
  world().RunSeconds(0.6);
  EXPECT_EQ(panel->ShowingDinosaur.get(), unitOn(2));
  const auto design = DesignEvents();
  EXPECT_EQ(Count(design, "FirstMergeTo4"), 0);
  EXPECT_EQ(Count(design, "FirstMergeTo5"), 1);
}

}  // namespace

namespace {

// Two kinds not seen before, made within the panel's half-second wait: a
// level 5 (its panel offers a copy for a video) and a level 6 queued behind it.
class NewDinosaurPanelTest : public BoardMergeTest {
 protected:
  Dinosaur* five = nullptr;
  Dinosaur* six = nullptr;

  void TwoNewAtOnce() {
    SeedRoster("4,5,", "2.2.");
    OpenBoard();
    panel = hub()->GetNewPanel.get();
    for (auto [from, to] : {std::pair{0, 1}, std::pair{2, 3}}) QuickMerge(from, to);
    five = unitOn(1);
    six = unitOn(3);
    ASSERT_TRUE(five && six);
    ASSERT_EQ(five->level, 5);
    ASSERT_EQ(six->level, 6);
    world().RunSeconds(0.6);
    ASSERT_EQ(panel->ShowingDinosaur.get(), five);
  }
  static std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  // The panel's attack, hit points and photo, in one line.
  std::string Shown() { return panel->textAttack->text() + " " + panel->textHP->text() + " " + panel->Dinasaur->photo(); }
  static std::string Of(const Dinosaur* d) { return Number(d->Damage) + " " + Number(d->MaxHp) + " " + d->photo; }
  int OnBoard(int level) {
    int n = 0;
    for (auto& h : hub()->allSelfDinosaur)
      if (h && h->level == level && !h->isFireDragon) ++n;
    return n;
  }
};

TEST_F(NewDinosaurPanelTest, EachShownUnitShowsItsOwnNumbers) {
  TwoNewAtOnce();
  ASSERT_NE(Of(five), Of(six));
  EXPECT_EQ(Shown(), Of(five));
  world().RunSeconds(2.1);
  Tap(panel->btnNoThanks->node());
  world().RunSeconds(0.6);
  ASSERT_EQ(panel->ShowingDinosaur.get(), six) << "the queued unit comes next";
  EXPECT_EQ(Shown(), Of(six));
}

TEST_F(NewDinosaurPanelTest, AVideoCopiesTheUnitOnScreenWhenItWasAsked) {
  beforeBoot = [](eng::World& w) { sdk::SdkSettings::Of(w).ads.shows = {sdk::VideoShow{}}; };
  TwoNewAtOnce();
  ASSERT_TRUE(world().RunUntil([&] { return panel->btnAd->interactable; }, 10.0)) << "a video is ready";
  Tap(panel->btnAd->node());
  world().RunSeconds(3.0);
  EXPECT_EQ(OnBoard(5), 2) << "one more level 5, the unit the video was for";
  EXPECT_EQ(OnBoard(6), 1);
}

}  // namespace
