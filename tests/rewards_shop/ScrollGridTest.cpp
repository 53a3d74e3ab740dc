// The recycling scroll grid: layout of the sizes and positions, which entry
// each item object shows at a bar position, and the degenerate lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "rewards/ScrollController.h"

namespace {

using eng::Node;
using eng::Vec2;

// An item that remembers the entry it was asked to show.
class Probe : public eng::Component, public Vorn::IScrollItem {
 public:
  // Stays -1 until the grid fills the item for the first time, which no valid entry number can be
  // mistaken for.
  int shown = -1;
  int refills = 0;
  void UpdateContent(int index) override {
    shown = index;
    ++refills;
  }
  const char* TypeName() const override { return "Probe"; }
};

// Builds the smallest scene in which the grid works: a masked window, the content with one
// template item, and a scrollbar wired to the grid. Init lays out a number of entries and puts the
// bar at the top. Tests then move the bar, whose callback calls ReorderItemsByPos, and read from
// the Probe items which entry each slot was told to show. The numbers in the tests follow from the
// sizes set here, so changing one means working them out again.
struct GridScene : ::testing::Test {
  eng::World world{eng::World::Options::InMemory()};
  Node* window = nullptr;
  Node* content = nullptr;
  Vorn::ScrollController* grid = nullptr;
  eng::Mask* mask = nullptr;
  eng::Scrollbar* bar = nullptr;

  // The worked layout: 5 items a line, 200 x 200 items, gaps 20, a 1000 x 800 window.
  GridScene() {
    world.SetScreenSize(1080, 1920);
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<eng::Canvas>();
    window = Rect(canvas, "Window", {1000.0f, 800.0f});
    mask = window->AddComponent<eng::Mask>();
    content = Rect(window, "Content", {1000.0f, 800.0f});
    Node* tpl = Rect(content, "Item", {200.0f, 200.0f});
    // The template needs its Probe before Init, because the grid is told to look for that type on
    // its items.
    tpl->AddComponent<Probe>();
    grid = content->AddComponent<Vorn::ScrollController>();
    grid->itemTemplate = tpl->GetComponent<eng::RectTransform>();
    grid->lineNunber = 5;
    grid->spacingx = 20.0f;
    grid->spacingy = 20.0f;
    Node* barNode = Rect(canvas, "Bar", {20.0f, 800.0f});
    bar = barNode->AddComponent<eng::Scrollbar>();
    bar->direction = eng::Scrollbar::Direction::BottomToTop;
    // The callback holds a handle and tests it, so a bar event that arrives after the grid is gone
    // does nothing.
    eng::Handle<Vorn::ScrollController> g(grid);
    bar->onValueChanged.Subscribe([g](float v) {
      if (g) g->ReorderItemsByPos(v);
    });
  }

  static Node* Rect(Node* parent, const char* name, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->AddComponent<eng::RectTransform>()->SetSizeDelta(size);
    return n;
  }

  void Init(int entries) {
    grid->Initialization(entries, mask, typeid(Probe));
    // Set without notifying, so the entries seen afterwards come from the initialisation and not
    // from a reorder.
    bar->SetValueWithoutNotify(1.0f);  // a fresh grid shows its top
    world.Step();
  }
  // The entry each item slot shows, in slot order.
  std::vector<int> Shown() const {
    std::vector<int> out;
    // A slot without an object gives -99, which differs from the -1 of an item that was never
    // filled.
    for (auto& r : grid->listItemRect) out.push_back(r ? r->node()->GetComponent<Probe>()->shown : -99);
    return out;
  }
  int LiveItems() const {
    int n = 0;
    // Skips items that are marked destroyed but still attached, and the template, which is
    // inactive after Init.
    for (int i = 0; i < content->childCount(); ++i)
      if (!content->child(i)->destroyed() && content->child(i)->activeSelf()) ++n;
    return n;
  }
  // Both ends are included, and an end below the start gives an empty list: Range(0, -1) is what a
  // grid without entries should show.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
};

// The pitch is 200 + 20. 35 entries make 7 lines, so the content is 7 x 220 = 1540 high and 5 x
// 200 + 4 x 20 = 1080 wide. 800 / 220 is 3.6, rounded up to 4 lines or 20 items, and 2 spare lines
// add 10. The first item's centre is 770 - 100 = 670 above the middle, and the content sits at
// (800 - 1540) / 2 = -370.
TEST_F(GridScene, WorkedLayoutSizesAndPlacesTheItems) {
  Init(35);
  EXPECT_FLOAT_EQ(grid->linePitch, 220.0f);
  EXPECT_EQ(content->GetComponent<eng::RectTransform>()->sizeDelta(), Vec2(1080.0f, 1540.0f));
  EXPECT_FLOAT_EQ(grid->containerHalfSize, 770.0f);
  EXPECT_EQ(grid->numVisible, 20);
  EXPECT_EQ(grid->BufferItems(), 10);
  EXPECT_EQ(grid->numItems, 30);
  EXPECT_EQ(LiveItems(), 30) << "the template is put away";
  const float xs[] = {-400.0f, -180.0f, 40.0f, 260.0f, 480.0f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(grid->GetObPos(i).x, xs[i]) << "item " << i;
    EXPECT_FLOAT_EQ(grid->GetObPos(i).y, 670.0f) << "item " << i;
  }
  EXPECT_FLOAT_EQ(grid->GetObPos(5).y, 450.0f) << "the next line is one pitch down";
  EXPECT_FLOAT_EQ(content->GetComponent<eng::RectTransform>()->anchoredPosition().y, -370.0f)
      << "the first line starts at the window's top";
  EXPECT_EQ(Shown(), Range(0, 29));
}

struct BarCase {
  const char* name;
  float bar;               // the bar's value (1 = top)
  std::vector<int> shown;  // entry per item slot
};

class GridScroll : public GridScene, public ::testing::WithParamInterface<BarCase> {};

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(GridScroll, EachSlotShowsTheEntriesInView) {
  Init(35);
  bar->SetValue(GetParam().bar);
  EXPECT_EQ(Shown(), GetParam().shown);
  EXPECT_EQ(LiveItems(), 30) << "scrolling makes and destroys nothing";
  // Each entry has one fixed slot, its number modulo 30, so scrolling refills just the slots whose
  // entry changed.
  for (int j = 0; j < 30; ++j) EXPECT_EQ(Shown()[static_cast<size_t>(j)] % 30, j) << "slot " << j;
}

// At 0.2 the grid holds entries 2 to 31: slots 0 and 1 have moved on to 30 and 31 and the others
// are unchanged. At the bottom it holds 5 to 34, so slots 0 to 4 carry 30 to 34. At the middle the
// spare lines still cover the view and nothing moves.
INSTANTIATE_TEST_SUITE_P(
    Positions, GridScroll,
    ::testing::Values(BarCase{"Top", 1.0f, GridScene::Range(0, 29)},
                      BarCase{"Middle", 0.5f, GridScene::Range(0, 29)},
                      BarCase{"LowerFifth", 0.2f, Join(GridScene::Range(30, 31), GridScene::Range(2, 29))},
                      BarCase{"Bottom", 0.0f, Join(GridScene::Range(30, 34), GridScene::Range(5, 29))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridScene, FewEntriesGetOneObjectEachWhereverTheBarIs) {
  for (int entries : {0, 1, 7}) {
    // The same grid is initialised again for each count, so items left over from the previous
    // round would show up in the list.
    Init(entries);
    EXPECT_EQ(grid->numItems, entries);
    for (float v : {1.0f, 0.3f, 0.0f}) {
      bar->SetValue(v);
      EXPECT_EQ(Shown(), Range(0, entries - 1)) << entries << " entries at " << v;
    }
  }
}

TEST_F(GridScene, PartLineCountsAsAWholeLine) {
  Init(36);
  // 36 entries fill 7 lines and start an eighth.
  EXPECT_EQ(content->GetComponent<eng::RectTransform>()->sizeDelta().y, 220.0f * 8);
}

TEST_F(GridScene, SecondInitialisationGivesTheSameGrid) {
  Init(35);
  std::vector<eng::Vec3> first;
  for (int i = 0; i < 35; ++i) first.push_back(grid->GetObPos(i));
  const Vec2 firstPos = content->GetComponent<eng::RectTransform>()->anchoredPosition();
  Init(35);
  // Still 30, so the items of the first round are gone and not added to.
  EXPECT_EQ(LiveItems(), 30);
  EXPECT_EQ(content->GetComponent<eng::RectTransform>()->anchoredPosition(), firstPos);
  // Compared exactly: a size or offset that built up from one initialisation to the next would
  // shift these positions.
  for (int i = 0; i < 35; ++i) EXPECT_EQ(grid->GetObPos(i), first[static_cast<size_t>(i)]);
}

TEST_F(GridScene, NoLinesOrNoPitchDoNotDivideByZero) {
  grid->lineNunber = 0;
  Init(4);
  // A line count of 0 is raised to 1 in the field itself, before anything is divided by it.
  EXPECT_EQ(grid->lineNunber, 1);
  EXPECT_EQ(grid->numItems, 4);
  bar->SetValue(0.0f);

  grid->lineNunber = 5;
  grid->spacingy = 0.0f;
  // Height 0 and gap 0 give a pitch of 0, by which the window's height would be divided to count
  // the visible lines.
  grid->itemTemplate->SetSizeDelta({200.0f, 0.0f});
  grid->itemTemplate->node()->SetActive(true);
  Init(12);
  EXPECT_EQ(grid->numItems, 12) << "items of no height all fit";
  bar->SetValue(0.5f);
  EXPECT_EQ(Shown(), Range(0, 11));
}

}  // namespace
