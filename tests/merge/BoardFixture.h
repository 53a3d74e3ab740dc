// The merge board on the real game scene without a run: the stored roster is
// seeded before the boot, the board is rebuilt from it as a run's start does,
// the camera is put over the board and the merge phase is opened as the last
// landing opens it (the road's own way there is played in tests/runner_road).
// Helpers find cells on screen, drag with the real pointer and describe the
// board in one line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/TemplateData.h"
#include "engine/scene/Camera.h"
#include "engine/core/Prefs.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/ToolsManager.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "tests/foundation/ShellTest.h"
#include "testkit/BoardView.h"
#include "testkit/Touch.h"

class BoardFixture : public ShellTest {
 protected:
  // The first-merge tip is done unless a test seeds otherwise.
  BoardFixture() { seedInts = {{"FirstTip", 1}}; }

  // Boots to the game scene, rebuilds the board from the roster and opens the merge phase.
  void OpenBoard() {
    auto previous = beforeBoot;  // a test's own SDK script, say
    beforeBoot = [this, previous](eng::World& w) {
      if (previous) previous(w);
      WriteSeeds(w);
    };
    LaunchToGame();
    PoseCameraOverBoard();
    hub()->CreateDinosaur();
    GameSettings::SetGameProcess(GameSettings::Merge);  // as the road's end sets it
    hub()->OpenMergePhase();
    world().RunSeconds(1.1);  // the units grow in, the board's controls fade in
  }

  void PoseCameraOverBoard() { ASSERT_TRUE(testkit::PoseCameraOverBoard()) << "no level, layout or camera"; }

  DinosaurCtr* hub() { return DinosaurCtr::instance(); }
  GridManager* grid() { return GridManager::instance(); }
  BattleGrid* cell(int i) { return grid()->allGrids.at(static_cast<size_t>(i)).get(); }
  Dinosaur* unitOn(int i) { return cell(i)->dinosaur.get(); }

  // Screen point of a world point through the board's camera.
  eng::Vec2 ScreenOf(eng::Vec3 p) {
    const eng::Vec3 s = ToolsManager::Instance()->currentCam->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // Screen point of the middle of a cell's top.
  eng::Vec2 CellPoint(int i) { return testkit::CellPoint(i, 0.05f); }
  // Screen point of the middle of a UI object.
  eng::Vec2 UiPoint(eng::Node* n) { return n->GetComponent<eng::RectTransform>()->screenRect().center(); }

  // Presses at `from`, drags through the pointer to `to` in a few frames and releases there.
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    testkit::Touch finger(world());
    finger.Drag(from, to, 4, 0);
    finger.Run();
    world().RunSeconds(0.7);  // settle, grow-in and the delayed panel
  }
  // Presses the unit on cell `from` and carries it over cell `over` (a frame
  // each); the finger stays down, handed back for the rest of the gesture.
  testkit::Touch Carry(int from, int over) {
    testkit::Touch finger = Finger();
    finger.Press(CellPoint(from));
    finger.MoveTo(CellPoint(over));
    finger.Run();
    return finger;
  }
  // Merges cell `from` into cell `to` within two frames: pressed on one, released on the other.
  void QuickMerge(int from, int to) {
    testkit::Touch finger = Finger();
    finger.Press(CellPoint(from));
    finger.Release(CellPoint(to));
    finger.Run();
  }

  // Names every unit after its cell ("c0" ...) so the board line shows where each went.
  void NameUnits() {
    for (size_t i = 0; i < grid()->allGrids.size(); ++i)
      if (Dinosaur* d = unitOn(static_cast<int>(i))) d->node()->SetName("c" + std::to_string(i));
  }
  // The first `n` cells in one line: each unit's object name, "-" for a free cell.
  // A cell whose taken flag or holder disagrees with its unit shows "?".
  std::string Board(int n = 9) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      BattleGrid* c = cell(i);
      Dinosaur* d = c->dinosaur.get();
      std::string s = d ? d->node()->name() : "-";
      if (d && (!c->isUsed || d->node()->parent() != c->node())) s = "?";
      if (!d && c->isUsed) s = "?";
      out += (i ? " " : "") + s;
    }
    return out;
  }
};
