// The monster collection book in the running game: opening it fills the
// card grid, new kinds are recorded once, the two progress displays, page
// turns with their wrap, and stored values it must survive.
#include <string>

#include "engine/core/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "merge/Dinosaur.h"
#include "rewards/Atlas.h"
#include "rewards/MonsterMap.h"
#include "rewards/ResourceManager.h"
#include "tests/foundation/ShellTest.h"

namespace {

using eng::Node;

// Plays the book as a user does, through the home button, the page arrows and a drag on the grid,
// and reads the result from labels, card objects and stored keys. A kind is stored under
// "AtlasUnlocked", its number and "False" for ground or "True" for flying kinds. In the grid the
// 20 ground kinds come first and the 15 flying ones after them. Values to be found at launch are
// seeded through beforeBoot, which has to be set before LaunchToGame. Openings and page turns are
// animated, so tests wait before they read.
class BookTest : public ShellTest {
 protected:
  MonsterMap* book() { return MonsterMap::Instance(); }
  Vorn::ResourceManager* registry() { return Vorn::ResourceManager::Instance(); }
  std::string Text(const std::string& node) {
    Node* n = Find(node);
    // A missing node gives a text that no label shows, so the comparison fails with a readable
    // message instead of a crash.
    return n ? n->GetComponent<eng::Text>()->text() : "<none>";
  }
  // Taps the home button and waits for the fade.
  void OpenBook() {
    Tap(Find("MonsterMapButton"));
    world().RunSeconds(0.6);
  }
  // The grid card showing a book index.
  Atlas* GridCard(int index) {
    // Searches by the printed number because the grid reuses its objects: after scrolling, a slot
    // holds a different index. The result is null when no object currently carries the index.
    for (auto& r : book()->scrollController->listItemRect) {
      Atlas* a = r ? r->node()->GetComponent<Atlas>() : nullptr;
      if (a && a->iDText->text() == std::to_string(index)) return a;
    }
    return nullptr;
  }
  Dinosaur* Record(const std::string& path) { return eng::Resources::Load<Dinosaur>(path); }
  static void Seed(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) eng::Prefs::SetInt(k, 1);
  }
};

TEST_F(BookTest, NewGameOpensWithTheFirstKindUnlockedAndNoUnlockReport) {
  LaunchToGame();
  OpenBook();
  EXPECT_EQ(book()->canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(book()->canvasGroup->blocksRaycasts);
  EXPECT_EQ(book()->scrollController->numItems, 30) << "4 lines in view and 2 spare, 5 cards each";
  Atlas* first = GridCard(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isUnlocked);
  EXPECT_EQ(first->nameText->text(), "Pebble Raptor");
  EXPECT_EQ(first->hpText->text(), "10");
  // The stored mark is written although no unlock event is sent, as the first kind is given and
  // not earned.
  EXPECT_EQ(eng::Prefs::GetInt("AtlasUnlocked0False"), 1);
  Atlas* second = GridCard(1);
  EXPECT_FALSE(second->isUnlocked);
  EXPECT_EQ(second->nameText->text(), "???");
  EXPECT_FALSE(second->light->activeSelf());
  EXPECT_TRUE(Events("monster_unlock").empty());
  EXPECT_EQ(Text("TextBar"), "1/35");
  EXPECT_EQ(DesignEvents().back(), "OpenMyCards");
}

TEST_F(BookTest, AKindCollectedForTheFirstTimeIsRecordedOnce) {
  LaunchToGame();
  Dinosaur* flyer = Record("FlyDinosaur2");
  ASSERT_NE(flyer, nullptr);
  // Confirms the kind starts as new, so the later true comes from the call below.
  EXPECT_FALSE(flyer->isCollected);
  book()->AddMonsterMap(flyer);
  book()->AddMonsterMap(flyer);  // the board reports some kinds again and again
  EXPECT_EQ(eng::Prefs::GetInt("AtlasUnlocked2True"), 1);
  EXPECT_TRUE(flyer->isCollected) << "the board learns at once that the kind is no longer new";
  auto unlocks = Events("monster_unlock");
  // Exactly one event for the two calls: the second one finds the kind stored and does nothing
  // more.
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["properties"]["monster_id"], "Range2");
  auto appends = EventCalls("user_append");
  ASSERT_FALSE(appends.empty());
  EXPECT_EQ(appends.back()["properties"]["monster_unlock"][0], "Range2");

  OpenBook();
  Atlas* card = GridCard(22);  // ground 0..19, then flying 0..14
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isUnlocked);
  EXPECT_EQ(card->showImg->color(), eng::Vec4(1.0f));
  // The first ground kind, unlocked in every new game, and this flyer.
  EXPECT_EQ(Text("TextBar"), "2/35");
  EXPECT_EQ(Text("MapSliderText"), "2/35") << "the fixed cards of both kinds turned over too";
}

// Both counts start at number 0 and run upwards, so 3 and 2 mean ground kinds 0 to 2 and flying
// kinds 0 and 1.
struct ProgressCase {
  const char* name;
  int seededGround;  // ground kinds stored unlocked before the launch
  int seededFlying;
  const char* text;
  float fill;
};

class BookProgress : public BookTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(BookProgress, ShowsTheStoredKinds) {
  const ProgressCase c = GetParam();
  // The case is captured by copy, because the function runs later, during the launch.
  beforeBoot = [c](eng::World&) {
    for (int i = 0; i < c.seededGround; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "False", 1);
    for (int i = 0; i < c.seededFlying; ++i) eng::Prefs::SetInt("AtlasUnlocked" + std::to_string(i) + "True", 1);
  };
  LaunchToGame();
  // Called directly, with the book still closed. That is why the empty case reads 0/35, while a
  // new game with the book opened reads 1/35.
  book()->UpdateCradNumber();
  EXPECT_EQ(Text("TextBar"), c.text);
  EXPECT_FLOAT_EQ(book()->cardBar->fillAmount(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Counts, BookProgress,
                         ::testing::Values(ProgressCase{"None", 0, 0, "0/35", 0.0f},
                                           ProgressCase{"Some", 3, 2, "5/35", 5.0f / 35.0f},
                                           ProgressCase{"All", 20, 15, "35/35", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, StoredKindsAreCollectedBeforeTheBookOpens) {
  beforeBoot = [](eng::World&) { Seed({"AtlasUnlocked3False", "AtlasUnlocked1True"}); };
  LaunchToGame();
  // The mark alone decides: the number and the flag in the key lead to the matching record, and
  // kind 4, without a mark, stays new.
  EXPECT_TRUE(Record("Dinosaur3")->isCollected);
  EXPECT_TRUE(Record("FlyDinosaur1")->isCollected);
  EXPECT_FALSE(Record("Dinosaur4")->isCollected);
}

TEST_F(BookTest, PagesWrapAtBothEnds) {
  LaunchToGame();
  OpenBook();
  EXPECT_EQ(Text("PageIndex"), "1/8");
  // The stored page number counts from 0 and the label from 1. Going back from 0 leads to 7, shown
  // as 8/8.
  Tap(Find("PrePage"));
  // A turn has to finish before the next tap, since taps during a turn are dropped.
  world().RunSeconds(1.1);
  EXPECT_EQ(Text("PageIndex"), "8/8");
  EXPECT_EQ(eng::Prefs::GetInt("_mapPageIndex"), 7);
  Tap(Find("NextPage"));
  world().RunSeconds(1.1);
  EXPECT_EQ(Text("PageIndex"), "1/8");
  Node* shown = book()->currentMapPage->node();
  // After the wrap the page must rest fully visible and centred, not at the point where its slide
  // began.
  EXPECT_EQ(shown->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_FLOAT_EQ(shown->GetComponent<eng::RectTransform>()->anchoredPosition().x, 0.0f);
}

TEST_F(BookTest, ATurnDuringATurnIsIgnored) {
  LaunchToGame();
  OpenBook();
  Tap(Find("NextPage"));
  Tap(Find("NextPage"));  // 2 frames in: the first turn still runs
  world().RunSeconds(1.1);
  // A second turn that was accepted or queued would have ended on 3/8.
  EXPECT_EQ(Text("PageIndex"), "2/8");
}

TEST_F(BookTest, AOnePageBookKeepsItsPageOnATurn) {
  LaunchToGame();
  // Cut down before the opening, so the label counts a single page.
  book()->allMapPages.resize(1);
  OpenBook();
  Tap(Find("NextPage"));
  world().RunSeconds(1.1);
  EXPECT_EQ(Text("PageIndex"), "1/1");
  // With one page the outgoing and the incoming page are the same object. Fading out the old one
  // after showing the new one would leave the book blank.
  Node* page = book()->currentMapPage->node();
  EXPECT_EQ(page->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
  EXPECT_FLOAT_EQ(page->GetComponent<eng::RectTransform>()->anchoredPosition().x, 0.0f);
}

TEST_F(BookTest, NoFixedCardsShowsAnEmptyBarNotNaN) {
  LaunchToGame();
  // Without fixed cards the total of the slider is 0, and the share would be 0 divided by 0.
  for (auto& p : book()->allMapPages) p->allAtlas.clear();
  OpenBook();
  EXPECT_EQ(Text("MapSliderText"), "0/0");
  // NaN is unequal to every number, so this comparison also fails if the division was made.
  EXPECT_EQ(book()->mapSlider->fillAmount(), 0.0f);
}

struct StoredPage {
  const char* name;
  int stored;
  const char* shown;
};
class BookStoredPage : public BookTest, public ::testing::WithParamInterface<StoredPage> {};

TEST_P(BookStoredPage, OutOfRangeIsClampedToAPage) {
  const int stored = GetParam().stored;
  beforeBoot = [stored](eng::World&) { eng::Prefs::SetInt("_mapPageIndex", stored); };
  LaunchToGame();
  OpenBook();
  EXPECT_EQ(Text("PageIndex"), GetParam().shown);
}

// With 8 pages the valid numbers are 0 to 7: 99 becomes 7 and is shown as 8/8, and -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(Values, BookStoredPage,
                         ::testing::Values(StoredPage{"Kept", 3, "4/8"}, StoredPage{"TooHigh", 99, "8/8"},
                                           StoredPage{"Negative", -5, "1/8"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookTest, RegistryAnswersOnlyForItsRealEntries) {
  LaunchToGame();
  EXPECT_EQ(registry()->GetDinosaurs(-1), nullptr);
  EXPECT_EQ(registry()->GetDinosaurs(35), nullptr);
  ASSERT_NE(registry()->GetDinosaurs(34), nullptr);
  // The limit follows the container's present size, so index 10 stops being valid as soon as 10
  // entries remain.
  registry()->dinosaursContainer.resize(10);
  EXPECT_EQ(registry()->GetDinosaurs(10), nullptr);
  OpenBook();
  ASSERT_NE(GridCard(9), nullptr);
  // The grid still makes a card for index 10. It exists but is inactive, which is why the pointer
  // is tested first.
  ASSERT_NE(GridCard(10), nullptr);
  EXPECT_TRUE(GridCard(9)->node()->activeSelf());
  EXPECT_FALSE(GridCard(10)->node()->activeSelf()) << "cards past a short registry hide";
}

TEST_F(BookTest, LoginIsFirstOnlyOnce) {
  LaunchToGame();
  auto first = Events("login");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["properties"]["is_first"], true);
  Relaunch();
  ASSERT_TRUE(RunToGame());
  world().RunFrames(2);
  auto second = Events("login");
  // The events of the new launch are counted afresh, so one login means one for this launch.
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["properties"]["is_first"], false);
}

TEST_F(BookTest, DraggingTheGridRefillsTheCards) {
  LaunchToGame();
  Node* window = Find("GridWindow");
  OpenBook();
  const glm::vec2 c = window->GetComponent<eng::RectTransform>()->screenRect().center();
  testkit::Touch finger = Finger();
  finger.Press(c);
  finger.MoveBy({0.0f, 30.0f}, 20);  // the pointer's y runs up: the cards go up
  finger.Release();
  finger.Wait(2);
  finger.Run();
  // The bottom of the book came into view on the objects of the top lines.
  const auto& slots = book()->scrollController->listItemRect;
  int highest = 0;
  for (size_t j = 0; j < slots.size(); ++j) {
    const int index = std::stoi(slots[j]->node()->GetComponent<Atlas>()->iDText->text());
    EXPECT_EQ(index % static_cast<int>(slots.size()), static_cast<int>(j));
    highest = std::max(highest, index);
  }
  EXPECT_EQ(highest, 34);
  EXPECT_EQ(static_cast<int>(slots.size()), 30) << "no card object was made while scrolling";
  Tap(Find("BookCloseButton"));
  world().RunSeconds(0.6);
  EXPECT_EQ(book()->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(book()->canvasGroup->blocksRaycasts);
}

}  // namespace
