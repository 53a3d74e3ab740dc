// The first arena visit's name and flag form, driven through the pointer and
// typed text: typed and rolled names, the flag, leaving with the form open,
// a kill right after the confirmation, and names that must survive as typed.
#include <string>

#include "arena/PlayerName.h"
#include "arena/RandomName.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "foundation/StringContainer.h"
#include "merge/DinosaurCtr.h"
#include "tests/arena/ArenaRecordFixture.h"

class NameForm : public ArenaRecordFixture {
 protected:
  NameAndCountry& Form() { return *NameAndCountry::Instance(); }
  eng::InputField& Field() { return *Form().inputField; }
  // The text goes to the world's input and names no field, so the tap has to come first to choose
  // the receiver. The step gives the form a frame to take the text in.
  void TypeName(const std::string& text) {
    Tap(Find("NameField"));
    world().input().FeedText(text);
    world().Step();
  }
  // Asserts nothing about the outcome, because refused names are confirmed through here too.
  void Confirm() {
    Tap(Find("Confirm"));
    Wait(0.6);
  }
  // A negative index becomes a huge size_t and fails the check too. A failed ASSERT leaves only
  // this helper, so the calling test goes on.
  void ChooseFlag(int index) {
    Tap(Find("Country"));
    auto items = Form().dropdown->items();
    ASSERT_GT(items.size(), static_cast<size_t>(index));
    Tap(items[static_cast<size_t>(index)]);
  }
  bool RecordStored() { return DataSystem::SaveFileExists(ScoreManager::PlayerDataKey); }
};

TEST_F(NameForm, ATypedNameMakesTheRecordAndOpensTheMergeControls) {
  LaunchToGame();
  EnterArena();
  ASSERT_TRUE(Form().isOpen);
  EXPECT_EQ(Form().canvasGroup->alpha, 1.0f);
  ChooseFlag(7);
  TypeName("Rex");
  Confirm();
  EXPECT_FALSE(Form().isOpen);
  // The comparison is on the raw text, so field order and the absence of spaces belong to the
  // stored form.
  EXPECT_EQ(Stored(ScoreManager::PlayerDataKey), R"({"Score":0,"PlayerName":"Rex","PlayerCountryIndex":7})");
  // Twenty generated opponents and the player's own row.
  EXPECT_EQ(StoredTable().size(), 21u);
  EXPECT_EQ(eng::Prefs::GetInt(NameAndCountry::FirstArenaKey, 0), 1);
  EXPECT_EQ(Stored(Vorn::StringContainer::name), "Rex") << "the wheel reads a typed name too";
  EXPECT_TRUE(DinosaurCtr::instance()->startSelect);
  EXPECT_TRUE(Arena::Instance()->startMatchingButton->node()->activeSelf());
}

TEST_F(NameForm, AnEmptyOrBlankNameKeepsTheFormOpen) {
  LaunchToGame();
  EnterArena();
  Confirm();
  EXPECT_TRUE(Form().isOpen);
  // Spaces make the text non-empty, so a plain test for an empty string would accept this name.
  TypeName("   ");
  Confirm();
  EXPECT_TRUE(Form().isOpen);
  EXPECT_FALSE(RecordStored());
  EXPECT_EQ(eng::Prefs::GetInt(NameAndCountry::FirstArenaKey, 0), 0);
}

TEST_F(NameForm, TheDiceFillTheFieldAfterTheirRollAndARolledNameIsStored) {
  LaunchToGame();
  EnterArena();
  auto* dice = Find("Dice")->GetComponent<Vorn::RandomName>();
  Tap(Find("Dice"));
  Wait(0.3);
  EXPECT_TRUE(Field().text().empty());
  EXPECT_GT(dice->timer2, 0.0f) << "the faces roll";
  // The clock is now about 1.4 s after the tap, just past the 1.3 s a roll takes to deliver its
  // name.
  Wait(1.1);
  const std::string name = Field().text();
  ASSERT_GE(name.size(), 4u);
  ASSERT_LE(name.size(), 6u);
  EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z');
  for (size_t i = 1; i < name.size(); ++i) EXPECT_TRUE(name[i] >= 'a' && name[i] <= 'z') << name;
  EXPECT_EQ(dice->creatNameStr, name);
  Confirm();
  EXPECT_EQ(Stored(Vorn::StringContainer::name), name);
  EXPECT_EQ(Scores().playerData.PlayerName, name);
}

TEST_F(NameForm, TwoDiceClicksWriteTwoNamesTheSecondAfterTheSecondClick) {
  LaunchToGame();
  EnterArena();
  Tap(Find("Dice"));  // t = 0
  // Two frames of 1/60 s are taken off so that the second tap falls at about 0.5 s.
  Wait(0.5 - 2.0 / 60.0);
  Tap(Find("Dice"));  // t = 0.5
  Wait(0.85);         // t = 1.35: the first name
  const std::string first = Field().text();
  EXPECT_FALSE(first.empty());
  Wait(0.4);          // t = 1.75: the second is not due before 1.8
  EXPECT_EQ(Field().text(), first);
  // Now t = 1.85, past the second name's due time of 0.5 + 1.3 = 1.8.
  Wait(0.1);
  EXPECT_NE(Field().text(), first);
  EXPECT_FALSE(Field().text().empty());
}

TEST_F(NameForm, LeavingWithTheFormOpenStoresNothingAndTheNextEntryAsksAgain) {
  LaunchToGame();
  EnterArena();
  TypeName("Rex");
  Tap(Find("ArenaBackButton"));
  world().Step();
  EXPECT_FALSE(Form().isOpen);
  EXPECT_FALSE(Arena::Instance()->isArena);
  EXPECT_FALSE(RecordStored());
  EXPECT_EQ(eng::Prefs::GetInt(NameAndCountry::FirstArenaKey, 0), 0);
  Wait(0.6);  // the cut-over back to the home screen
  EnterArena();
  EXPECT_TRUE(Form().isOpen);
}

TEST_F(NameForm, AKillRightAfterTheConfirmationKeepsTheVisitDone) {
  LaunchToGame();
  EnterArena();
  TypeName("Rex");
  Confirm();
  // The 25 trophies are looked for after the crash, so they have to be stored at once and not on
  // an orderly exit.
  Scores().AddScore(25);
  RelaunchAfterCrash();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(eng::Prefs::GetInt(NameAndCountry::FirstArenaKey, 0), 1);
  EnterArena();
  EXPECT_FALSE(Form().isOpen) << "the form is not shown again";
  EXPECT_EQ(Scores().playerData.Score, 25);
  EXPECT_EQ(StoredTable().size(), 21u) << "no second row of the player";
}

// The name becomes part of the test's name, so it must be unique and free of spaces. The typed and
// kept texts differ only where the length limit cuts.
struct NameCase {
  const char* name;
  std::string typed;
  std::string kept;
};

class TypedName : public NameForm, public ::testing::WithParamInterface<NameCase> {};

TEST_P(TypedName, SurvivesARelaunchAndShowsAsTyped) {
  const NameCase& c = GetParam();
  LaunchToGame();
  EnterArena();
  TypeName(c.typed);
  Confirm();
  Relaunch();
  ASSERT_TRUE(RunToGame());
  EXPECT_EQ(Scores().playerData.PlayerName, c.kept);
  EXPECT_EQ(Stored(Vorn::StringContainer::name), c.kept);
  EnterArena();
  Tap(Find("RankOpenButton"));
  Wait(1.5);
  const eng::Text* shown = ScoreRank::Instance()->playerNameText.get();
  EXPECT_EQ(shown->text(), c.kept);
  EXPECT_FALSE(shown->richText) << "markup in a name is never read";
  int rows = 0;
  // Each comparison adds 0 or 1, so a row lost or doubled by the relaunch shows in the count.
  for (const auto& r : StoredTable()) rows += r.PlayerName == c.kept;
  EXPECT_EQ(rows, 1);
}

// The quotes and backslashes would break the stored JSON if they were not escaped; the backslash
// case types one backslash after a and two after b. The emoji is one character of four bytes, and
// the last case is cut to kMaxPlayerNameChars.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    ::testing::Values(NameCase{"Quotes", "Rex \"the\" Dino", "Rex \"the\" Dino"},
                      NameCase{"Backslash", "a\\b\\\\c", "a\\b\\\\c"},
                      NameCase{"Emoji", "Rex \xF0\x9F\xA6\x96", "Rex \xF0\x9F\xA6\x96"},
                      NameCase{"Markup", "<color=red>x</color>", "<color=red>x</color>"},
                      NameCase{"TwoHundredCharacters", std::string(200, 'w'),
                               std::string(static_cast<size_t>(arena::kMaxPlayerNameChars), 'w')}),
    [](const auto& info) { return std::string(info.param.name); });
