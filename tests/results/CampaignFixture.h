// The campaign played from the home screen as a player plays it: the start
// tap, the road steered with the pointer around what would end the run, the
// board and its panels, and the fight started from the fight button.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/TemplateData.h"
#include "merge/StartFight.h"
#include "runner/Buff.h"
#include "runner/ObsControl.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "tests/results/ResultsFixture.h"

class CampaignFixture : public ResultsFixture {
 protected:
  // The runner's hero.
  using Hero = PlayerControl::RunnerPlayerMove;

  // A point of the home screen clear of every button, where the start tap and the steering happen.
  static constexpr eng::Vec2 kFreePoint{270.0f, 420.0f};

  // The hero, the run control and the board's fight button.
  Hero* hero() { return Hero::instance(); }
  TestCurvy* run() { return TestCurvy::instance(); }
  eng::Node* fightButton() { return StartFight::instance()->button.get(); }

  // Boots on the seeded store (nothing seeded: a fresh data folder) and waits on the home screen.
  void Home() {
    beforeBoot = [this](eng::World& w) {
      for (auto& [k, v] : seedTexts) w.prefs().SetString(k, v);
      for (auto& [k, v] : seedInts) w.prefs().SetInt(k, v);
    };
    LaunchToGame();
    world().RunSeconds(0.6);  // the start panel takes no tap for half a second after a panel closes
  }

  // The lane the hero should hold now, in its run frame: towards the nearest
  // thing worth taking ahead (a cage or key box to shoot open, a gate that
  // helps the gun), else the middle; then the nearest lane clear of every
  // standing obstacle close ahead. A cage stays wanted until it is close, so
  // the gun gets its chance to break it.
  float ClearLane() {
    eng::Node* frame = hero()->node()->parent();
    eng::Node* levelRoot = LevelManager::instance()->insLevel.get();
    if (!frame || !levelRoot) return 0.0f;
    const float x = hero()->node()->localPosition().x;
    const float limit = hero()->widthLimit - 0.2f;
    float wanted = 0.0f;
    float wantedAhead = 1e9f;
    std::vector<std::pair<float, float>> blocked;  // lateral centre, half width (hero's half width added)
    for (content::LevelObjectData* d : content::LevelTrackObjects(*levelRoot)) {
      eng::Node* n = d->node();
      if (!n->activeInHierarchy()) continue;
      const eng::Vec3 p = frame->InverseTransformPoint(n->position());
      const ObsControl* cage = n->GetComponent<ObsControl>();
      const Buff* gate = n->GetComponent<Buff>();
      const bool worth = (cage && !cage->die) || (gate && !gate->isDebuff);
      if (worth && p.z > 3.5f && p.z < 14.0f && p.z < wantedAhead && std::abs(p.x) < limit + 1.0f) {
        wanted = std::clamp(p.x, -limit, limit);
        wantedAhead = p.z;
      }
      if (n->layer() != content::kObstacleLayer || (cage && cage->die)) continue;
      const float reach = cage ? 3.5f : 7.0f;
      if (p.z < -1.0f || p.z > reach) continue;
      blocked.push_back({p.x, d->object.size.x * 0.5f + 0.7f});
    }
    auto clear = [&](float lane) {
      return std::none_of(blocked.begin(), blocked.end(),
                          [&](const auto& b) { return std::abs(lane - b.first) < b.second; });
    };
    if (clear(wanted)) return wanted;
    float best = x;
    float bestCost = 1e9f;
    for (float lane = -limit; lane <= limit + 1e-3f; lane += 0.1f) {
      if (!clear(lane)) continue;
      const float cost = std::abs(lane - x) + 0.2f * std::abs(lane - wanted);
      if (cost < bestCost) bestCost = cost, best = lane;
    }
    return best;
  }

  // The start tap, then the road with the finger held down and moved each frame
  // towards the clear lane, until the merge phase opens; false on a death or a timeout.
  bool PlayRoad(double maxSeconds = 60.0) {
    TapAt(kFreePoint);
    if (GameSettings::GameProcess() != GameSettings::Running) return false;
    eng::Vec2 p = kFreePoint;
    world().input().FeedPointerDown(p);
    world().Step();
    const double end = world().time().unscaledTime + maxSeconds;
    while (GameSettings::GameProcess() == GameSettings::Running && !run()->die) {
      if (world().time().unscaledTime > end) return false;
      const float error = ClearLane() - hero()->node()->localPosition().x;
      const float px = std::clamp(error * 0.25f / std::max(hero()->_proportion, 1e-6f), -30.0f, 30.0f);
      p.x += std::abs(error) > 0.05f ? px : 0.0f;
      if (p.x < 20.0f || p.x > 520.0f) {  // out of room: lift the finger and put it down in the middle
        world().input().FeedPointerUp(p);
        world().Step();
        p = kFreePoint;
        world().input().FeedPointerDown(p);
      } else {
        world().input().FeedPointerMove(p);
      }
      world().Step();
    }
    world().input().FeedPointerUp(p);
    world().Step();
    if (run()->die) return false;
    // The board opens as the last follower lands; the camera flies to it once the road follower stops.
    if (!world().RunUntil([&] { return hub()->startSelect && !run()->ctl->isPlaying(); }, maxSeconds)) return false;
    world().RunSeconds(TestCurvy::kBoardFlightSeconds + 0.1);
    return true;
  }

  // Screen point of the cell a board unit stands on.
  eng::Vec2 UnitPoint(eng::Node* unit) {
    eng::Node* cellNode = unit ? unit->parent() : nullptr;
    return cellNode ? ScreenOf(cellNode->position() + eng::Vec3(0.0f, 0.05f, 0.0f)) : eng::Vec2(0.0f);
  }
  // Closes every new-dinosaur panel that opens, as a player taps them away.
  void CloseNewDinosaurPanels() {
    for (int i = 0; i < 8 && getNew()->isShow; ++i) {
      TapShown(getNew()->normalButton.get());
      world().RunSeconds(0.6);
    }
  }
  // Taps the fight button once the board's controls are up; runs until the
  // battle is decided and its result panel has opened. The level's kill coins
  // are in UI_Manager::levelAllCoinNum then.
  void FightToResult(double maxSeconds = 60.0) {
    ASSERT_TRUE(world().RunUntil([&] { return fightButton()->activeInHierarchy(); }, 5.0)) << "no fight button";
    Tap(fightButton());
    ASSERT_TRUE(hub()->startFighting) << "the tap started no fight";
    ASSERT_TRUE(world().RunUntil([&] { return win()->isShow; }, maxSeconds)) << "no result panel";
    world().RunSeconds(0.3);  // the last dropped coins are counted
  }
  // The base amount the result panel pays for this battle's kill coins.
  static int BaseOf(int tally) { return tally * 10 + 100; }
};
