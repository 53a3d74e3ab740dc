// App: the application around the game: quit, pause and focus, the system
// language, device texts, the screen size and the data folder.
#pragma once

#include <string>

namespace eng {

// System languages the game distinguishes.
enum class SystemLanguage {
  Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean,
  Portuguese, Spanish, Indonesian, Vietnamese, French, German, Russian, Italian, Other
};

// Language from a POSIX locale text ("fr_FR.UTF-8", "zh_TW", "C"): "C" and
// "POSIX" and empty read as Unknown.
SystemLanguage LanguageFromLocale(const std::string& locale);

struct AppInfo {
  SystemLanguage language = SystemLanguage::English;
  std::string deviceModel = "Desktop PC";
  std::string operatingSystem = "Linux";  // OS version text
  int screenWidth = 540;                  // pixels
  int screenHeight = 960;                 // pixels
  float dpi = 96.0f;
  bool focused = true;
  bool paused = false;
  bool quitRequested = false;
};

// The user's data folder: --data-dir, else $DINO_DATA_DIR, else
// $XDG_DATA_HOME/dinoherd (only an absolute path counts), else
// ~/.local/share/dinoherd (without HOME, the account's home folder from the
// user database). Created when missing. With no home folder at all it is
// empty, with the reason in *problem: the caller refuses to start rather than
// keep the save in a folder other users share.
std::string ResolveDataFolder(const std::string& commandLineOverride = "", std::string* problem = nullptr);
// The same choice without creating anything; accountHome stands for the home
// folder of the user database.
std::string ChooseDataFolder(const std::string& commandLineOverride, const std::string& accountHome,
                             std::string* problem = nullptr);

}  // namespace eng
