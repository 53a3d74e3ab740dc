// arena_shot: a test-only program for the arena's screenshots. It starts the
// game, enters the arena through its home button, and then either types a
// name into the first visit's form and opens the flag list (ARENA_SHOT_FORM),
// or confirms a name, takes a won match's trophies and opens the ranking
// board as the result panel does, mid-count (ARENA_SHOT_BOARD). Then it hands
// the world to the window, which writes the PNG.
// Takes the game's options (--size, --data-dir, --screenshot, --after, --seconds).
#include <cstdio>
#include <string>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/ShotCheck.h"
#include "app/Options.h"
#include "app/ShotKit.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

void Tap(eng::World& world, const std::string& name) { app::shot::TapNode(world, name); }

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = app::shot::ParseAfter(argc, argv, 0);
  if (!parsed) return 2;
  const app::Options& o = *parsed;
  auto owned = app::shot::MakeWorld(o);
  eng::World& world = *owned;
  world.prefs().SetInt("FirstTip", 1);
  if (!app::shot::BootToGame(world)) return 1;
  world.Step();
  Tap(world, "ArenaButton");
  // The arena's intro runs before the form fades in and takes taps.
  world.RunSeconds(2.5);
  if (!NameAndCountry::Instance() || !NameAndCountry::Instance()->isOpen) {
    std::fprintf(stderr, "the name form did not open\n");
    return 1;
  }
  Tap(world, "NameField");
  world.input().FeedText("Rex \"Bones\"");
  world.Step();
#ifdef ARENA_SHOT_FORM
  Tap(world, "Country");
  world.RunSeconds(0.2);
#else
  // A name and a flag, then three won matches as the result panel reports them.
  NameAndCountry::Instance()->dropdown->SetValue(4);
  Tap(world, "Confirm");
  world.RunSeconds(0.6);
  for (int i = 0; i < 3; ++i) ScoreManager::Instance()->AddScore(25);
  ScoreRank::Instance()->Open(1.0f);
  world.RunSeconds(1.6);
#endif
  return app::shot::RunWindowChecked(world, o);
}
