// The skin catalogue: the shipped file and the broken forms that must be
// refused with a reason rather than half read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/SkinCatalog.h"
#include "engine/Engine.h"

namespace {

// Loads the catalogue through the same call the game content uses, then gathers all its figures in
// one pass over the skins.
TEST(SkinCatalog, ShippedFileSellsSkinsOnAllThreePages) {
  eng::World world{eng::World::Options::InMemory()};
  std::optional<content::SkinCatalog> cat = content::LoadSkinCatalog();
  ASSERT_TRUE(cat.has_value());
  EXPECT_EQ(cat->pages, (std::vector<std::string>{"Skins", "Skins2", "Skins3"}));
  // Indexed by the skin's page without a check, so this relies on the loader letting through only
  // pages 0 to 2.
  int perPage[3] = {0, 0, 0};
  std::set<int> models;
  bool defaultModelSold = false;
  for (const auto& s : cat->skins) {
    ++perPage[s.page];
    models.insert(s.model);
    defaultModelSold = defaultModelSold || s.model == cat->defaultModel;
  }
  for (int n : perPage) EXPECT_GT(n, 0);
  EXPECT_LE(perPage[0], 8) << "a page shows 2 rows of 4";
  EXPECT_TRUE(defaultModelSold);
  // The set drops repeats, so the sizes match only if no two skins share a model: models 4, 4, 5
  // would give 2 against 3.
  EXPECT_EQ(models.size(), cat->skins.size()) << "one hero model per skin";
}

struct Broken {
  const char* name;
  const char* text;
};
class SkinCatalogBroken : public ::testing::TestWithParam<Broken> {};

// The reason starts empty, so any text in it afterwards was written by the parser.
TEST_P(SkinCatalogBroken, IsRefusedWithAReason) {
  std::string why;
  EXPECT_FALSE(content::ParseSkinCatalog(GetParam().text, &why).has_value());
  EXPECT_FALSE(why.empty());
}

// Page 3 is the first index past three pages. The names become test name suffixes, so they must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, SkinCatalogBroken,
    ::testing::Values(Broken{"NotJson", "{"}, Broken{"NoPages", R"({"skins":[{"id":0}]})"},
                      Broken{"TwoPages", R"({"pages":["a","b"],"skins":[{"id":0}]})"},
                      Broken{"NoSkins", R"({"pages":["a","b","c"],"skins":[]})"},
                      Broken{"DuplicateId", R"({"pages":["a","b","c"],"skins":[{"id":1},{"id":1}]})"},
                      Broken{"PageOutOfRange", R"({"pages":["a","b","c"],"skins":[{"id":1,"page":3}]})"},
                      Broken{"PageNotANumber", R"({"pages":["a","b","c"],"skins":[{"id":1,"page":"x"}]})"},
                      Broken{"IdNotANumber", R"({"pages":["a","b","c"],"skins":[{"id":"x"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
