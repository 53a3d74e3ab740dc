// Command-line options of the game program.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct Options {
  int width = 540;            // window size in pixels (portrait by default)
  int height = 960;
  std::string lang;           // system language override ("fr", "zh_TW", ...)
  std::string dataDir;        // save folder override
  uint64_t seed = 0;          // 0: seeded from the clock
  bool headless = false;      // no window: run the loop and report
  double seconds = 0.0;       // headless: how long to run (0: 5 s); windowed: quit after (0: never)
  std::string screenshot;     // write a PNG of the window ...
  double after = 1.0;         // ... after this many seconds
  bool stats = false;         // print frame rate and frame-time medians at exit
  bool verbose = false;       // chatty log lines on the terminal too
  bool help = false;
  bool version = false;
  std::string error;          // a bad option, for the usage message
};

// Reads argv; unknown options and bad values set `error` (the first one).
Options ParseOptions(int argc, char** argv);
const char* Usage();

}  // namespace app
