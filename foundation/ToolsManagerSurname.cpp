// ToolsManager::GenerateSurname: opponents' names built from weighted
// syllable tables (repeated entries weigh the draw).
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "foundation/ToolsManager.h"

namespace {

// One entry is drawn with equal chance, so "e", with 11 of the 36 places, comes up in about 31% of
// vowel picks.
const std::vector<std::string> kVowels = {"a", "a", "a", "a", "a", "e", "e", "e", "e", "e", "e", "e",
                                          "e", "e", "e", "e", "i", "i", "i", "o", "o", "o", "u", "y",
                                          "ee", "ee", "ea", "ea", "ey", "eau", "eigh", "oa", "oo", "ou", "ough", "ay"};
const std::vector<std::string> kCommon = {"s", "s", "s", "s", "t", "t", "t", "t", "t", "n", "n",
                                          "r", "l", "d", "sm", "sl", "sh", "sh", "th", "th", "th"};
const std::vector<std::string> kOpening = {"sh", "sh", "st", "st", "b", "c", "f", "g",
                                           "h", "k", "l", "m", "p", "p", "ph", "wh"};
const std::vector<std::string> kInner = {"x", "ss", "ss", "ch", "ch", "ck", "ck", "dd", "kn", "rt", "gh", "mm",
                                         "nd", "nd", "nn", "pp", "ps", "tt", "ff", "rr", "rk", "mp", "ll"};
const std::vector<std::string> kRare = {"j", "j", "j", "v", "v", "w", "w", "w", "z", "qu", "qu"};
// Upper limit of rounds, each a consonant part plus a vowel part; the length checks in
// GenerateSurname can stop sooner.
const std::vector<int> kSyllables = {2, 2, 2, 2, 2, 2, 3, 3, 3, 4};

std::string Capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

std::string ToolsManager::GenerateSurname() {
  std::mt19937_64 gen(surnameSeed ? surnameSeed() : std::random_device{}());
  // Gives 0 to n - 1 inclusive, so n must be at least 1 and the tables must not be empty.
  const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  const auto pick = [&](const std::vector<std::string>& t) -> const std::string& {
    return t[static_cast<size_t>(draw(static_cast<int>(t.size())))];
  };
  const int n = kSyllables[static_cast<size_t>(draw(static_cast<int>(kSyllables.size())))];
  std::string s;
  for (int i = 0; i < n; ++i) {
    // Out of 1000: below 775 is common, 775 to 874 inner, 875 to 984 opening, 985 and up rare. In
    // the first round the inner band falls to the opening table, so a name cannot start with "ck"
    // or "mm".
    const int c = draw(1000);
    const std::vector<std::string>* table = &kOpening;
    if (c < 775) table = &kCommon;
    else if (i > 0 && c < 875) table = &kInner;
    else if (c >= 985) table = &kRare;
    s += pick(*table);
    s += pick(kVowels);
    // Under 5 letters the name takes another round if one is left. From 5 letters it stops 80% of
    // the time; from 7, a second roll stops 95% of the rest, and 8 or more always stop.
    if (s.size() < 5) continue;
    if (draw(1000) < 800) break;
    if (s.size() < 7) continue;
    if (draw(1000) < 950) break;
    if (s.size() > 7) break;
  }
  const int len = static_cast<int>(s.size());
  // Short names lean towards the high bands and long ones away from them. With 5 letters e is 50
  // to 1049, so a draw of 810 reaches 860. With 7 letters e is at most 999 - 175 = 824, which
  // rules out "Mc", "ez", "son" and "ski".
  const int e = len < 7 ? draw(1000) + 10 * len : draw(1000) - 25 * len;
  if (e >= 860) {
    static const std::regex kSoftEnd("(.+)(ay|e|ee|ea|oo)$");
    // The prefix replaces a suffix, hence the early return; "ez" is left for longer names without
    // one of these endings.
    if (std::regex_match(s, kSoftEnd) || len <= 4) return "Mc" + Capitalised(s);
    s += "ez";
  } else if (e >= 840) {
    s += "son";
  } else if (e >= 825) {
    s += "ski";
  } else if (e >= 775) {
    s += pick(kOpening);
  } else if (e >= 400) {
    s += pick(kCommon);
  }
  return Capitalised(s);
}
