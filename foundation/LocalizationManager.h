// LocalizationManager: the fixed interface texts in the device's language.
// When it wakes it picks one of ten language columns from the system
// language, reads the built-in table "Xml/LocalizeExcel" into a shared
// key-to-text dictionary and picks that column's font. Texts the game builds
// at run time (numbers, names) do not pass through here.
//
// Table: <Root> of rows, each with "Key" and one attribute per column code.
// A row without a text in the chosen column shows the English text; a key
// the table lacks shows the key itself (logged once).
#pragma once

#include "foundation/XmlPathType.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/App.h"
#include "engine/scene/Component.h"
#include "foundation/TextKey.h"

namespace eng {
class Text;
}

class LocalizationManager : public eng::Component {
 public:
  static constexpr int kColumnCount = 10;           // language columns of the table
  static constexpr const char* kTablePath = "LocalizeExcel";  // under the resource folder "Xml/"
  static constexpr const char* kFallbackColumn = "En";        // what a missing text falls back to

  // A column of the table: its code (the attribute name) and its font index.
  struct Column {
    const char* code;
    int index;
  };

  // One font name per column index (scene data); the names are the families
  // of content/data/fonts.json, which the front end maps to font files.
  std::vector<std::string> fontList{"Noto Sans",        "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP",
                                    "Noto Sans CJK KR", "Noto Sans",        "Noto Sans",        "Noto Sans",
                                    "Noto Sans",        "Noto Sans"};

  static inline std::unordered_map<std::string, std::string> stringDict;  // texts of the chosen column, by key
  static inline std::string _font;                 // font name of the chosen column
  static inline std::string LanguageKey = "En";    // code of the chosen column
  int _languageIndex = 0;                          // index of the chosen column

  // Loads the table as the manager wakes, before any text control starts.
  void Awake() override;

  // The device's language, read on first use and then kept.
  eng::SystemLanguage Language();
  // Rebuilds the dictionary and the font for the device's language.
  void LoadStringXml();
  // Reads the table from where `type` says (a resource path, or the XML text itself).
  void LoadStringXmlFrom(XmlPathType type, const std::string& pathOrText);

  // The column a system language reads: unrecognised gets "Hd", languages
  // without a column (and Chinese without a script) get "En".
  static Column ColumnOf(eng::SystemLanguage language);
  // The text stored under the key (the key itself when the table lacks it).
  static std::string GetStringDict(const std::string& key);
  // The text stored under the member's name.
  static std::string GetStringDict(TextKey key);
  // Shows the key's text on the control, in the chosen font.
  static void SetText(const std::string& key, eng::Text* text);
  // The same for the member's name.
  static void SetText(TextKey key, eng::Text* text);

  const char* TypeName() const override { return "LocalizationManager"; }

 private:
  eng::SystemLanguage _language = eng::SystemLanguage::English;
  bool _isFirstGetLanguage = true;
  static inline std::unordered_set<std::string> missingLogged_;  // keys already reported missing
};
