#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace app {

namespace {
// The languages of the localisation table; "C" picks its column for no language.
constexpr const char* kLangCodes[] = {"en", "zh_CN", "zh_TW", "ja", "ko", "pt", "es", "id", "vi", "C"};
constexpr int kMinSide = 100, kMaxSide = 8192;  // pixels

// from_chars takes no blanks, no sign and no overflow for an unsigned number, and the end test
// refuses leftovers: "12x" stops after 12 and returns false, though out then already holds 12.
bool WholeNumber(std::string_view v, uint64_t& out) {
  if (v.empty()) return false;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size();
}

bool Seconds(std::string_view v, double& out) {
  if (v.empty()) return false;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The floating-point from_chars also reads "inf" and "nan", which isfinite turns away; "0" and
  // "1e3" pass.
  return ec == std::errc() && end == v.data() + v.size() && std::isfinite(out) && out >= 0.0;
}

std::string LangList() {
  std::string s;
  for (const char* c : kLangCodes) s += (s.empty() ? "" : ", ") + std::string(c);
  return s;
}
}  // namespace

const char* Usage() {
  static const std::string text =
      "usage: dino_app [options]\n"
      "  --size WxH          window size in pixels, each side " + std::to_string(kMinSide) + " to " +
      std::to_string(kMaxSide) + " (default 540x960)\n"
      "  --lang CODE         language of the texts: " + LangList() + "\n"
      "                      (default: from LC_ALL or LANG)\n"
      "  --data-dir DIR      where the save and logs live (default $XDG_DATA_HOME/dinoherd,\n"
      "                      else ~/.local/share/dinoherd)\n"
      "  --seed N            seed of the random generator (a whole number; default from the clock)\n"
      "  --headless          no window: run the game loop and print what happened\n"
      "  --seconds S         stop after S seconds (headless default 5)\n"
      "  --screenshot FILE   write a PNG of the window (not with --headless) ...\n"
      "  --after S           ... after S seconds (default 1)\n"
      "  --stats             print the frame rate and frame times of the last scene at exit\n"
      "  --verbose           also show the chatty log lines (design events) on the terminal\n"
      "  --version           print the version and exit\n"
      "  --help              this text\n"
      "environment:\n"
      "  DINO_DATA_DIR       the save folder, when --data-dir is not given\n"
      "  DINO_CONTENT_DIR    the game's content folder (default: next to the program, the\n"
      "                      installed share/dinoherd/data, or, for a program in its build\n"
      "                      folder, the source tree's content/data)\n"
      "  SDL_VIDEODRIVER     a video driver to insist on (e.g. offscreen)\n";
  return text.c_str();
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  auto fail = [&](std::string why) {
    // The first complaint wins. With --data-dir as the last word, next reports the missing value
    // and the empty-folder complaint that follows is dropped.
    if (o.error.empty()) o.error = std::move(why);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        fail(std::string(what) + " needs a value");
        return "";
      }
      // Moving i here makes the loop skip the value, which would otherwise be read as an option.
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--size") {
      const std::string v = next("--size");
      int w = 0, h = 0;
      char tail = 0;
      // The trailing %c catches leftovers: "540x960" converts two items and passes, "540x960px"
      // converts three and "540" one, so both are refused.
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) == 2 && w >= kMinSide && h >= kMinSide &&
          w <= kMaxSide && h <= kMaxSide) {
        o.width = w;
        o.height = h;
      } else {
        fail("--size wants WxH with each side from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
             " pixels, e.g. 540x960 (got \"" + v + "\")");
      }
    } else if (a == "--lang") {
      const std::string v = next("--lang");
      bool known = false;
      // The match is exact, case included: zh_TW is known, zh_tw is not.
      for (const char* c : kLangCodes) known = known || v == c;
      if (known)
        o.lang = v;
      else
        fail("--lang \"" + v + "\" is not one of the ten languages: " + LangList());
    } else if (a == "--data-dir") {
      o.dataDir = next("--data-dir");
      if (o.dataDir.empty()) fail("--data-dir needs a folder");
    } else if (a == "--seed") {
      const std::string v = next("--seed");
      if (!WholeNumber(v, o.seed)) fail("--seed wants a whole number from 0 to 18446744073709551615 (got \"" + v + "\")");
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      const std::string v = next("--seconds");
      if (!Seconds(v, o.seconds)) fail("--seconds wants a number of seconds, 0 or more (got \"" + v + "\")");
    } else if (a == "--screenshot") {
      o.screenshot = next("--screenshot");
      if (o.screenshot.empty()) fail("--screenshot needs a file name");
    } else if (a == "--after") {
      const std::string v = next("--after");
      if (!Seconds(v, o.after)) fail("--after wants a number of seconds, 0 or more (got \"" + v + "\")");
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      fail("unknown option " + a);
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (o.headless && !o.screenshot.empty()) fail("--screenshot needs the window: it can't be used with --headless");
  return o;
}

}  // namespace app
