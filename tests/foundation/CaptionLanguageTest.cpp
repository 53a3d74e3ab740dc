// Captions the player reads come from the localisation table in all ten
// languages, and every row of the table fills all ten columns.
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "content/ContentPaths.h"
#include "engine/ui/UI.h"
#include "foundation/LocalizationManager.h"
#include "tests/foundation/ShellTest.h"

namespace {

using eng::SystemLanguage;

const char* const kColumns[] = {"En", "Cn", "Ct", "Jp", "Ko", "Pt", "Sp", "Is", "Hd", "Vt"};

bool HasWord(const std::string& s) {
  int letters = 0;
  for (char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      if (++letters >= 2) return true;
    } else {
      letters = 0;
    }
  return false;
}

std::string PathOf(const eng::Node* n) {
  std::string p = n->name();
  for (const eng::Node* up = n->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

// The texts the player reads: on active objects, shown (not faded out), not empty.
void CollectShown(const eng::Node& n, std::map<std::string, std::string>& out) {
  if (!n.activeInHierarchy()) return;
  if (auto* t = n.GetComponent<eng::Text>(); t && t->enabled() && !t->text().empty() && t->EffectiveAlpha() > 0.05f)
    out[PathOf(&n)] = t->text();
  for (auto& c : n.children()) CollectShown(*c, out);
}

pugi::xml_document ReadTable() {
  pugi::xml_document doc;
  const std::string path = content::ContentPath("Xml/LocalizeExcel.xml");
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  return doc;
}

class CaptionLanguage : public ShellTest {
 protected:
  void LaunchIn(SystemLanguage language) {
    beforeBoot = [language](eng::World& w) { w.app().language = language; };
    LaunchToGame();
    world().RunSeconds(1.0);
  }
  // The object at a path from a root ("HUD/Canvas/...").
  eng::Node* At(const std::string& path) {
    const size_t slash = path.find('/');
    for (auto& root : world().roots())
      if (root->name() == path.substr(0, slash)) return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
  }
  // What the player reads at home and in the panels the home buttons open.
  std::map<std::string, std::string> ReadAround() {
    std::map<std::string, std::string> out;
    auto look = [&] {
      for (auto& root : world().roots()) CollectShown(*root, out);
    };
    look();
    for (const char* open : {"SettingsButton", "MonsterMapButton", "SkinShopButton", "WheelButton"}) {
      Tap(Find(open));
      world().RunSeconds(1.0);
      look();
      for (const char* close : {"CloseButton", "BookCloseButton", "ShopCloseButton", "WheelCloseButton"})
        if (eng::Node* c = Find(close); c && c->activeInHierarchy()) Tap(c);
      world().RunSeconds(1.0);
    }
    return out;
  }
  // The text at the path as the player reads it once its panel shows.
  std::string Shown(const std::string& path) {
    eng::Node* n = At(path);
    if (!n) return "(no object " + path + ")";
    for (eng::Node* up = n; up; up = up->parent()) up->SetActive(true);
    world().Step();
    auto* t = n->GetComponent<eng::Text>();
    return t ? t->text() : "(no text)";
  }
};

// The captions of the start panel, the road's death panel and the board's
// panels show the table's text of their key in every language.
TEST_F(CaptionLanguage, ThePanelsCaptionsReadTheTableInEveryLanguage) {
  const pugi::xml_document table = ReadTable();
  struct Caption {
    const char* path;
    const char* key;
  };
  const Caption captions[] = {
      {"HUD/Canvas/StartPanel/RateBtn/Title", "SelectPanel1_1"},
      {"HUD/Canvas/StartPanel/AdRateBtn/Title", "SelectPanel1_1"},
      {"HUD/Canvas/StartPanel/DamageBtn/Title", "SelectPanel2_1"},
      {"HUD/Canvas/StartPanel/AdDamageBtn/Title", "SelectPanel2_1"},
      {"HUD/Canvas/ReStartPanel/Panel/Retry/Text", "FailPanel_3"},
      {"HUD/Canvas/BuyDinosaur/Content/Buttons/VideoBuy/VideoCaption", "ShopPanel10_1"},
      {"HUD/Canvas/BuyDinosaur/Content/Buttons/FlyVideoBuy/VideoCaption", "ShopPanel10_1"},
      {"HUD/Canvas/BuyDinosaur/Content/Tip/Text", "GamePanel4_1"},
      {"HUD/Canvas/GetNew/Body/Card/Title", "GamePanel6_1"},
      {"HUD/Canvas/GetNew/Body/Card/AttackLabel", "GamePanel7_1"},
      {"HUD/Canvas/GetNew/Body/Card/HPLabel", "GamePanel8_1"},
      {"HUD/Canvas/GetNew/Body/NoThanks/Text", "GamePanel9_1"},
      {"HUD/Canvas/WinPanel/Win/Dim/Card/Normal/Text", "GamePanel9_1"},
      {"HUD/Canvas/WinPanel/Lose/Dim/Card/Normal/Text", "GamePanel9_1"},
      {"HUD/Canvas/WinPanel/Win/Dim/Card/Title", "WinPanel1_1"},
      {"HUD/Canvas/WinPanel/LoseRevive/Dim/Card/Title", "WinPanel2_1"},
      {"HUD/Canvas/WinPanel/PvpWin/Dim/Card/Title", "ArenaVictory"},
      {"HUD/Canvas/WinPanel/PvpLose/Dim/Card/Title", "ArenaDefeat"},
      {"HUD/Canvas/WinPanel/Win/Dim/Card/Video/Text", "VideoCollectMore"},
      {"HUD/Canvas/WinPanel/LoseRevive/Dim/Card/Video/Text", "VideoRevive"},
      {"HUD/Canvas/ReStartPanel/Panel/Title", "YouFell"},
      {"HUD/Canvas/ReStartPanel/Panel/Revive/Text", "ReviveVideo"},
      {"HUD/Canvas/StartPanel/AdRateBtn/VideoText", "VideoCaption_1"},
      {"HUD/Canvas/MonsterMapButton/Text", "BookButton_1"},
      {"HUD/Canvas/GetNew/Body/Card/Normal/Text", "Great_1"},
      {"HUD/Canvas/GetNew/Body/Card/AdParent/Ad/Text", "OneMore_1"},
      {"HUD/Canvas/GetNew/Body/Card/OneMore", "OneMoreVideo_1"},
      {"HUD/Canvas/DinosaurReward/Bg/Card/Title", "StrongerDragon_1"},
      {"HUD/Canvas/DinosaurReward/Bg/Card/Ad/Text", "Watch_1"},
      {"HUD/Canvas/Text/Caption", "MergeTip_1"},
      {"HUD/Canvas/FightButton/Text", "Fight_1"},
      {"HUD/Canvas/NameAndCountry/Form/Panel/Title", "NameAndFlag_1"},
      {"HUD/Canvas/NameAndCountry/Form/Panel/NameField/Placeholder", "TypeName_1"},
      {"HUD/Canvas/NameAndCountry/Form/Panel/Dice/Text", "Roll_1"},
      {"HUD/Canvas/NameAndCountry/Form/Panel/Confirm/Text", "Confirm_1"},
      {"HUD/Canvas/ScoreRank/RankOpenButton/Text", "Ranking_1"},
      {"HUD/Canvas/ScoreRank/Board/Title", "WorldRanking_1"},
      {"HUD/Canvas/ScoreRank/Board/RankBackButton/Text", "Back_1"},
      {"HUD/Canvas/ArenaUI/StartMatchingButton/Text", "Match_1"},
      {"HUD/Canvas/ArenaBackButton/Text", "Back_1"},
  };
  struct Case {
    SystemLanguage language;
    const char* column;
  };
  const Case cases[] = {{SystemLanguage::English, "En"},           {SystemLanguage::ChineseSimplified, "Cn"},
                        {SystemLanguage::ChineseTraditional, "Ct"}, {SystemLanguage::Japanese, "Jp"},
                        {SystemLanguage::Korean, "Ko"},             {SystemLanguage::Portuguese, "Pt"},
                        {SystemLanguage::Spanish, "Sp"},            {SystemLanguage::Indonesian, "Is"},
                        {SystemLanguage::Unknown, "Hd"},            {SystemLanguage::Vietnamese, "Vt"}};
  for (const Case& c : cases) {
    LaunchIn(c.language);
    // Captions made of the table's "Level" and a number.
    const std::string level = table.child("Root").find_child_by_attribute("Row", "Key", "Level").attribute(c.column).value();
    EXPECT_FALSE(level.empty());
    EXPECT_EQ(Shown("HUD/Canvas/LevelTextPanel/LevelText"), level + " 1") << c.column;
    EXPECT_EQ(Shown("HUD/Canvas/StartPanel/RateBtn/LevelText"), level + "0") << c.column;
    for (const Caption& k : captions) {
      const pugi::xml_node row = table.child("Root").find_child_by_attribute("Row", "Key", k.key);
      ASSERT_TRUE(row) << k.key;
      EXPECT_EQ(Shown(k.path), row.attribute(c.column).value()) << c.column << " " << k.path;
    }
  }
}

// No caption stays English in another language where the table has that
// language's own text.
TEST_F(CaptionLanguage, NoCaptionAtHomeOrInItsPanelsStaysEnglish) {
  LaunchIn(SystemLanguage::English);
  const std::map<std::string, std::string> english = ReadAround();
  ASSERT_GT(english.size(), 20u);
  const pugi::xml_document table = ReadTable();
  struct Case {
    SystemLanguage language;
    const char* column;
  };
  const Case cases[] = {{SystemLanguage::ChineseSimplified, "Cn"}, {SystemLanguage::Japanese, "Jp"},
                        {SystemLanguage::Portuguese, "Pt"},        {SystemLanguage::Vietnamese, "Vt"}};
  for (const Case& c : cases) {
    std::set<std::string> same;  // texts the language writes as English does ("Gratis", "Damage")
    for (pugi::xml_node row : table.child("Root").children("Row"))
      if (std::string(row.attribute("En").value()) == row.attribute(c.column).value())
        same.insert(row.attribute("En").value());
    LaunchIn(c.language);
    std::string left;
    for (const auto& [path, text] : ReadAround()) {
      auto it = english.find(path);
      if (it == english.end() || it->second != text || !HasWord(text) || same.count(text)) continue;
      // The skins' and the kinds' names and families come with their records (skins.json, dinosaurs.json).
      if (path.ends_with("/Name") || path.ends_with("/Family")) continue;
      left += "  " + path + ": \"" + text + "\"\n";
    }
    EXPECT_TRUE(left.empty()) << c.column << " still shows English:\n" << left;
  }
}

TEST_F(CaptionLanguage, EveryRowOfTheTableFillsAllTenColumns) {
  const pugi::xml_document table = ReadTable();
  int rows = 0;
  std::string gaps;
  for (pugi::xml_node row : table.child("Root").children("Row")) {
    ++rows;
    for (const char* col : kColumns)
      if (std::string(row.attribute(col).value()).empty()) gaps += std::string(row.attribute("Key").value()) + "." + col + " ";
  }
  EXPECT_GT(rows, 100);
  EXPECT_TRUE(gaps.empty()) << gaps;
}

}  // namespace
