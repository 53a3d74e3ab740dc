// FixedText: a number written with a fixed count of decimals, a tie rounded
// away from zero (7.25 to one decimal is "7.3", -7.25 is "-7.3"), as the game's
// captions have always shown them; printf would round that tie to even.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

inline std::string FixedText(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // The exact binary value with digits to spare, then rounded by hand on its decimal digits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 30, std::fabs(value));
  std::string s = buf;
  const size_t point = s.find('.');
  std::string digits = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(decimals));
  const bool up = s[point + 1 + static_cast<size_t>(decimals)] >= '5';
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[static_cast<size_t>(i)];
  }
  std::string out = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  if (decimals > 0) {
    out += '.';
    out.append(digits, digits.size() - static_cast<size_t>(decimals));
  }
  const bool zero = out.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}
