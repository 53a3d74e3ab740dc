// The game program. Until the desktop window exists it runs the game loop
// headless for a few seconds and reports what happened.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/Engine.h"

int main(int argc, char** argv) {
  std::string dataDir;
  double seconds = 3.0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else if (a == "--help") {
      std::cout << "usage: dino_app [--data-dir DIR] [--seconds N]\n";
      return 0;
    }
  }
  auto options = eng::World::Options::At(eng::ResolveDataFolder(dataDir));
  options.clock = eng::MakeSystemClock();
  eng::World world(std::move(options));
  const char* locale = std::getenv("LC_ALL");
  if (!locale || !*locale) locale = std::getenv("LANG");
  world.app().language = eng::LanguageFromLocale(locale ? locale : "");
  world.time().targetFrameRate = 60;
  const int launches = world.prefs().GetInt("launches", 0) + 1;
  world.prefs().SetInt("launches", launches);
  world.RunSeconds(seconds);
  world.Quit();
  std::cout << "dinoherd (headless): ran " << world.time().frameCount << " frames, " << world.time().time
            << " s of game time; launch " << launches << "; data in " << world.dataFolder() << "\n";
  return 0;
}
