// Dragging units on the board with the pointer: every drop outcome on one
// board (flying level 2, ground 2, 2, 3 and two ground units at the highest
// level), described as the cells' line afterwards.
#include <functional>
#include <ostream>
#include <string>

#include "foundation/GameSettings.h"
#include "merge/Dinosaur.h"
#include "rewards/LuckyBoxManager.h"
#include "tests/merge/BoardFixture.h"

namespace {

struct DragCase {
  const char* name;
  int from;                                    // cell the press starts on
  std::function<eng::Vec2(BoardFixture&)> to;  // where the pointer is released
  std::string board;                           // cells 0..8 afterwards
  std::function<void(BoardFixture&)> setup;    // before the drag (may be empty)
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class BoardDragTest : public BoardFixture, public ::testing::WithParamInterface<DragCase> {
 public:
  // Public forwards for the case table.
  eng::Vec2 At(int i) { return CellPoint(i); }
  BattleGrid* Cell(int i) { return cell(i); }
  GridManager* Grid() { return grid(); }
  eng::World& W() { return world(); }
};

eng::Vec2 gRemovedCellPoint{0.0f};
BattleGrid* gRemovedCell = nullptr;

std::string Max() { return std::to_string(19); }

// The trash can put over a cell on screen: the release lands on both.
void TrashOver(BoardFixture& f, eng::Vec2 p) {
  auto* rt = TrashCan::Instance()->node()->GetComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetPivot({0.5f, 0.5f});
  // The canvas is laid out at 540 x 960 and the screen is 540 x 960: pixels are layout units.
  rt->SetAnchoredPosition(p);
  (void)f;
}

const DragCase kCases[] = {
    {"MergeEqualUnits", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(2); },
     "c0 - Dinosaur3 c3 c4 c5 - - -", nullptr},
    {"SwapAtTheHighestLevel", 4, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(5); },
     "c0 c1 c2 c3 c5 c4 - - -", nullptr},
    {"SwapWithAHigherLevel", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(3); },
     "c0 c3 c2 c1 c4 c5 - - -", nullptr},
    {"SwapWithTheOtherKind", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(0); },
     "c1 c0 c2 c3 c4 c5 - - -", nullptr},
    {"MoveToAFreeCell", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(8); },
     "c0 - c2 c3 c4 c5 - - c1", nullptr},
    {"DropOutsideTheBoard", 1, [](BoardFixture&) { return eng::Vec2(270.0f, 900.0f); },
     "c0 c1 c2 c3 c4 c5 - - -", nullptr},
    {"DropOnACellNotInUse", 1, [](BoardFixture&) { return gRemovedCellPoint; }, "c0 c1 c2 c3 c4 c5 - - -",
     [](BoardFixture& f) {
       // Cell 8 leaves the board in use (as an enemy or hidden cell would): it is no place to drop.
       auto& t = static_cast<BoardDragTest&>(f);
       BattleGrid* gone = t.Cell(8);
       gRemovedCellPoint = t.At(8);
       t.Grid()->allGrids.erase(t.Grid()->allGrids.begin() + 8);
       EXPECT_FALSE(t.Grid()->IsBoardCell(gone));
       gRemovedCell = gone;
     }},
    {"PressOnAControlOverACell", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(8); },
     "c0 c1 c2 c3 c4 c5 - - -",
     [](BoardFixture& f) { TrashOver(f, static_cast<BoardDragTest&>(f).At(1)); }},
    {"PressWhilePaused", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(8); },
     "c0 c1 c2 c3 c4 c5 - - -", [](BoardFixture&) { GameSettings::instance()->isPause = true; }},
    {"PressWhileTheLuckyBoxScreenIsOpen", 1, [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(8); },
     "c0 c1 c2 c3 c4 c5 - - -", [](BoardFixture&) { LuckyBoxManager::instance()->isOpen = true; }},
    {"ReleaseOverTheTrashCanOverAnEqualUnit", 1,
     [](BoardFixture& f) { return static_cast<BoardDragTest&>(f).At(2); }, "c0 - c2 c3 c4 c5 - - -",
     [](BoardFixture& f) { TrashOver(f, static_cast<BoardDragTest&>(f).At(2)); }},
};

TEST_P(BoardDragTest, DropOutcome) {
  const DragCase& c = GetParam();
  SeedRoster("2,3," + Max() + ",", "2.1.2.", "2,", "1.");
  OpenBoard();
  NameUnits();
  ASSERT_EQ(Board(), "c0 c1 c2 c3 c4 c5 - - -");
  if (c.setup) c.setup(*this);
  world().Step();
  Drag(At(c.from), c.to(*this));
  EXPECT_EQ(Board(), c.board);
  EXPECT_FALSE(hub()->selectDinosaur) << "every drop ends the drag";
  if (std::string(c.name) == "DropOnACellNotInUse") {
    EXPECT_FALSE(gRemovedCell->dinosaur);
    EXPECT_FALSE(gRemovedCell->isUsed);
  }
  // Every unit stands on its cell again, none is left lifted between cells.
  for (auto& h : grid()->allGrids)
    if (Dinosaur* d = h->dinosaur.get()) {
      EXPECT_NEAR(d->node()->localPosition().y, d->idleHeight, 1e-4f) << d->node()->name();
      EXPECT_NEAR(d->node()->localPosition().x, 0.0f, 1e-4f) << d->node()->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardDragTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

}  // namespace
