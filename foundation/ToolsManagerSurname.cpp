// Surnames for made-up arena opponents: syllables of weighted consonant and
// vowel tables, a length rule and a weighted ending. Each name draws from its
// own generator, apart from the game's shared random source, so naming an
// opponent never shifts the draws of the battle or the army.
#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "foundation/ToolsManager.h"

namespace {

// Repeated entries weight the draw.
const std::vector<std::string> kVowels{"a", "a", "a", "a", "a", "e", "e", "e", "e", "e", "e", "e",
                                       "e", "e", "e", "e", "i", "i", "i", "o", "o", "o", "u", "y",
                                       "ee", "ee", "ea", "ea", "ey", "eau", "eigh", "oa", "oo", "ou", "ough", "ay"};
const std::vector<std::string> kCommon{"s", "s", "s", "s", "t", "t", "t", "t", "t", "n", "n",
                                       "r", "l", "d", "sm", "sl", "sh", "sh", "th", "th", "th"};
const std::vector<std::string> kOpening{"sh", "sh", "st", "st", "b", "c", "f", "g",
                                        "h", "k", "l", "m", "p", "p", "ph", "wh"};
const std::vector<std::string> kInner{"x", "ss", "ss", "ch", "ch", "ck", "ck", "dd", "kn", "rt", "gh", "mm",
                                      "nd", "nd", "nn", "pp", "ps", "tt", "ff", "rr", "rk", "mp", "ll"};
const std::vector<std::string> kRare{"j", "j", "j", "v", "v", "w", "w", "w", "z", "qu", "qu"};
const std::vector<int> kSyllables{2, 2, 2, 2, 2, 2, 3, 3, 3, 4};

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

std::string ToolsManager::GenerateSurname(unsigned long long seed) {
  std::mt19937_64 gen(seed != 0 ? seed : (static_cast<unsigned long long>(std::random_device{}()) << 32) ^ std::random_device{}());
  auto draw = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
  auto pick = [&draw](const auto& table) { return table[static_cast<size_t>(draw(static_cast<int>(table.size())))]; };

  const int syllables = pick(kSyllables);
  std::string s;
  for (int i = 0; i < syllables; ++i) {
    const int c = draw(1000);
    const std::vector<std::string>* table = &kCommon;
    if (c >= 775) {
      if (i > 0 && c < 875) table = &kInner;  // never in the first syllable
      else if (c >= 985) table = &kRare;
      else table = &kOpening;
    }
    s += pick(*table);
    s += pick(kVowels);
    if (s.size() < 5) continue;
    if (draw(1000) < 800) break;
    if (s.size() < 7) continue;
    if (draw(1000) < 950) break;
    if (s.size() > 7) break;
  }

  const int len = static_cast<int>(s.size());
  const int e = len < 7 ? draw(1000) + 10 * len : draw(1000) - 25 * len;
  if (e >= 400 && e < 775) {
    s += pick(kCommon);
  } else if (e >= 775 && e < 825) {
    s += pick(kOpening);
  } else if (e >= 825 && e < 840) {
    s += "ski";
  } else if (e >= 840 && e < 860) {
    s += "son";
  } else if (e >= 860) {
    static const std::regex kSoftEnd("(.+)(ay|e|ee|ea|oo)$");
    if (std::regex_search(s, kSoftEnd) || s.size() <= 4) return "Mc" + Capitalised(s);
    s += "ez";
  }
  return Capitalised(s);
}
