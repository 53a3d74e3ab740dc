#include "engine/core/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

SystemLanguage LanguageFromLocale(const std::string& localeIn) {
  std::string l = localeIn;
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (l.empty() || l == "c" || l == "posix" || l.rfind("c.", 0) == 0) return SystemLanguage::Unknown;
  const std::string lang = l.substr(0, l.find_first_of("_-.@"));
  if (lang == "zh") {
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

std::string ChooseDataFolder(const std::string& commandLineOverride, const std::string& accountHome,
                             std::string* problem) {
  if (!commandLineOverride.empty()) return commandLineOverride;
  if (const char* env = std::getenv("DINO_DATA_DIR"); env && *env) return env;
  // An XDG variable holding a relative path is to be ignored, as if unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    if (fs::path(xdg).is_absolute()) return (fs::path(xdg) / "dinoherd").string();
    Log::Warning(Str("XDG_DATA_HOME \"", xdg, "\" is not an absolute path; ignored"));
  }
  std::string home;
  if (const char* env = std::getenv("HOME"); env && fs::path(env).is_absolute())
    home = env;
  else if (fs::path(accountHome).is_absolute())
    home = accountHome;  // no usable HOME in the environment: the account's own home folder
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / "dinoherd").string();
  // Never a shared folder such as /tmp/dinoherd: another user could read or replace the save.
  const std::string why = "no data folder: HOME is not set and the account has no home folder; "
                          "give one with --data-dir or DINO_DATA_DIR";
  Log::Error(why);
  if (problem) *problem = why;
  return "";
}

std::string ResolveDataFolder(const std::string& commandLineOverride, std::string* problem) {
  const passwd* pw = getpwuid(getuid());
  const std::string dir = ChooseDataFolder(commandLineOverride, pw && pw->pw_dir ? pw->pw_dir : "", problem);
  if (dir.empty()) return dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Error(Str("cannot create the data folder ", dir, ": ", ec.message()));
  return dir;
}

}  // namespace eng
