/*
 * Decodes a name code point by code point and rebuilds it as valid one-line text. CleanPlayerName
 * and IsBlankName both rely on DecodeOne, which returns a length of 0 for a broken sequence.
 */
#include "arena/PlayerName.h"

#include <cstdint>

namespace arena {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when invalid.
size_t DecodeOne(std::string_view s, size_t i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = 0;
  uint32_t min = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    // min is the smallest code point that needs this length; the bytes C0 80 decode to 0, below
    // 0x80, and are refused as overlong.
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 gives 3, then 0xE9.
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsBlank(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}

}  // namespace

std::string CleanPlayerName(std::string_view typed, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < typed.size() && chars < maxChars;) {
    uint32_t cp = 0;
    const size_t n = DecodeOne(typed, i, cp);
    if (n == 0) {
      out += kReplacement;
      // Skips a single byte, so decoding can pick up again at the next valid character.
      ++i;
    } else {
      // Line breaks, tabs and other control characters have no place in a one-line name.
      if (!(cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))) out.append(typed.substr(i, n));
      else if (cp == '\t') out += ' ';
      else {
        i += n;
        // Skips the count below, so dropped characters do not use up the limit.
        continue;
      }
      i += n;
    }
    ++chars;
  }
  if (IsBlankName(out)) out.clear();
  return out;
}

bool IsBlankName(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t n = DecodeOne(text, i, cp);
    // A broken byte counts as visible content.
    if (n == 0) return false;
    if (!IsBlank(cp)) return false;
    i += n;
  }
  return true;
}

}  // namespace arena
