// Table-text conversion, activity switches, emptiness tests and XML reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "foundation/Extend.h"
#include "foundation/StringEx.h"
#include "foundation/XmlExtend.h"

using namespace eng;

namespace {

TEST(ExtendToInt, ReadsDecimalIntegersAndGivesMinusOneForAnythingElse) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {
      {" 42 ", 42}, {"+7", 7}, {"-13", -13}, {"007", 7}, {"\t5\r\n", 5},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", -1}, {"-2147483649", -1}, {"99999999999999999999", -1},
      {"3.5", -1}, {"", -1}, {"   ", -1}, {"+", -1}, {"+-1", -1}, {"4 2", -1}, {"0x10", -1}, {"1e3", -1},
      {"-1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Extend::ToInt(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(Extend::ToInt(static_cast<const char*>(nullptr)), -1);
  EXPECT_EQ(Extend::ToInt(std::optional<std::string>()), -1);
}

struct Button : Component {};

TEST(ExtendSetActive, LooksOnlyAtTheObjectsOwnFlag) {
  World world(World::Options::InMemory());
  Node* parent = world.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  Button* button = child->AddComponent<Button>();
  parent->SetActive(false);

  Extend::SetActive(child, true);  // already active itself: nothing changes
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Extend::SetActive(button, false);
  EXPECT_FALSE(child->activeSelf());
  Extend::SetActive(static_cast<Node*>(nullptr), true);
}

TEST(StringExIsNullOrEmpty, BlankIsNotEmpty) {
  EXPECT_TRUE(StringEx::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(StringEx::IsNullOrEmpty(""));
  EXPECT_FALSE(StringEx::IsNullOrEmpty(" "));
  EXPECT_TRUE(StringEx::IsNullOrEmpty(std::optional<std::string>()));
  std::map<int, int> stash;
  EXPECT_TRUE(StringEx::IsNullOrEmpty(static_cast<std::map<int, int>*>(nullptr)));
  EXPECT_TRUE(StringEx::IsNullOrEmpty(&stash));
  stash[2] = 1;
  EXPECT_FALSE(StringEx::IsNullOrEmpty(&stash));
}

constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Root>
  <!-- first page -->
  <Row Key="Lv1_1" En="Run!" Cn="&#36305;"/>
  <Row Key="Lv1_2" En="Merge"/>
</Root>)";

TEST(XmlExtendTest, ChildNodesOfTheRootIncludeComments) {
  pugi::xml_document doc;
  auto rows = XmlExtend::GetXmlNodeList(doc, kTable, "Root", XmlPathType::Content);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].type(), pugi::node_comment);
  EXPECT_EQ(XmlExtend::GetAttribute<std::string>(rows[1], "Key"), "Lv1_1");
  EXPECT_EQ(XmlExtend::GetAttribute<std::string>(rows[1], "Cn"), "\xE8\xB7\x91");
  EXPECT_EQ(XmlExtend::GetAttribute<std::string>(rows[2], "Cn"), "") << "absent reads as the empty text";
}

TEST(XmlExtendTest, ReadsBuiltInTablesAndDataFolderFiles) {
  World world(World::Options::InMemory());
  const std::string saved = Resources::DataFolder();
  const std::filesystem::path dir = world.dataFolder();
  std::filesystem::create_directories(dir / "Xml");
  std::ofstream(dir / "Xml" / "Tiny.xml") << kTable;
  std::ofstream(dir / "Local.xml") << kTable;

  Resources::SetDataFolder(dir.string());
  pugi::xml_document a, b;
  EXPECT_EQ(XmlExtend::GetXmlNodeList(a, "Tiny", "Root", XmlPathType::Resources).size(), 3u);
  Resources::SetDataFolder(saved);
  EXPECT_EQ(XmlExtend::GetXmlNodeList(b, "Local", "Root", XmlPathType::Local).size(), 3u);
}

TEST(XmlExtendTest, UnreadableTablesGiveNoRowsAndALogLine) {
  struct Case {
    const char* why;
    const char* text;
    const char* root;
  } cases[] = {
      {"malformed", "<Root><Row Key=\"a\"></Root>", "Root"},
      {"no such root", kTable, "Table"},
      {"bad selection", kTable, "Root[["},
  };
  for (const Case& c : cases) {
    const int errors = Log::Count(LogLevel::Error);
    pugi::xml_document doc;
    EXPECT_TRUE(XmlExtend::GetXmlNodeList(doc, c.text, c.root, XmlPathType::Content).empty()) << c.why;
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << c.why;
  }
}

TEST(XmlExtendTest, NumbersAndFlagsFromAttributes) {
  pugi::xml_document doc;
  doc.load_string(R"(<Row Count="12" Rate="0.5" On="True" Bad="x"/>)");
  pugi::xml_node row = doc.child("Row");
  EXPECT_EQ(XmlExtend::GetAttribute<int>(row, "Count"), 12);
  EXPECT_EQ(XmlExtend::GetAttribute<float>(row, "Rate"), 0.5f);
  EXPECT_TRUE(XmlExtend::GetAttribute<bool>(row, "On"));
  EXPECT_EQ(XmlExtend::GetAttribute<int>(row, "Bad"), 0);
  EXPECT_EQ(XmlExtend::GetAttribute<int>(row, "Absent"), 0);
}

}  // namespace
