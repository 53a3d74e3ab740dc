// Localisation: the column a device language reads, the font per column,
// line breaks in text controls, and what a table lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/LocalizationManager.h"
#include "foundation/LocalizeText.h"
#include "foundation/TextKey.h"

using namespace eng;

namespace {

// A world whose device speaks the language, with the manager woken in it.
struct Device {
  World world{World::Options::InMemory()};
  LocalizationManager* manager = nullptr;
  explicit Device(SystemLanguage language) {
    world.app().language = language;
    manager = world.CreateNode("Localization")->AddComponent<LocalizationManager>();
  }
};

TEST(Localization, DeviceLanguageChoosesTheColumnAndItsFont) {
  struct Case {
    const char* locale;  // as the desktop reports it
    const char* column;
    int index;
    const char* lv1_1;   // the table's text of "Lv1_1" in that column
  } cases[] = {
      {"en_US.UTF-8", "En", 0, "Swipe left and right to steer!"},
      {"fr_FR.UTF-8", "En", 0, "Swipe left and right to steer!"},
      {"de_DE", "En", 0, "Swipe left and right to steer!"},
      {"C", "Hd", 8, "Swipe left and right to steer!"},
      {"zh_CN.UTF-8", "Cn", 1, "左右滑动来控制方向！"},
      {"zh_TW.UTF-8", "Ct", 2, "左右滑動來控制方向！"},
      {"zh_HK", "Ct", 2, "左右滑動來控制方向！"},
      {"zh", "En", 0, "Swipe left and right to steer!"},
      {"ja_JP", "Jp", 3, "左右にスワイプして操作しよう！"},
      {"ko_KR", "Ko", 4, "좌우로 밀어서 방향을 바꾸세요!"},
      {"pt_BR", "Pt", 5, "Deslize para a esquerda e a direita para desviar!"},
      {"es_ES", "Sp", 6, "¡Desliza a izquierda y derecha para moverte!"},
      {"id_ID", "Is", 7, "Geser ke kiri dan kanan untuk berbelok!"},
      {"vi_VN", "Vt", 9, "Vuốt sang trái và phải để di chuyển!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    Device d(LanguageFromLocale(c.locale));
    EXPECT_EQ(LocalizationManager::LanguageKey, c.column);
    EXPECT_EQ(d.manager->_languageIndex, c.index);
    EXPECT_EQ(LocalizationManager::_font, d.manager->fontList.at(static_cast<size_t>(c.index)));
    EXPECT_EQ(LocalizationManager::GetStringDict(TextKey::Lv1_1), c.lv1_1);
  }
}

TEST(Localization, TheLanguageIsReadOnceAndKept) {
  Device d(SystemLanguage::Japanese);
  d.world.app().language = SystemLanguage::Korean;
  d.manager->LoadStringXml();
  EXPECT_EQ(LocalizationManager::LanguageKey, "Jp");
  EXPECT_EQ(d.manager->Language(), SystemLanguage::Japanese);
}

TEST(Localization, FontNamesAreTheFamiliesOfTheFontFile) {
  std::ifstream in(Resources::FindFile("fonts.json"));
  ASSERT_TRUE(in) << "content/data/fonts.json";
  const nlohmann::json doc = nlohmann::json::parse(in);
  const LocalizationManager defaults;
  ASSERT_EQ(doc.at("fonts").size(), static_cast<size_t>(LocalizationManager::kColumnCount));
  ASSERT_EQ(defaults.fontList.size(), static_cast<size_t>(LocalizationManager::kColumnCount));
  for (size_t i = 0; i < defaults.fontList.size(); ++i)
    EXPECT_EQ(defaults.fontList[i], doc["fonts"][i].at("family").get<std::string>()) << i;
}

TEST(Localization, TextControlShowsBackslashNAsTwoLinesButTheTableKeepsIt) {
  Device d(SystemLanguage::English);
  const std::string raw = LocalizationManager::GetStringDict(TextKey::Lv2_1);
  ASSERT_NE(raw.find("\\n"), std::string::npos) << "the table text marks its break as backslash n";

  Node* label = d.world.CreateNode("Tip");
  Text* text = label->AddComponent<Text>();
  label->AddComponent<LocalizeText>()->textKey = TextKey::Lv2_1;
  d.world.Step();
  EXPECT_EQ(text->text(), "Shoot the cages\nto free the dinosaurs!");
  EXPECT_EQ(text->font, "Noto Sans");
  EXPECT_EQ(LocalizationManager::GetStringDict("Lv2_1"), raw);
}

TEST(Localization, TextKeyMembersAreTheTableKeysInOrder) {
  std::ifstream in(Resources::FindFile("textkeys.txt"));
  ASSERT_TRUE(in);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  ASSERT_EQ(names.size(), static_cast<size_t>(kTextKeyCount));
  for (int i = 0; i < kTextKeyCount; ++i) EXPECT_EQ(ToString(static_cast<TextKey>(i)), names[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(ToString(TextKey::Lv35_3), "Lv35_3");
  EXPECT_EQ(ToString(TextKey::Lv310_2), "Lv310_2");
}

// A table of our own in a temporary content folder.
struct OwnTable : ::testing::Test {
  std::string savedFolder = Resources::DataFolder();
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dino-loc-" + std::to_string(::getpid()));

  void Write(const std::string& xml) {
    std::filesystem::create_directories(dir / "Xml");
    std::ofstream(dir / "Xml" / "LocalizeExcel.xml") << xml;
    Resources::SetDataFolder(dir.string());
  }
  ~OwnTable() override {
    Resources::SetDataFolder(savedFolder);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TEST_F(OwnTable, MissingTextsFallBackToEnglishAndMissingKeysShowTheKey) {
  Write(R"(<Root>
  <!-- rows -->
  <Row Key="full" En="Hello" Hd="Hd text" Ko="Annyeong"/>
  <Row Key="noHd" En="Only English" Ko=""/>
  <Row Key="noEnglish" Ko="Korean only"/>
  <Row Key="full" En="Second row" Hd="Second" Ko="Second"/>
</Root>)");
  struct Case {
    SystemLanguage language;
    const char* key;
    const char* expected;
  } cases[] = {
      {SystemLanguage::Unknown, "full", "Hd text"},
      {SystemLanguage::Unknown, "noHd", "Only English"},
      {SystemLanguage::Korean, "noHd", "Only English"},
      {SystemLanguage::Korean, "full", "Annyeong"},
      {SystemLanguage::Korean, "noEnglish", "Korean only"},
      {SystemLanguage::English, "noEnglish", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Device d(c.language);
    EXPECT_EQ(LocalizationManager::GetStringDict(c.key), c.expected);
  }

  Device d(SystemLanguage::English);
  EXPECT_EQ(LocalizationManager::GetStringDict("full"), "Hello") << "a repeated key keeps its first row";
  const int errors = Log::Count(LogLevel::Error);
  EXPECT_EQ(LocalizationManager::GetStringDict("Lv9_9"), "Lv9_9");
  EXPECT_EQ(LocalizationManager::GetStringDict("Lv9_9"), "Lv9_9");
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1) << "a missing key is reported once";
}

TEST_F(OwnTable, ATableThatDoesNotReadOrTooFewFontsLeaveTheKeysShowing) {
  Write("<Root><Row Key=");
  World world(World::Options::InMemory());
  world.app().language = SystemLanguage::Vietnamese;
  Node* n = world.CreateNode("Localization");
  n->SetActive(false);
  auto* manager = n->AddComponent<LocalizationManager>();
  manager->fontList.resize(3);
  n->SetActive(true);
  EXPECT_EQ(LocalizationManager::GetStringDict(TextKey::Ad1_1), "Ad1_1");
  EXPECT_EQ(LocalizationManager::_font, "");

  Text* text = world.CreateNode("Label")->AddComponent<Text>();
  text->font = "Scene font";
  LocalizationManager::SetText(TextKey::Ad1_1, text);
  EXPECT_EQ(text->text(), "Ad1_1");
  EXPECT_EQ(text->font, "Scene font") << "no font for the column leaves the control's own";
}

}  // namespace
