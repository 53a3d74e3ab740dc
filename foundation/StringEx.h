// StringEx: emptiness tests of a text and of a dictionary.
#pragma once

#include <optional>
#include <string>

class StringEx {
 public:
  // True for no text or the empty text (a blank is not empty).
  static bool IsNullOrEmpty(const char* text) { return !text || !*text; }
  static bool IsNullOrEmpty(const std::string& text) { return text.empty(); }
  static bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
  // True for no dictionary or one without entries.
  template <class Dict>
  static bool IsNullOrEmpty(const Dict* dict) {
    return !dict || dict->empty();
  }
};
