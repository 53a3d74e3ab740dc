/*
 * Parses a whole text strictly as a decimal int, with -1 for failure, so a caller cannot tell a
 * bad text from a real "-1".
 */
#include "foundation/Extend.h"

#include <charconv>
#include <cstdint>

namespace {
bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

int Extend::ToInt(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the sign; from_chars takes a minus itself, so "--5" would otherwise pass.
  if (text.empty() || text.front() < '0' || text.front() > '9') return -1;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover characters fail too: "12a" gives -1, not 12.
  if (ec != std::errc() || end != text.data() + text.size()) return -1;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return -1;
  return static_cast<int>(value);
}
