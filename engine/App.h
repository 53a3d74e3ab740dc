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
// $XDG_DATA_HOME/dinoherd, else ~/.local/share/dinoherd. Created when missing.
std::string ResolveDataFolder(const std::string& commandLineOverride = "");

}  // namespace eng
