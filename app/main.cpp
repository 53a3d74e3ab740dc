// The game program: the desktop window, or the headless loop with --headless.
// Built without the window (dino_headless, or DINO_APP off) it always runs headless
// and links no window, sound or GL library.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "app/Boot.h"
#include "app/ContentLocation.h"
#include "app/FrameTimes.h"
#include "app/Options.h"
#include "engine/Engine.h"
#ifdef DINO_WINDOW
#include "app/FrontEnd.h"
#endif

#ifndef DINO_VERSION
#define DINO_VERSION "0"
#endif

int main(int argc, char** argv) {
  app::UseOneHeap();
  app::Options o = app::ParseOptions(argc, argv);
  if (o.version) {
    std::printf("dinoherd %s\n", DINO_VERSION);
    return 0;
  }
  if (!o.error.empty()) {
    std::fprintf(stderr, "%s\n(dino_app --help lists the options)\n", o.error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
#ifndef DINO_WINDOW
  if (!o.headless) {
    if (!o.screenshot.empty()) {
      std::fprintf(stderr, "this build of the game has no window: --screenshot can't be used\n");
      return 2;
    }
    o.headless = true;
  }
#endif
  if (o.verbose) eng::Log::SetThreshold(eng::LogLevel::Debug);

  // Without its content the game can only fail in many ways: stop at once.
  const app::ContentLocation content = app::FindContent();
  if (content.dir.empty()) {
    std::fprintf(stderr, "dinoherd: %s\n", content.problem.c_str());
    return 2;
  }
  eng::Resources::SetDataFolder(content.dir);

#ifdef DINO_WINDOW
  // Say so before anything is made on disk (the data folder, the save, the log).
  if (std::string why; !o.headless && !app::DisplayAvailable(&why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
#endif
  std::string noFolder;
  const std::string dataFolder = eng::ResolveDataFolder(o.dataDir, &noFolder);
  if (dataFolder.empty()) {
    std::fprintf(stderr, "dinoherd: %s\n", noFolder.c_str());
    return 2;
  }
  auto options = eng::World::Options::At(dataFolder);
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

#ifdef DINO_WINDOW
  if (!o.headless) return app::RunWindow(world, o);
#endif

  const double seconds = o.seconds > 0.0 ? o.seconds : 5.0;
  if (o.stats) {
    // Each frame timed on its own; the first second (the loading screen and the scene's set-up) is not counted.
    using Clock = std::chrono::steady_clock;
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    std::vector<double> busy;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      world.Step();
      if (i >= 60) busy.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const app::Spread s = app::SpreadOf(busy);
    std::printf("frame stats (headless), scene \"%s\": %zu frames after the first second; ms per frame: median "
                "%.4f, p90 %.4f, p99 %.4f, max %.4f\n",
                world.activeSceneName().c_str(), s.count, s.median, s.p90, s.p99, s.max);
  } else {
    world.RunSeconds(seconds);
  }
  std::cout << "dinoherd (headless): " << world.time().frameCount << " frames, " << world.time().time
            << " s of game time, scene " << world.activeScene() << " \"" << world.activeSceneName() << "\", "
            << world.roots().size() << " root objects; data in " << world.dataFolder() << "\n";
  world.Quit();  // the last flush, which may fail too
  const eng::PrefsStore& store = world.prefs();
  if (!store.saveProblem().empty()) std::cout << "progress was not saved: " << store.saveProblem() << "\n";
  if (store.failedFlushes() > 0)
    std::cout << "saving failed " << store.failedFlushes() << " time(s) during play (last: " << store.flushProblem()
              << "); " << (store.savingFails() ? "the last changes were not saved" : "a later save went through")
              << "\n";
  return 0;
}
