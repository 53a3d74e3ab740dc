#include "tests/monkey/MonkeyScreen.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "testkit/ScreenCheck.h"

std::string MonkeyScreen(eng::World& world, uint64_t seed) {
  // One watch per run: a new data folder is a new run.
  static std::unique_ptr<testkit::ScreenWatch> watch;
  static std::string folder;
  if (!watch || folder != world.dataFolder()) {
    static constexpr int kSizes[3][2] = {{540, 960}, {1080, 2400}, {1536, 2048}};
    // Seeds 1 to 3 (CI) take a size each; later ones rotate every third seed, so the
    // seeds that start in reach of the arena (a multiple of 3) meet every size too.
    const int* size = kSizes[seed <= 3 ? seed % 3 : (seed / 3) % 3];
    world.SetScreenSize(size[0], size[1]);
    watch = std::make_unique<testkit::ScreenWatch>(world);
    folder = world.dataFolder();
  }
  std::string bad = watch->AfterFrame();
  // DINO_SCREEN_SURVEY=1: print every finding and play on (to see them all at once).
  static const bool survey = std::getenv("DINO_SCREEN_SURVEY") != nullptr;
  if (survey && !bad.empty()) {
    std::printf("%s", bad.c_str());
    return "";
  }
  return bad;
}
