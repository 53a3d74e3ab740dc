// Where the save lives: the XDG rules, and no shared folder when HOME is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/App.h"

namespace {

// Sets or clears an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct Case {
  const char* name;
  std::optional<std::string> xdg, home;
  std::string accountHome;
  std::string expected;  // empty: a refusal
};
[[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DataFolder : public ::testing::TestWithParam<Case> {};

TEST_P(DataFolder, FollowsTheXdgRulesAndNeverFallsBackToASharedFolder) {
  const Case& c = GetParam();
  EnvVar dino("DINO_DATA_DIR", std::nullopt), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
  std::string problem;
  EXPECT_EQ(eng::ChooseDataFolder("", c.accountHome, &problem), c.expected);
  if (c.expected.empty())
    EXPECT_NE(problem.find("--data-dir"), std::string::npos) << problem;
  else
    EXPECT_EQ(problem, "");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolder,
    ::testing::Values(
        Case{"AbsoluteXdg", "/data/xdg", "/home/rex", "/home/acct", "/data/xdg/dinoherd"},
        Case{"RelativeXdgIsIgnored", "rel/xdg", "/home/rex", "/home/acct", "/home/rex/.local/share/dinoherd"},
        Case{"EmptyXdgIsUnset", "", "/home/rex", "/home/acct", "/home/rex/.local/share/dinoherd"},
        Case{"NoHomeUsesTheAccountsHome", std::nullopt, std::nullopt, "/home/acct",
             "/home/acct/.local/share/dinoherd"},
        Case{"ARelativeHomeUsesTheAccountsHome", std::nullopt, "somewhere", "/home/acct",
             "/home/acct/.local/share/dinoherd"},
        Case{"NoHomeAtAllIsARefusal", "rel", std::nullopt, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
