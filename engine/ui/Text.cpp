/*
 * Stores a new string and marks the vertices dirty only if it differs.
 */
#include "engine/ui/Text.h"

namespace eng {

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  SetVerticesDirty();
}

}  // namespace eng
