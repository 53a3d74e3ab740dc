// The real game launched headless and brought to the merge board of the
// first level, with the player's units placed on the board cells and the
// enemy line-up under the level's enemy holder, so a test can press the fight
// button and watch the battle.
#pragma once

#include <string>
#include <vector>

#include "tests/foundation/ShellTest.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "foundation/UI_Manager.h"
#include "merge/BattleGrid.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/LevelInfo.h"
#include "merge/StartFight.h"
#include "rewards/WinPanel.h"

class BattleTest : public ShellTest {
 protected:
  static constexpr uint64_t kSeed = 1234;

  void SetUp() override { UI_Manager::levelAllCoinNum = 0; }

  DinosaurCtr* ctr() { return DinosaurCtr::instance(); }

  // Launches, lets the level template place its line-up, opens the merge act.
  void ToBoard() {
    LaunchToGame();
    world().RunFrames(2);
    // A battle comes after a run of the road: the real clock is well past the
    // first attack interval.
    world().manualClock()->Advance(10.0);
    eng::Random::InitState(kSeed);
    GameSettings::SetGameProcess(GameSettings::Merge);
    ctr()->startSelect = true;
    StartFight::instance()->button->SetActive(true);
    // Every kind counts as seen by the book: placing units opens no new-dinosaur panel over the fight button.
    for (bool isFly : {false, true})
      for (int l = 0; l <= ctr()->MaxLevelOf(isFly); ++l)
        if (Dinosaur* t = ctr()->TemplateOf(l, isFly)) t->isCollected = true;
  }

  eng::Node* EnemyHolder() { return GridManager::instance()->floor->child(1); }

  // A unit of the player's on board cell `cell` ("Dinosaur3", "FlyDinosaur2"), placed as the board places it.
  Dinosaur* PlaceOwn(const std::string& path, int cell) {
    BattleGrid* g = GridManager::instance()->allGrids.at(static_cast<size_t>(cell)).get();
    const bool fly = path.rfind("FlyDinosaur", 0) == 0;
    const int level = std::stoi(path.substr(fly ? 11 : 8));
    Dinosaur* d = ctr()->CreateDinosaur(level, g, fly, false);
    EXPECT_NE(d, nullptr) << path;
    return d;
  }

  // Replaces the level's line-up by these templates, slot by slot.
  std::vector<Dinosaur*> SetEnemies(const std::vector<std::string>& paths) {
    eng::Node* holder = EnemyHolder();
    while (holder->childCount() > 0) world().DestroyImmediate(holder->child(holder->childCount() - 1));
    const std::vector<eng::Vec3> slots = LevelInfo::DefaultPositions();
    std::vector<Dinosaur*> out;
    for (size_t i = 0; i < paths.size(); ++i) {
      eng::Node* n = world().Instantiate(paths[i], holder);
      Dinosaur* d = n->GetComponent<Dinosaur>();
      n->SetLocalPosition(slots[i] + eng::Vec3(0.0f, d->idleHeight, 0.0f));
      n->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
      d->ChangeSelfToEnemy();
      out.push_back(d);
    }
    return out;
  }

  // Taps the fight button as a player would.
  void PressFight() {
    eng::Node* b = StartFight::instance()->button.get();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->activeInHierarchy());
    Tap(b);
  }

  int Count(const std::vector<std::string>& events, const std::string& name) {
    int n = 0;
    for (auto& e : events) n += e == name;
    return n;
  }
  std::vector<std::string> FinishResults() {
    std::vector<std::string> out;
    for (auto& l : Events("finish_battle")) out.push_back(l["properties"].value("result", ""));
    return out;
  }
};
