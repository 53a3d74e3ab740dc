/*
 * Maps a locale text to a language and chooses the user's data folder from the command line, the
 * environment or a fallback. The two functions are independent and keep no state.
 */
#include "engine/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

SystemLanguage LanguageFromLocale(const std::string& localeIn) {
  std::string l = localeIn;
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The prefix test catches forms such as C.UTF-8, which name an encoding but no language.
  if (l.empty() || l == "c" || l == "posix" || l.rfind("c.", 0) == 0) return SystemLanguage::Unknown;
  // Cuts at the first separator: pt_br.utf-8 gives pt, and a text without one is kept whole.
  const std::string lang = l.substr(0, l.find_first_of("_-.@"));
  if (lang == "zh") {
    // Script tags and regions both decide, and the traditional ones are tested first, so
    // zh_Hant_CN is Traditional. A plain zh names neither and stays Chinese.
    if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
        l.find("_hk") != std::string::npos || l.find("_mo") != std::string::npos)
      return SystemLanguage::ChineseTraditional;
    if (l.find("hans") != std::string::npos || l.find("_cn") != std::string::npos ||
        l.find("_sg") != std::string::npos)
      return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  struct M {
    const char* code;
    SystemLanguage lang;
  };
  // The code in is the older form of id, so both give Indonesian.
  static const M table[] = {{"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
                            {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
                            {"es", SystemLanguage::Spanish},    {"id", SystemLanguage::Indonesian},
                            {"in", SystemLanguage::Indonesian}, {"vi", SystemLanguage::Vietnamese},
                            {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
                            {"ru", SystemLanguage::Russian},    {"it", SystemLanguage::Italian}};
  for (const M& m : table)
    if (lang == m.code) return m.lang;
  return SystemLanguage::Other;
}

// A variable that is set but empty counts as unset and the next source is tried; without HOME the
// folder goes under the temporary directory.
std::string ResolveDataFolder(const std::string& commandLineOverride) {
  fs::path dir;
  if (!commandLineOverride.empty()) {
    dir = commandLineOverride;
  } else if (const char* env = std::getenv("DINO_DATA_DIR"); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "dinoherd";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "dinoherd";
  } else {
    dir = fs::temp_directory_path() / "dinoherd";
  }
  // The error code form does not throw for file system errors. A failure is logged and the path is
  // still returned, so callers cannot take it as proof that the folder exists.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error(Str("cannot create the data folder ", dir.string(), ": ", ec.message()));
  return dir.string();
}

}  // namespace eng
