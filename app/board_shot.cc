// board_shot: a test-only program for the merge board's screenshot. It starts
// the game with a stored roster, opens the merge phase over the board, presses
// the pointer on a unit and drags it part of the way to another cell, then
// hands the world to the window, which writes the PNG while the unit is held.
// Takes the game's options (--size, --data-dir, --screenshot, --after, --seconds).
// Its source is a .cc file so the game program's glob (app/*.cpp) leaves it out.
#include <cstdio>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "app/ShotKit.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "merge/DinosaurCtr.h"
#include "merge/TrashCan.h"
#include "testkit/RosterSeed.h"
#include "testkit/Touch.h"

namespace {

// Keeps the pointer where the drag left it: the window's own pointer (which
// nobody moves under a virtual display) must not pull the unit away.
class HoldPointer : public eng::Component {
 public:
  eng::Vec2 at{0.0f};
  void Update() override { world().input().FeedPointerMove(at); }
};

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = app::shot::ParseAfter(argc, argv, 0);
  if (!parsed) return 2;
  const app::Options& o = *parsed;
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  // A roster of both kinds and a few levels; no first-merge tip.
  world.prefs().SetInt("FirstTip", 1);
  testkit::SeedRoster(world.prefs(), "0,1,3,5,", "3.2.1.1.", "0,2,", "2.1.");
  if (!app::shot::BootToGame(world)) return 1;
  world.Step();

  app::shot::LookAtBoard();
  DinosaurCtr* hub = DinosaurCtr::instance();
  hub->CreateDinosaur();
  hub->startSelect = true;
  TrashCan::Instance()->Show(0.2f);
  world.RunSeconds(0.8);

  // Pick up the unit on cell 4 and carry it most of the way to cell 11 (highlighted under it).
  const eng::Vec2 from = app::shot::CellPoint(4), to = app::shot::CellPoint(11);
  testkit::Touch finger(world);
  finger.Press(from);
  finger.MoveTo(from + (to - from) * 0.8f, 8);
  finger.Run();
  world.CreateNode("HoldPointer")->AddComponent<HoldPointer>()->at = finger.at();
  if (!hub->selectDinosaur) {
    std::fprintf(stderr, "no unit was picked up\n");
    return 1;
  }
  return app::shot::RunWindowChecked(world, o);
}
