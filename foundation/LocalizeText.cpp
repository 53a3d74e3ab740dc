#include "foundation/LocalizeText.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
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
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
  text->SetText(std::move(s));
}
