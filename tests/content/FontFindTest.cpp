// The font list's files are found on the system: listed files first, a
// missing one by its family through fontconfig, and one clear line when
// there is no font at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "content/FontTable.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

struct FontFind : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("dino_fonts_" + std::to_string(::getpid()));
  std::map<std::pair<std::string, std::string>, int> asked;  // family, lang -> lookups
  std::map<std::string, content::FontFile> installed;        // family -> what the system has

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::string MakeFile(const char* name) {
    const fs::path p = dir / name;
    std::ofstream(p) << "font";
    return p.string();
  }
  content::FontLookup Lookup() {
    return [this](const std::string& family, const std::string& lang) -> std::optional<content::FontFile> {
      ++asked[{family, lang}];
      auto it = installed.find(family);
      if (it == installed.end()) return std::nullopt;
      return it->second;
    };
  }
  static content::FontTable Table(std::vector<content::FontFile> fonts) {
    content::FontTable t;
    t.fonts = std::move(fonts);
    return t;
  }
};

TEST_F(FontFind, ListedFilesComeFirstAndMissingOnesAreFoundByFamily) {
  const std::string listed = MakeFile("Listed-Bold.ttf");
  const std::string system = MakeFile("System-Bold.ttf");
  const std::string cjk = MakeFile("SystemCjk.ttc");
  installed["Noto Sans"] = {listed, 0, "Noto Sans", ""};
  installed["Noto Sans CJK JP"] = {cjk, 3, "Noto Sans CJK JP", "ja"};
  installed["Gone"] = {system, 0, "Gone", ""};
  content::FontTable t = Table({
      {listed, 0, "Noto Sans", ""},                                           // there: kept
      {(dir / "missing.ttc").string(), 0, "Noto Sans CJK JP", "ja"},          // found by family
      {(dir / "missing2.ttc").string(), 1, "Noto Sans CJK JP", "ja"},         // same family: asked once
      {"/nowhere/Gone.ttf", 0, "Gone", ""},                                   // another family
      {"/nowhere/Unknown.ttf", 2, "Unknown", ""},                             // nothing found: the first font
  });
  ASSERT_TRUE(content::ResolveFonts(t, Lookup()));
  struct Want {
    std::string path;
    int face;
  };
  const Want want[] = {{listed, 0}, {cjk, 3}, {cjk, 3}, {system, 0}, {listed, 0}};
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(t.fonts[i].path, want[i].path) << "column " << i;
    EXPECT_EQ(t.fonts[i].face, want[i].face) << "column " << i;
  }
  EXPECT_EQ(asked.count({"Noto Sans", ""}), 0u) << "a listed file that exists is not looked up";
  EXPECT_EQ((asked[{"Noto Sans CJK JP", "ja"}]), 1);
}

TEST_F(FontFind, NoFontAnywhereIsSaidOnce) {
  content::FontTable t = Table({{"/nowhere/a.ttf", 0, "A", ""}, {"/nowhere/b.ttc", 1, "B", "ko"}, {"", 0, "", ""}});
  const int errors = eng::Log::Count(eng::LogLevel::Error);
  EXPECT_FALSE(content::ResolveFonts(t, Lookup()));
  EXPECT_EQ(eng::Log::Count(eng::LogLevel::Error), errors + 1);
  EXPECT_NE(eng::Log::LastProblem().find("no font found"), std::string::npos) << eng::Log::LastProblem();
  for (const content::FontFile& f : t.fonts) EXPECT_TRUE(f.path.empty()) << "no made-up path is left to open";
}

// The real lookup on this system (scripts/deps.sh --test installs the Noto fonts
// and fontconfig): the game's own list, with its files moved away, still finds fonts.
TEST_F(FontFind, FontconfigFindsTheListsFamiliesWhenTheirFilesAreGone) {
  const auto latin = content::FindSystemFont("Noto Sans", "");
  ASSERT_TRUE(latin) << "fontconfig knows no font at all";
  EXPECT_TRUE(fs::is_regular_file(latin->path)) << latin->path;
  content::FontTable t = Table({{"/moved/NotoSans-Bold.ttf", 0, "Noto Sans", ""},
                                {"/moved/NotoSansCJK-Bold.ttc", 0, "Noto Sans CJK JP", "ja"}});
  ASSERT_TRUE(content::ResolveFonts(t));
  for (const content::FontFile& f : t.fonts) EXPECT_TRUE(fs::is_regular_file(f.path)) << f.path;
}

TEST_F(FontFind, TheListReadsFamilyAndLanguage) {
  const content::FontTable t = content::ReadFontTable(R"({"fonts":[
    {"index": 0, "path": "/a/NotoSans-Bold.ttf", "family": "Noto Sans"},
    {"index": 1, "path": "/a/NotoSansCJK-Bold.ttc", "faceIndex": 2, "family": "Noto Sans CJK SC", "lang": "zh-cn"}]})");
  ASSERT_EQ(t.fonts.size(), 2u);
  EXPECT_EQ(t.fonts[0].family, "Noto Sans");
  EXPECT_EQ(t.fonts[1].family, "Noto Sans CJK SC");
  EXPECT_EQ(t.fonts[1].lang, "zh-cn");
  EXPECT_EQ(t.fonts[1].face, 2);
}

}  // namespace
