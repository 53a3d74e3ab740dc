// The campaign line-up table: reading rows into slots, and placing the enemies
// under a level's enemy holder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "BattleTestScene.h"
#include "content/ContentRegistry.h"
#include "foundation/DataSystem.h"

namespace fs = std::filesystem;

namespace {

// A content folder that is the real one except for its line-up table.
class TableFolder {
 public:
  explicit TableFolder(const std::optional<std::string>& table) {
    original_ = eng::Resources::DataFolder();
    dir_ = fs::temp_directory_path() / ("lineup-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(dir_ / "Xml");
    for (const auto& e : fs::directory_iterator(original_))
      if (e.path().filename() != "Xml") fs::create_symlink(e.path(), dir_ / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(original_) / "Xml"))
      if (e.path().stem() != "LevelInfo") fs::create_symlink(e.path(), dir_ / "Xml" / e.path().filename());
    if (table) std::ofstream(dir_ / "Xml" / "LevelInfo.xml") << *table;
    eng::Resources::SetDataFolder(dir_.string());
  }
  ~TableFolder() {
    eng::Resources::SetDataFolder(original_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  static inline int counter_ = 0;
  std::string original_;
  fs::path dir_;
};

std::string Level(const std::string& rows) { return "<L>" + rows + "</L>"; }
std::string Table(const std::string& levels) { return "<?xml version=\"1.0\"?>\n<LevelInfo>" + levels + "</LevelInfo>"; }

struct ReadCase {
  const char* name;
  std::optional<std::string> table;  // none: no table file at all
  int level;
  std::optional<std::vector<int>> expected;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

const std::vector<int> kExample{0, 0, 1, 0, 0, -1, -1, -1, -1, -1, -1, 2, -1, 2, -1};

class LineUpRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LineUpRead, GivesOneEntryPerSlot) {
  const ReadCase& c = GetParam();
  eng::World world(eng::World::Options::InMemory());
  world.CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>()->MaxDinosaurLevel = 14;
  TableFolder folder(c.table);
  EXPECT_EQ(DataSystem::LoadLevelInfoByXml(c.level), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineUpRead,
    ::testing::Values(
        ReadCase{"Example", Table(Level("<row1>0,0,1,0,0</row1><row2></row2><row3>-1,2,x,2,-1</row3>")), 0, kExample},
        ReadCase{"FiveOfALevel", Table(Level("<row1>3,3,3,3,3</row1>")), 0, std::vector<int>{3, 3, 3, 3, 3}},
        ReadCase{"AboveTheMaximum", Table(Level("<row1>99</row1>")), 0, std::vector<int>{14}},
        ReadCase{"LeadingBlank", Table(Level("<row1> 2</row1>")), 0, std::vector<int>{2}},
        ReadCase{"TrailingLetter", Table(Level("<row1>2a</row1>")), 0, std::vector<int>{-1}},
        ReadCase{"EmptyBetweenCommas", Table(Level("<row1>1,,1</row1>")), 0, std::vector<int>{1, -1, 1}},
        ReadCase{"NegativeIsEmpty", Table(Level("<row1>-3</row1>")), 0, std::vector<int>{-1}},
        ReadCase{"RowsInDocumentOrder", Table(Level("<row3>4</row3><row1>5</row1><row2>6</row2>")), 0,
                 std::vector<int>{4, 5, 6}},
        ReadCase{"OtherElementsIgnored", Table(Level("<row1>1</row1><note>9</note><row2>2</row2>")), 0,
                 std::vector<int>{1, 2}},
        ReadCase{"SecondLevel", Table(Level("<row1>1</row1>") + Level("<row1>7</row1>")), 1, std::vector<int>{7}},
        ReadCase{"CommentsCountAsLevels", Table("<!-- first -->" + Level("<row1>1</row1>")), 1, std::vector<int>{1}},
        ReadCase{"PastTheTable", Table(Level("<row1>1</row1>")), 1, std::nullopt},
        ReadCase{"Unreadable", std::string("<LevelInfo><L><row1>1</row1>"), 0, std::nullopt},
        ReadCase{"NoTable", std::nullopt, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// LevelInfo on a hand-made level: floor / Enemy, with a unit the level carries itself.
class LineUpPlace : public ::testing::Test {
 protected:
  eng::World world{eng::World::Options::InMemory()};
  eng::Node* holder = nullptr;
  LevelInfo* info = nullptr;

  void Build(int maxLevel) {
    content::RegisterContentTemplates();
    auto* ctr = world.CreateNode("DinosaurCtr")->AddComponent<DinosaurCtr>();
    ctr->MaxDinosaurLevel = maxLevel;
    ctr->redLifeBar = "RedLifeBar";  // a scene value
    eng::Node* root = world.CreateNode("BLevelTest");
    eng::Node* floor = root->CreateChild("floor");
    floor->CreateChild("Grids");
    holder = floor->CreateChild("Enemy");
    world.Instantiate("Dinosaur5", holder);  // the level's own enemy
    info = root->AddComponent<LevelInfo>();
  }
  std::vector<Dinosaur*> Units() {
    std::vector<Dinosaur*> out;
    for (auto& c : holder->children()) out.push_back(c->GetComponent<Dinosaur>());
    return out;
  }
};

TEST_F(LineUpPlace, PlacesTheExampleOnItsSlots) {
  TableFolder folder(Table(Level("<row1>0,0,1,0,0</row1><row2></row2><row3>-1,2,x,2,-1</row3>")));
  Build(14);
  world.Step();
  std::vector<Dinosaur*> units = Units();
  ASSERT_EQ(units.size(), 7u) << "the level's own enemy is replaced";
  const std::vector<eng::Vec3> slots = LevelInfo::DefaultPositions();
  const int slot[] = {0, 1, 2, 3, 4, 11, 13};
  const int level[] = {0, 0, 1, 0, 0, 2, 2};
  for (size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(units[i]->level, level[i]);
    EXPECT_FALSE(units[i]->isFireDragon);
    EXPECT_EQ(units[i]->node()->localPosition(), slots[slot[i]] + eng::Vec3(0.0f, units[i]->idleHeight, 0.0f));
    EXPECT_NEAR(units[i]->node()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(units[i]->node()->tag(), "Enemy");
    EXPECT_EQ(units[i]->lifeBar->sprite(), "RedLifeBar");
  }
}

TEST_F(LineUpPlace, BrokenTableKeepsTheLevelsOwnEnemies) {
  TableFolder folder(std::string("<LevelInfo><L><row1>1,"));
  Build(14);
  world.Step();
  ASSERT_EQ(Units().size(), 1u);
  EXPECT_EQ(Units()[0]->level, 5);
}

TEST_F(LineUpPlace, EntriesWithoutASlotOrATemplateAreLeftOut) {
  struct Case {
    const char* name;
    std::string row;
    size_t posList;  // slots the level offers
    int maxLevel;
    size_t placed;
  };
  const Case cases[] = {
      {"PastTheFifteenth", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", 15, 14, 15},
      {"ShortSlotList", "0,0,0,0,0", 3, 14, 3},
      {"NoTemplateForTheLevel", "0,25,0", 15, 25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableFolder folder(Table(Level("<row1>" + c.row + "</row1>")));
    world.DestroyImmediate(world.FindNode("BLevelTest"));
    world.DestroyImmediate(world.FindNode("DinosaurCtr"));
    Build(c.maxLevel);
    info->PosList.resize(c.posList);
    world.Step();
    EXPECT_EQ(Units().size(), c.placed);
  }
}

// The shipped table on the first level, and a game whose table is broken.
TEST_F(BattleTest, TheFirstLevelPlacesItsLineUp) {
  ToBoard();
  eng::Node* holder = EnemyHolder();
  ASSERT_EQ(holder->childCount(), 1);
  Dinosaur* d = holder->child(0)->GetComponent<Dinosaur>();
  EXPECT_EQ(d->level, 0);
  EXPECT_EQ(d->node()->tag(), "Enemy");
  EXPECT_EQ(d->node()->localPosition(), LevelInfo::DefaultPositions()[2] + eng::Vec3(0.0f, d->idleHeight, 0.0f));
}

TEST_F(BattleTest, ABrokenTableLeavesTheHolderAsTheLevelMadeIt) {
  TableFolder folder(std::string("<<not xml"));
  ToBoard();
  EXPECT_EQ(EnemyHolder()->childCount(), 0);
  PlaceOwn("Dinosaur0", 0);
  world().Step();
  PressFight();
  world().RunSeconds(3.0);
  EXPECT_EQ(WinPanel::instance()->shownWins, 1) << "no enemies: won at once";
}

}  // namespace
