#include "foundation/LocalizeText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizationManager.h"

void LocalizeText::Start() { SetText(textKey); }

void LocalizeText::SetText(TextKey key) {
  eng::Text* text = node()->GetComponent<eng::Text>();
  if (!text) {
    eng::Log::Warning(eng::Str("LocalizeText on ", node()->name(), " has no text control"));
    return;
  }
  LocalizationManager::SetText(key, text);
  // The table writes a line break as the two characters backslash and n.
  std::string s = text->text();
  // GCC 12 warns of an overlapping copy inside replace() that can't happen
  // (its -Wrestrict false alarm on inlined string code); silenced here only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
  text->SetText(std::move(s));
}
