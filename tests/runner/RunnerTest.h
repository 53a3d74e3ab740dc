// The runner act on the real game scene: the start tap, a scripted drag of
// the pointer, and reads of the hero, the gun and the road objects.
#pragma once

#include <string>
#include <vector>

#include "tests/foundation/ShellTest.h"
#include "content/TemplateData.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "merge/DinosaurCtr.h"
#include "runner/Buff.h"
#include "runner/ObsControl.h"
#include "runner/PlayerCollision.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/SlotMachines.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"

class RunnerTest : public ShellTest {
 protected:
  using Hero = PlayerControl::RunnerPlayerMove;

  // A point of the home screen clear of every button.
  glm::vec2 FreePoint() const { return {270.0f, 420.0f}; }

  // Launches on a level index (0..52) and runs to the home screen.
  eng::World& LaunchOnLevel(int index) {
    auto previous = beforeBoot;
    beforeBoot = [index, previous](eng::World& w) {
      if (previous) previous(w);
      w.prefs().SetInt("Level ", index);
      w.prefs().SetInt("LevelTextString", index + 1);
    };
    LaunchToGame();
    // The book and the shop close themselves as the scene starts, and the start
    // panel takes no tap for half a second after a panel closes.
    world().RunSeconds(0.6);
    return world();
  }

  // Runs that test the road itself, not the obstacles: contacts no longer kill.
  void IgnoreObstacles() {
    if (PlayerCollision* c = hero()->node()->GetComponent<PlayerCollision>()) world().Destroy(c);
  }

  // The start tap on the home screen.
  void TapToStart() { TapAt(FreePoint()); }

  Hero* hero() { return Hero::instance(); }
  TestCurvy* run() { return TestCurvy::instance(); }
  Weapon* gun() { return hero()->weaponController->weapon.get(); }
  eng::Node* level() { return LevelManager::instance()->insLevel.get(); }

  // Runner components of the current level, in file order.
  template <class T>
  std::vector<T*> Track() {
    std::vector<T*> out;
    for (content::LevelObjectData* d : content::LevelTrackObjects(*level()))
      if (T* t = d->node()->GetComponent<T>()) out.push_back(t);
    return out;
  }

  // Holds the pointer down, moves it by dx pixels per frame for `frames`
  // frames, rests the finger for `rest` frames (the swipe dies away), lets go.
  void Drag(float dxPerFrame, int frames, int rest = 20) {
    testkit::Touch finger = Finger();
    finger.Swipe(FreePoint(), {dxPerFrame, 0.0f}, frames, rest);
    finger.Run();
  }

  // Steps until the hero has run `z` world units along +z (the straight start of every road).
  void RunToZ(float z, double maxSeconds = 30.0) {
    EXPECT_TRUE(world().RunUntil([&] { return hero()->node()->position().z >= z; }, maxSeconds)) << "z " << z;
  }

  // The track object of the current level with that name.
  eng::Node* TrackObject(const std::string& name) {
    eng::Node* track = level() ? level()->Find(content::kTrackName) : nullptr;
    return track ? track->Find(name) : nullptr;
  }
};
