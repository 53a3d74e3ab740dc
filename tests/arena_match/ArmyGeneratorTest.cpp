// The opponent's army on the real arena: many seeded armies per trophy band
// stay inside the level windows and the budgets; the branches for a missing
// kind, full enemy cells, the highest level, huge stored counts and the
// fighting capacities.
#include <climits>
#include <set>

#include "arena/ScoreManager.h"
#include "engine/core/Random.h"
#include "tests/arena_match/ArenaMatchFixture.h"

namespace {

// A plain copy of what the tests check, because Army destroys the units themselves before it
// returns.
struct Enemy {
  bool fly;
  int level;
};

class ArmyGenerator : public ArenaMatchFixture {
 protected:
  // Enters the arena with the roster on the board, then sets the roster tables the generator reads.
  void Setup(const std::string& levels, const std::string& counts, const std::string& flyLevels = "",
             const std::string& flyCounts = "") {
    SeedRoster(levels, counts, flyLevels, flyCounts);
    Home();
    Enter();
    hub()->RefreshDinosaursDict();
  }
  void Trophies(int t) { ScoreManager::Instance()->playerData.Score = t; }

  // One army drawn with the seed; the army is cleared again afterwards.
  std::vector<Enemy> Army(uint64_t seed) {
    // Fixes the random sequence, so a failing seed can be run again by itself.
    eng::Random::InitState(seed);
    hub()->CreatePVPEnemyDinosaur();
    std::vector<Enemy> out;
    int onCells = 0;
    // Occupied cells are counted separately from the enemy list. The two totals are compared
    // below, which catches two enemies on one cell or a cell holding a unit the list lacks.
    for (auto& h : grid()->pvpEnemyGrids)
      if (h->dinosaur) {
        ++onCells;
        EXPECT_TRUE(h->isUsed);
      }
    for (auto& h : hub()->allEnemies) {
      EXPECT_TRUE(h);
      if (!h) continue;
      out.push_back({h->isFireDragon, h->level});
      EXPECT_EQ(h->node()->tag(), h->EnemyTag);
    }
    EXPECT_EQ(onCells, static_cast<int>(out.size())) << "one enemy per cell";
    for (auto& h : hub()->allEnemies)
      if (h) world().Destroy(h->node());
    hub()->allEnemies.clear();
    // The cells are reset and a step is run so that the next seed starts from an empty board;
    // otherwise armies would pile up across the loop and run out of cells.
    for (auto& h : grid()->pvpEnemyGrids) h->Init();
    world().Step();
    return out;
  }
  static int Count(const std::vector<Enemy>& a, bool fly) {
    int n = 0;
    for (auto& e : a) n += e.fly == fly;
    return n;
  }
};

constexpr int kSeeds = 60;

TEST_F(ArmyGenerator, LowestBandGroundOnlyFacesNoDragonsAndLowerLevels) {
  // Each enemy copies an own level L and lies in L-3..L: 0..1 (clamped at 0) from level 1, 5..8 from level 8.
  Setup("1,8,", "3.1.");
  Trophies(99);
  std::set<int> seen;
  for (uint64_t s = 1; s <= kSeeds; ++s) {
    auto army = Army(s);
    EXPECT_EQ(Count(army, true), 0);
    EXPECT_GE(army.size(), 1u);
    EXPECT_LE(army.size(), 4u);
    for (auto& e : army) {
      EXPECT_TRUE((e.level >= 0 && e.level <= 1) || (e.level >= 5 && e.level <= 8)) << "level " << e.level << " is in neither window";
      seen.insert(e.level);
    }
  }
  EXPECT_EQ(*seen.begin(), 0) << "the window below level 1 is clamped to 0";
  EXPECT_TRUE(seen.count(5) && seen.count(8)) << "both ends of the upper window";
}

TEST_F(ArmyGenerator, MiddleBandStartsAtOneHundredTrophies) {
  // Six units of level 4. The ground enemies then number 3 to 6, half to all of the own count,
  // with levels from 2 to 6, two either side of 4.
  Setup("4,", "6.");
  Trophies(100);
  for (uint64_t s = 1; s <= kSeeds; ++s) {
    auto army = Army(s);
    EXPECT_EQ(Count(army, true), 1) << "a player without dragons meets exactly one";
    const int ground = Count(army, false);
    EXPECT_GE(ground, 3);
    EXPECT_LE(ground, 6);
    for (auto& e : army)
      if (!e.fly) {
        EXPECT_GE(e.level, 2);
        EXPECT_LE(e.level, 6);
      } else {
        EXPECT_LE(e.level, std::min(9, hub()->MaxFlyDinosaurLevel));
      }
  }
}

TEST_F(ArmyGenerator, TopBandFillsTheBudgetWithDragons) {
  Setup("2,", "4.");
  Trophies(1000);
  bool sawFive = false;
  for (uint64_t s = 1; s <= kSeeds; ++s) {
    auto army = Army(s);
    const int ground = Count(army, false), fly = Count(army, true);
    EXPECT_GE(ground, 1);
    EXPECT_GE(fly, 1);
    // max(1, b) ground and max(1, 4 - b) dragons: four, or five when b is 0 or 4.
    const bool five = army.size() == 5u && ((ground == 1 && fly == 4) || (ground == 4 && fly == 1));
    EXPECT_TRUE(army.size() == 4u || five) << army.size() << " ground " << ground << " fly " << fly;
    sawFive = sawFive || army.size() == 5u;
    for (auto& e : army) {
      if (!e.fly) {
        // One above the own level of 2.
        EXPECT_LE(e.level, 3);
      }
    }
  }
  // Shows that the seeds did reach an end of the split; without it the five-enemy branch could go
  // untested unnoticed.
  EXPECT_TRUE(sawFive);
}

TEST_F(ArmyGenerator, FlyingOnlyPlayerMeetsOneGroundEnemyBelowTheHighestLevel) {
  // Two dragons of level 3 and no ground units, so the ground table is empty and the generator has
  // no own ground level to draw from.
  Setup("", "", "3,", "2.");
  Trophies(0);
  for (uint64_t s = 1; s <= kSeeds; ++s) {
    auto army = Army(s);
    ASSERT_EQ(army.size(), 1u);
    EXPECT_FALSE(army[0].fly);
    EXPECT_LE(army[0].level, 2);
  }
}

TEST_F(ArmyGenerator, TheHighestOwnLevelYieldsAtMostOneBelowIt) {
  SeedRoster("0,", "1.");
  Home();
  const int top = hub()->MaxDinosaurLevel;
  seedTexts.clear();
  Enter();
  hub()->ClearDinosaurDict();
  // The table alone is changed; the board still holds its level 0 unit. With both entries at the
  // top level, the window is top - 3 to top - 1.
  hub()->dinosaursDict.Add(top, 2);
  Trophies(0);
  for (uint64_t s = 1; s <= kSeeds; ++s)
    for (auto& e : Army(s)) {
      EXPECT_LE(e.level, top - 1);
      EXPECT_GE(e.level, top - 3);
    }
}

TEST_F(ArmyGenerator, FullEnemyCellsEndTheArmy) {
  Setup("0,", "1.");
  hub()->ClearDinosaurDict();
  // Forty units ask for far more enemies than a small roster would, so the number of cells has to
  // be the limit.
  hub()->dinosaursDict.Add(0, 40);
  Trophies(5000);
  for (uint64_t s = 1; s <= 10; ++s) EXPECT_LE(Army(s).size(), grid()->pvpEnemyGrids.size());
}

TEST_F(ArmyGenerator, HugeStoredCountsDoNotOverflow) {
  Setup("0,", "1.");
  hub()->ClearDinosaurDict();
  hub()->dinosaursDict.Add(0, INT_MAX);
  hub()->dinosaursDict.Add(1, INT_MAX);
  hub()->dinosaursDict.Add(2, -5);
  hub()->flyDinosaursDict.Add(0, INT_MAX);
  hub()->flyDinosaursDict.Add(-1, INT_MAX);
  // Two INT_MAX entries would overflow a plain int sum. The total must stop at INT_MAX, and the
  // entry of -5 must not pull it below.
  EXPECT_EQ(hub()->GetDictDinosCount(false), INT_MAX);
  for (int t : {0, 500, 2000}) {
    Trophies(t);
    auto army = Army(7);
    EXPECT_GE(army.size(), 1u);
    EXPECT_LE(army.size(), grid()->pvpEnemyGrids.size());
  }
}

TEST_F(ArmyGenerator, CapacityCountsLevelTimesLevelPlusOnePlusOne) {
  Setup("0,", "1.");
  for (int level : {0, 3, 10}) {
    eng::Node* n = world().Instantiate(hub()->TemplateOf(0, false)->node(), grid()->pvpEnemyGrids[0]->node());
    Dinosaur* d = n->GetComponent<Dinosaur>();
    // The level is written onto copies of the level 0 template, so the capacity has to come from
    // this field and not from the kind of unit.
    d->level = level;
    hub()->allEnemies.emplace_back(d);
  }
  hub()->CalculateCapacity();
  // Level 0 gives 0 x 1 + 1 = 1, level 3 gives 3 x 4 + 1 = 13 and level 10 gives 10 x 11 + 1 =
  // 111. The own side has a single level 0 unit, hence 1.
  EXPECT_EQ(hub()->enemyDinosaurCapacity, 1 + 13 + 111);
  EXPECT_EQ(hub()->selfDinosaurCapacity, 1);
  EXPECT_EQ(hub()->GetCurrentSelfMaxLevel(), 0);
}

}  // namespace
