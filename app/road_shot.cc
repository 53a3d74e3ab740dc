// road_shot: a test-only program for the road's screenshots. It plays level 1
// headless as a player would (the start tap, drags past the obstacles, or a
// straight run into the second cage), freezes the game on the moment to show
// and hands the world to the window, which writes the PNG. "formation" plays
// level 2 instead (stored as the current level, as a saved game holds it):
// drags steer the hero in line with each of its three cages, so two freed
// dinosaurs follow in formation behind the mount.
//   road_shot death|landing|formation [the game's options: --size, --data-dir, --screenshot, --after, --seconds]
// Its source is a .cc file so the game program's glob (app/*.cpp) leaves it out.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "app/ShotKit.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "merge/DinosaurCtr.h"
#include "runner/ReStartPanel.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "testkit/RoadPilot.h"
#include "testkit/Touch.h"

namespace {

// A point of the screen clear of every control, where the start tap and the swipes happen.
constexpr glm::vec2 kFreePoint{270.0f, 420.0f};

float HeroZ() { return PlayerControl::RunnerPlayerMove::instance()->node()->position().z; }
float HeroX() { return PlayerControl::RunnerPlayerMove::instance()->node()->position().x; }

// Holds the finger down and slides it sideways until the hero stands at x
// (world units), then rests it and lets go.
void SteerTo(eng::World& w, float x) {
  testkit::Touch finger(w);
  finger.Press(kFreePoint);
  finger.Step();
  for (int i = 0; i < 90 && std::fabs(HeroX() - x) > 0.1f; ++i) {
    finger.MoveBy({HeroX() < x ? 3.0f : -3.0f, 0.0f});
    finger.Step();
  }
  finger.Wait(10);
  finger.Release();
  finger.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "death" && mode != "landing" && mode != "formation") {
    std::fprintf(stderr, "usage: road_shot death|landing|formation [options]\n");
    return 2;
  }
  const auto parsed = app::shot::ParseAfter(argc, argv, 1);
  if (!parsed) return 2;
  const app::Options& o = *parsed;
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  world.prefs().SetInt("FirstTip", 1);
  if (mode == "formation") {
    // Level 2 is the saved game's current level, with the gun upgraded on the
    // start panel five times each (the third cage takes a stronger shot).
    world.prefs().SetInt("Level ", 1);
    world.prefs().SetInt("LevelTextString", 2);
    world.prefs().SetInt(Weapon::RateKey, 5);
    world.prefs().SetInt(Weapon::DamageKey, 5);
  }
  if (!app::shot::BootToGame(world)) return 1;
  world.RunSeconds(0.6);
  testkit::Touch finger(world);
  finger.Tap(kFreePoint, 0);
  finger.Run();
  if (mode == "death") {
    if (!world.RunUntil([] { return ReStartPanel::instance()->isShowing(); }, 60.0)) {
      std::fprintf(stderr, "the hero did not fall\n");
      return 1;
    }
    world.RunSeconds(0.3);
  } else if (mode == "formation") {
    // In line with each cage in turn, so the gun opens it before the hero reaches it.
    SteerTo(world, -1.0f);
    world.RunUntil([] { return HeroZ() >= 28.0f; }, 30.0);
    SteerTo(world, 1.0f);
    world.RunUntil([] { return HeroZ() >= 39.0f; }, 30.0);
    SteerTo(world, 0.0f);
    world.RunUntil([] { return HeroZ() >= 47.4f; }, 30.0);
    SteerTo(world, -0.8f);
    if (!world.RunUntil([] { return HeroZ() >= 69.0f; }, 30.0) || DinosaurCtr::instance()->followList.size() < 2) {
      std::fprintf(stderr, "the run freed %zu followers\n", DinosaurCtr::instance()->followList.size());
      return 1;
    }
  } else {
    testkit::SteerPastLevelOne(world, kFreePoint);
    if (!world.RunUntil([] { return GameSettings::GameProcess() == GameSettings::Merge; }, 60.0)) {
      std::fprintf(stderr, "the road's end was not reached\n");
      return 1;
    }
    world.RunSeconds(3.0);  // the walk to the road's end, and half the walk onto the cell
  }
  world.time().timeScale = 0.0f;  // the moment stays while the window draws it
  return app::shot::RunWindowChecked(world, o);
}
