// results_shot: a test-only program for the screenshots of the panels that
// close the campaign loop. Its first argument picks the state, then the
// game's options follow (--size, --data-dir, --screenshot, --after, --seconds):
//   tip  the first-merge tip over the first level's pair (finger, text, spotlight)
//   new  the new-dinosaur panel after a merge into level 5, with its turning model
//   win  the campaign win panel with its swinging arrow
// It starts the game with a stored roster, opens the board the way the road's
// end does, drives the pointer where a player would, then hands the world to
// the window, which writes the PNG. The runner and the battle are not in the
// game yet, so the battle's end is stood in for by opening the result panel.
// Its source is a .cc file so the game program's glob (app/*.cpp) leaves it out.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "app/ShotKit.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "foundation/GameSettings.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/High.h"
#include "merge/TrashCan.h"
#include "rewards/WinPanel.h"
#include "testkit/RosterSeed.h"
#include "testkit/Touch.h"

int main(int argc, char** argv) {
  const std::string state = argc > 1 ? argv[1] : "";
  if (state != "tip" && state != "new" && state != "win") {
    std::fprintf(stderr, "usage: results_shot tip|new|win [game options]\n");
    return 2;
  }
  const auto parsed = app::shot::ParseAfter(argc, argv, 1);
  if (!parsed) return 2;
  const app::Options& o = *parsed;
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  world.prefs().SetInt("FirstTip", state == "tip" ? 0 : 1);
  const char* levels = state == "tip" ? "0," : (state == "new" ? "4,1," : "2,3,0,");
  const char* counts = state == "tip" ? "2." : (state == "new" ? "2.3." : "2.1.3.");
  testkit::SeedRoster(world.prefs(), levels, counts);
  if (!app::shot::BootToGame(world)) return 1;
  world.Step();

  // The start tap, then the road's end: the camera over the board and the merge phase.
  WinPanel* win = WinPanel::instance();
  if (win && win->waitStart) win->waitStart->SetActive(false);
  UI_Manager::OnOpenUI.Raise();  // the home screen's buttons slide away, as at the start tap
  world.RunSeconds(0.6);
  app::shot::LookAtBoard();
  DinosaurCtr* hub = DinosaurCtr::instance();
  hub->CreateDinosaur();
  hub->startSelect = true;
  GameSettings::SetGameProcess(GameSettings::Merge);
  world.RunSeconds(0.8);
  if (hub->CheckTipAllowed()) {
    hub->MergeTip();
    High::instance()->DoFingerTip();
  } else {
    TrashCan::Instance()->Show(0.2f);
    if (BuyDinosaur* buy = hub->buyDinosaur.get()) buy->Show(0.2f);
  }

  if (state == "new") {
    // Merge the two level-4 dinosaurs: the first level-5 one opens the panel.
    testkit::Touch finger(world);
    finger.Press(app::shot::CellPoint(0));
    finger.Release(app::shot::CellPoint(1));
    finger.Run();
  } else if (state == "win") {
    hub->startSelect = false;
    GameSettings::SetGameProcess(GameSettings::Battle);
    UI_Manager::levelAllCoinNum = 12;
    if (win) win->Show();
  }
  return app::shot::RunWindowChecked(world, o);
}
