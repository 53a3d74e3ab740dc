// Cages, key boxes and slot machines of the real level templates.
#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "rewards/LuckyBoxManager.h"
#include "runner/Rider.h"
#include "merge/Follow.h"

using namespace eng;

namespace {

struct BarsCase {
  const char* name;
  int damage;     // taken in one hit from 100
  int bars;       // damage bars still shown
  bool broken;
};

class CageBars : public RunnerTest, public ::testing::WithParamInterface<BarsCase> {};

// Counts the bars by their own active flag, so a bar that a hit has hidden drops out while it
// stays a child of the cage.
int ShownBars(const ObsControl* c) {
  int n = 0;
  for (const auto& b : c->under->children()) n += b->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace

// A bar stands for a full quarter of the hit points, so the count rounds down: 99 left shows 3
// bars, 75 still shows 3, and 74 shows 2. The cage's height follows the bars, not the exact hit
// points.
TEST_P(CageBars, ShowTheQuartersLeftAndSinkTheCage) {
  const BarsCase c = GetParam();
  LaunchOnLevel(0);
  ObsControl* cage = Track<ObsControl>().front();
  // Both values are set, since the bars depend on the share left. With a maximum of 100, the
  // damage in a case reads as a percentage.
  cage->hp = cage->maxHp = 100;
  const Vec3 rested = cage->oriLocalPos;
  // An untouched cage stands 0.55 above its rest position, which is four bars of 0.1375 each. With
  // 3 bars left it stands at 0.4125, and with none it is back at rest.
  EXPECT_NEAR(cage->node()->localPosition().y, rested.y + 0.55f, 1e-5f);
  EXPECT_EQ(ShownBars(cage), 4);
  cage->OnShot(c.damage);
  EXPECT_EQ(ShownBars(cage), c.bars);
  EXPECT_NEAR(cage->node()->localPosition().y, rested.y + 0.1375f * static_cast<float>(c.bars), 1e-5f);
  EXPECT_EQ(cage->die, c.broken);
  // The text stops at 0: a hit of 500 on 100 hit points shows 0, not -400.
  EXPECT_EQ(cage->hpText->text(), std::to_string(std::max(0, 100 - c.damage)));
}

// The cases sit on both sides of the quarter edges, where a wrong comparison or rounding would
// show. The last two tell an exact kill from an overkill.
INSTANTIATE_TEST_SUITE_P(HitPoints, CageBars,
                         ::testing::Values(BarsCase{"At99", 1, 3, false}, BarsCase{"At75", 25, 3, false},
                                           BarsCase{"At74", 26, 2, false}, BarsCase{"At50", 50, 2, false},
                                           BarsCase{"At49", 51, 1, false}, BarsCase{"At25", 75, 1, false},
                                           BarsCase{"At24", 76, 0, false}, BarsCase{"At1", 99, 0, false},
                                           BarsCase{"Broken", 100, 0, true}, BarsCase{"Overkill", 500, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, ACageBreaksOnceAndItsDinosaurJoinsTheRosterOnce) {
  LaunchOnLevel(0);
  TapToStart();
  ObsControl* cage = Track<ObsControl>().front();
  // Ten hits of 10 are more than the first cage can take, so the later ones already land on a
  // broken cage.
  for (int i = 0; i < 10; ++i) cage->OnShot(10);
  EXPECT_TRUE(cage->die);
  cage->OnShot(10);  // a bullet already on its way
  EXPECT_EQ(cage->hp, 0);
  EXPECT_EQ(DinosaurCtr::instance()->allRunGetDinosaur.size(), 1u);
}

TEST_F(RunnerTest, FreedDinosaursBecomeTheMountOrFollowIt) {
  LaunchOnLevel(0);
  TapToStart();
  std::vector<ObsControl*> cages = Track<ObsControl>();
  ASSERT_GE(cages.size(), 2u);
  // The first (level 0) becomes the mount: no mount yet.
  cages[0]->OnShot(1000);
  // Joining is not immediate: the freed dinosaur first moves to the hero, and 0.6 s is enough for
  // it to become the mount or a follower.
  world().RunSeconds(0.6);
  ASSERT_TRUE(hero()->currentRider);
  EXPECT_EQ(hero()->currentRider->level, 0);
  EXPECT_TRUE(hero()->currentRider->node()->activeSelf());
  EXPECT_TRUE(hero()->isRide);
  // One of the same level follows.
  cages[1]->OnShot(1000);
  world().RunSeconds(0.6);
  EXPECT_EQ(hero()->currentRider->level, 0);
  EXPECT_EQ(DinosaurCtr::instance()->followList.size(), 1u);

  // A higher one becomes the mount and the old mount steps down to follow at its own level.
  cages[1]->level = 2;
  // The second cage is used again. Its broken flag has to be cleared because a broken cage ignores
  // hits, and it gets a new model to free and a single hit point for the next shot to take.
  cages[1]->die = false;
  cages[1]->DinosaurModel = world().Instantiate("Dinosaur2", cages[1]->node()->child(0));
  cages[1]->hp = 1;
  cages[1]->OnShot(5);
  world().RunSeconds(0.6);
  EXPECT_EQ(hero()->currentRider->level, 2);
  ASSERT_EQ(DinosaurCtr::instance()->followList.size(), 2u);
  // New followers go to the back of the list, so the last entry is the old mount and the one
  // before it came from the second cage's first break.
  Follow* follower = DinosaurCtr::instance()->followList.back().get();
  ASSERT_NE(follower, nullptr);
  Node* stepped = follower->node();
  ASSERT_NE(stepped, nullptr);
  EXPECT_EQ(stepped->GetComponent<content::DinosaurKindData>()->kind.level, 0);
  EXPECT_TRUE(stepped->activeSelf());
}

TEST_F(RunnerTest, KeyBoxesAddOneKeyUpToThreeAndHideAtThree) {
  beforeBoot = [](World& w) { w.prefs().SetInt("KeysCount", 2); };
  LaunchOnLevel(2);  // the third level has a key box
  ObsControl* box = nullptr;
  for (ObsControl* c : Track<ObsControl>())
    if (c->KeyBoxObs) box = c;
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->DinosaurModel);
  EXPECT_EQ(LuckyBoxManager::instance()->keysCount, 2);
  box->OnShot(1000);
  world().RunSeconds(1.5);  // the key flies to the counter and counts when it lands
  EXPECT_EQ(LuckyBoxManager::instance()->keysCount, 3);
  // The stored count has to match the one in memory, or the key would be lost at the next launch.
  EXPECT_EQ(world().prefs().GetInt("KeysCount", 0), 3);
  EXPECT_FALSE(box->DinosaurModel->activeSelf()) << "the key has flown";

  // With three keys held the next level shows no key box.
  LevelManager::instance()->SetLevel(4);
  LevelManager::instance()->RestartLevel();
  world().RunFrames(2);
  // All key boxes are counted as well as the shown ones; without that, a level with no key box
  // would pass the check for none shown.
  int shownBoxes = 0, boxes = 0;
  for (content::LevelObjectData* d : content::LevelTrackObjects(*level()))
    if (d->object.type == content::LevelObjectType::KeyBox) {
      ++boxes;
      shownBoxes += d->node()->activeSelf() ? 1 : 0;
    }
  EXPECT_GT(boxes, 0);
  EXPECT_EQ(shownBoxes, 0);
}

TEST_F(RunnerTest, AKeyBoxBrokenWithThreeKeysHeldGainsNoKey) {
  LaunchOnLevel(2);
  ObsControl* box = nullptr;
  for (ObsControl* c : Track<ObsControl>())
    if (c->KeyBoxObs) box = c;
  ASSERT_NE(box, nullptr);
  // The keys are added after the level was set up with its box, so the box is still there to break
  // although the slots are full.
  LuckyBoxManager::instance()->AddKey(3);  // the slots filled during the run
  box->OnShot(1000);
  world().RunSeconds(1.5);  // the key flies to the counter and counts when it lands
  EXPECT_EQ(LuckyBoxManager::instance()->keysCount, 3);
  EXPECT_NE(Log::LastProblem().find("no key gained"), std::string::npos) << Log::LastProblem();
}

namespace {

// Slot machines broken one after the other: copies of the level's machine.
struct Payouts {
  // The number paid and the amounts come from SlotMachine events, the prizes from the award models
  // left showing, so the two outcomes are counted independently.
  int breaks = 0;
  int paid = 0;
  int prizes = 0;
  std::vector<int> amounts;
};

}  // namespace

class SlotPayout : public RunnerTest {
 protected:
  // Breaks count copies of the level's first machine and gathers what they gave. The event log
  // covers the whole test, so call it once per test, or the earlier payouts are counted again.
  Payouts BreakMany(bool moneyBox, int count) {
    SlotMachines* tpl = Track<SlotMachines>().front();
    tpl->node()->SetActive(false);
    std::vector<SlotMachines*> machines;
    for (int i = 0; i < count; ++i) {
      Node* copy = world().Instantiate(tpl->node(), tpl->node()->parent());
      // The template was switched off before the copying, so a copy has to be switched on to take
      // part.
      copy->SetActive(true);
      auto* s = copy->GetComponent<SlotMachines>();
      s->isMoneyBox = moneyBox;
      machines.push_back(s);
    }
    // One frame lets the new copies start up before the first hit reaches them.
    world().Step();
    for (SlotMachines* s : machines)
      for (int hit = 0; hit < 10; ++hit) s->BeHited();
    world().RunSeconds(1.6);  // machine away, coins flown and counted
    Payouts out;
    out.breaks = count;
    for (SlotMachines* s : machines) {
      EXPECT_TRUE(s->isDied);
      EXPECT_FALSE(s->coll->enabled());
      int shown = 0;
      for (const auto& a : s->awards->children()) shown += a->activeSelf() ? 1 : 0;
      out.prizes += shown;
    }
    for (auto& e : Events("resource_get")) {
      const std::string text = e.dump();
      // Other sources of income report resource_get too; only those that name the slot machine
      // count here.
      if (text.find("\"SlotMachine\"") == std::string::npos) continue;
      ++out.paid;
      const auto at = text.find("\"change_num\":");
      // The searched key is 13 characters long with its quotes and colon, so the number starts
      // right after it, and stoi stops at the first character that is not a digit.
      out.amounts.push_back(std::stoi(text.substr(at + 13)));
    }
    return out;
  }
};

TEST_F(SlotPayout, PaysAboutOneBreakInTenAndShowsAPrizeOtherwise) {
  // A fixed seed makes the draws repeatable. One break in ten of 300 gives about 30 payouts, and
  // the limits of 15 and 50 leave room for chance.
  beforeBoot = [](World& w) { Random::InitState(1234); (void)w; };
  LaunchOnLevel(0);
  const Payouts p = BreakMany(false, 300);
  EXPECT_EQ(p.paid + p.prizes, p.breaks) << "each break pays or shows exactly one prize";
  EXPECT_GE(p.paid, 15);
  EXPECT_LE(p.paid, 50);
  for (int a : p.amounts) {
    EXPECT_GE(a, 10);
    EXPECT_LE(a, 500);
  }
}

// No seed is needed here: a money box pays whatever is drawn, so 40 breaks give exactly 40 payouts
// and no prize.
TEST_F(SlotPayout, AMoneyBoxAlwaysPays) {
  LaunchOnLevel(0);
  const Payouts p = BreakMany(true, 40);
  EXPECT_EQ(p.paid, 40);
  EXPECT_EQ(p.prizes, 0);
}

// The ninth hit leaves the machine spinning but whole; the tenth breaks it and sends the one
// event.
TEST_F(RunnerTest, ASlotMachineTakesTenHits) {
  LaunchOnLevel(0);
  SlotMachines* s = Track<SlotMachines>().front();
  for (int i = 0; i < 9; ++i) s->BeHited();
  EXPECT_FALSE(s->isDied);
  EXPECT_TRUE(s->isRotate);
  s->BeHited();
  EXPECT_TRUE(s->isDied);
  EXPECT_EQ(Events("speical_event").size(), 1u);
}
