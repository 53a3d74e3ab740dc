#include "foundation/DataSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

std::optional<std::string> DataSystem::LoadFromPlayerPrefs(const std::string& key) {
  if (!eng::Prefs::HasKey(key)) return std::nullopt;
  return eng::Prefs::GetString(key);
}

bool DataSystem::SaveFileExists(const std::string& key) {
  return eng::Prefs::HasKey(key) && !eng::Prefs::GetString(key).empty();
}

void DataSystem::Store(const std::string& key, const Json& j) {
  // Text that is not valid UTF-8 (a pasted name, say) is written with U+FFFD
  // rather than failing the save.
  eng::Prefs::SetString(key, j.dump(-1, ' ', false, Json::error_handler_t::replace));
  eng::Prefs::Save();
}

void DataSystem::KeepAside(const std::string& key, const std::string& text, const std::string& why) {
  // The first free backup key, or the one that already holds this very text.
  std::string aside = key + ".broken";
  for (int n = 2; eng::Prefs::HasKey(aside) && eng::Prefs::GetString(aside) != text; ++n)
    aside = key + ".broken" + std::to_string(n);
  eng::Prefs::SetString(aside, text);
  eng::Prefs::Save();
  eng::Log::Error(eng::Str("stored record \"", key, "\" is unreadable (", why, "); kept as \"", aside,
                           "\", starting from defaults"));
}
