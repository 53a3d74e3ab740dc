#include "foundation/LocalizationManager.h"

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "foundation/XmlExtend.h"

void LocalizationManager::Awake() { LoadStringXml(); }

eng::SystemLanguage LocalizationManager::Language() {
  // The language is kept after the first read, so a reload on this instance stays with it even if
  // the app's language has changed since.
  if (_isFirstGetLanguage) {
    _isFirstGetLanguage = false;
    _language = world().app().language;
  }
  return _language;
}

LocalizationManager::Column LocalizationManager::ColumnOf(eng::SystemLanguage language) {
  using L = eng::SystemLanguage;
  // Each index must match the order of fontList: Korean gives "Ko" and 4, which picks the fifth
  // entry, "Noto Sans CJK KR".
  switch (language) {
    case L::English: return {"En", 0};
    case L::ChineseSimplified: return {"Cn", 1};
    case L::ChineseTraditional: return {"Ct", 2};
    case L::Japanese: return {"Jp", 3};
    case L::Korean: return {"Ko", 4};
    case L::Portuguese: return {"Pt", 5};
    case L::Spanish: return {"Sp", 6};
    case L::Indonesian: return {"Is", 7};
    case L::Unknown: return {"Hd", 8};
    case L::Vietnamese: return {"Vt", 9};
    default: return {"En", 0};
  }
}

void LocalizationManager::LoadStringXml() { LoadStringXmlFrom(XmlPathType::Resources, kTablePath); }

void LocalizationManager::LoadStringXmlFrom(XmlPathType type, const std::string& pathOrText) {
  // Owns the parsed tree. The row nodes are only handles into it, so it has to outlive the loop
  // below.
  pugi::xml_document doc;
  const std::vector<pugi::xml_node> rows = XmlExtend::GetXmlNodeList(doc, pathOrText, "Root", type);

  std::unordered_map<std::string, std::string> dict;
  const Column column = ColumnOf(Language());
  LanguageKey = column.code;
  _languageIndex = column.index;
  if (_languageIndex < static_cast<int>(fontList.size())) {
    _font = fontList[static_cast<size_t>(_languageIndex)];
  } else {
    // With the name empty, SetText leaves each control's own font in place.
    _font.clear();
    eng::Log::Error(eng::Str("LocalizationManager has ", fontList.size(), " fonts, none for column ", column.code));
  }

  for (const pugi::xml_node& row : rows) {
    if (row.type() != pugi::node_element) continue;  // comments are not rows
    std::string key = XmlExtend::GetAttribute<std::string>(row, "Key");
    std::string text = XmlExtend::GetAttribute<std::string>(row, column.code);
    if (text.empty()) text = XmlExtend::GetAttribute<std::string>(row, kFallbackColumn);
    // The key is copied, not moved, because the message below still needs it when the insertion is
    // refused.
    if (!dict.emplace(key, std::move(text)).second)
      eng::Log::Error(eng::Str("localisation table repeats the key \"", key, "\"; the first row stands"));
  }
  stringDict = std::move(dict);
  // Forgets the earlier reports, so a key that the new table lacks is logged again.
  missingLogged_.clear();
}

std::string LocalizationManager::GetStringDict(const std::string& key) {
  if (auto it = stringDict.find(key); it != stringDict.end()) return it->second;
  if (missingLogged_.insert(key).second)
    eng::Log::Error(eng::Str("localisation table has no key \"", key, "\"; the key is shown"));
  return key;
}

std::string LocalizationManager::GetStringDict(TextKey key) { return GetStringDict(std::string(ToString(key))); }

void LocalizationManager::SetText(const std::string& key, eng::Text* text) {
  if (!text) return;
  text->SetText(GetStringDict(key));
  if (!_font.empty()) text->font = _font;
}

void LocalizationManager::SetText(TextKey key, eng::Text* text) { SetText(std::string(ToString(key)), text); }
