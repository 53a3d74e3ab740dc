#include "app/Options.h"

#include <cstdlib>
#include <cstring>

namespace app {

const char* Usage() {
  return "usage: dino_app [options]\n"
         "  --size WxH          window size in pixels (default 540x960)\n"
         "  --lang CODE         system language, e.g. en, fr, zh_CN, zh_TW, ja, ko, pt, es, id, vi\n"
         "  --data-dir DIR      where the save and logs live\n"
         "  --seed N            seed of the random generator\n"
         "  --headless          no window: run the game loop and print what happened\n"
         "  --seconds S         stop after S seconds\n"
         "  --screenshot FILE   write a PNG of the window ...\n"
         "  --after S           ... after S seconds (default 1)\n"
         "  --stats             print the frame rate and frame times of the last scene at exit\n";
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        o.error = std::string(what) + " needs a value";
        return "";
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--size") {
      const std::string v = next("--size");
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) == 2 && w >= 100 && h >= 100 && w <= 8192 && h <= 8192) {
        o.width = w;
        o.height = h;
      } else if (o.error.empty()) {
        o.error = "--size wants WxH, e.g. 540x960";
      }
    } else if (a == "--lang") {
      o.lang = next("--lang");
    } else if (a == "--data-dir") {
      o.dataDir = next("--data-dir");
    } else if (a == "--seed") {
      o.seed = std::strtoull(next("--seed"), nullptr, 10);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      o.seconds = std::atof(next("--seconds"));
    } else if (a == "--screenshot") {
      o.screenshot = next("--screenshot");
    } else if (a == "--after") {
      o.after = std::atof(next("--after"));
    } else if (a == "--stats") {
      o.stats = true;
    } else {
      o.error = "unknown option " + a;
    }
  }
  return o;
}

}  // namespace app
