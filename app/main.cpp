// The game program: the desktop window, or the headless loop with --headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/Boot.h"
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
  const app::Options o = app::ParseOptions(argc, argv);
  if (o.help || !o.error.empty()) {
    if (!o.error.empty()) std::fprintf(stderr, "%s\n", o.error.c_str());
    std::fputs(app::Usage(), o.error.empty() ? stdout : stderr);
    return o.error.empty() ? 0 : 2;
  }

  auto options = eng::World::Options::At(eng::ResolveDataFolder(o.dataDir));
  if (o.headless) {
    // Real time moves with the frames, so real-time waits behave as in a window.
    auto sys = eng::MakeSystemClock();
    options.clock = std::make_unique<eng::ManualClock>(sys->UtcNow(), sys->UtcOffsetSeconds());
  } else {
    options.clock = eng::MakeSystemClock();
  }
  options.seed = o.seed ? o.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  eng::World world(std::move(options));
  std::string locale = o.lang;
  if (locale.empty()) {
    const char* env = std::getenv("LC_ALL");
    if (!env || !*env) env = std::getenv("LANG");
    locale = env ? env : "";
  }
  world.app().language = eng::LanguageFromLocale(locale);
  world.SetScreenSize(o.width, o.height);
  app::BootGame(world);

  if (!o.headless) return app::RunWindow(world, o);

  const double seconds = o.seconds > 0.0 ? o.seconds : 5.0;
  world.RunSeconds(seconds);
  std::cout << "dinoherd (headless): " << world.time().frameCount << " frames, " << world.time().time
            << " s of game time, scene " << world.activeScene() << " \"" << world.activeSceneName() << "\", "
            << world.roots().size() << " root objects; data in " << world.dataFolder() << "\n";
  world.Quit();
  return 0;
}
