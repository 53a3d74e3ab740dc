// Made-up opponent surnames: many seeded names keep the shape the tables and
// the length rule give them.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "foundation/ToolsManager.h"

namespace {

bool IsVowelLetter(char c) { return std::string("aeiouy").find(c) != std::string::npos; }

TEST(Surname, SeededNamesKeepTheirShape) {
  // Consonants a name may start with: the common, opening and rare tables, never an inner cluster.
  const std::set<std::string> starts{"s", "t", "n", "r", "l", "d", "sm", "sl", "sh", "th", "st", "b", "c", "f", "g", "h",
                                     "k", "m", "p", "ph", "wh", "j", "v", "w", "z", "qu"};
  const std::regex softEnd("(.+)(ay|e|ee|ea|oo)$");
  int mc = 0;
  std::set<std::string> distinct;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    ToolsManager::surnameSeed = [seed] { return seed; };
    const std::string name = ToolsManager::GenerateSurname();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name, ToolsManager::GenerateSurname()) << "a seed gives its name again";
    distinct.insert(name);
    std::string body = name;
    if (name.rfind("Mc", 0) == 0 && name.size() > 2 && std::isupper(static_cast<unsigned char>(name[2]))) {
      ++mc;
      body = name.substr(2);
      std::string lower = body;
      lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
      EXPECT_TRUE(lower.size() <= 4 || std::regex_search(lower, softEnd)) << name;
    }
    ASSERT_TRUE(std::isupper(static_cast<unsigned char>(body[0]))) << name;
    std::string lower = body;
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    // The first syllable: a starting consonant, then a vowel.
    const bool two = lower.size() > 2 && starts.count(lower.substr(0, 2)) && IsVowelLetter(lower[2]);
    const bool one = lower.size() > 1 && starts.count(lower.substr(0, 1)) && IsVowelLetter(lower[1]);
    EXPECT_TRUE(one || two) << name;
    for (char ch : lower) EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch))) << name;
  }
  ToolsManager::surnameSeed = nullptr;
  EXPECT_GT(mc, 0) << "some names take the Mc form";
  EXPECT_GT(distinct.size(), 1500u);
}

TEST(Surname, UnseededNamesDiffer) {
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) names.insert(ToolsManager::GenerateSurname());
  EXPECT_GT(names.size(), 25u);
}

}  // namespace
