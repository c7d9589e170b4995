// Chain mode: dragging over neighbours, kinds that fit, cutting back, lone bombs and the release.
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::Square;

struct DragCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Square> path;   // one held frame per square, in order
  std::vector<Square> chain;  // the chain left, in selection order
  int kind;                   // selKind afterwards
  std::string arrows;         // arrow on each chain item's cell toward the next one, last 0
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ChainDrag : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ChainDrag, BuildsTheChainFromNeighboursThatFit) {
  const DragCase& c = GetParam();
  board(c.rows);
  int joins = 0;
  for (Square s : c.path) {
    frameOn(s, true, Match3_InputChain);
    EXPECT_EQ(selResolve, 0);
    joins += played(4);
    EXPECT_FALSE(played(3));
  }
  EXPECT_EQ(selection(), slotsOf(c.chain));
  EXPECT_EQ(selLast, itemAt(c.chain.back()));
  EXPECT_EQ(selKind, c.kind);
  EXPECT_EQ(joins, static_cast<int>(c.chain.size()));  // only a join sounds
  EXPECT_EQ(selectedItems(), static_cast<int>(c.chain.size()));
  for (size_t k = 0; k < c.chain.size(); ++k) {
    const int cell = cellAt(c.chain[k].column, c.chain[k].row);
    EXPECT_EQ(cellSelMark[cell], 1) << k;
    EXPECT_EQ(cellArrow[cell], c.arrows[k] - '0') << k;
  }
  EXPECT_EQ(cellHover[cellAt(c.chain.back().column, c.chain.back().row)], 9);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ChainDrag,
    ::testing::Values(
        DragCase{"RightThroughOneKind", {"111"}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, 1, "110"},
        DragCase{"LeftUpAndDown",
                 {"22", "22"},
                 {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                 {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                 2,
                 "2410"},
        DragCase{"DownTheColumn", {"3", "3", "3"}, {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}, {0, 2}}, 3, "330"},
        DragCase{"OtherKindAddsNothing", {"112"}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, 1, "10"},
        DragCase{"TwoAwayAndDiagonalAddNothing",
                 {"1.1", ".1."},
                 {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
                 {{0, 0}},
                 1,
                 "0"},
        DragCase{"WildcardLeavesTheKindToTheFirstColour",
                 {"W32"},
                 {{0, 0}, {1, 0}, {2, 0}},
                 {{0, 0}, {1, 0}},
                 3,
                 "10"},
        DragCase{"BombReachedByDraggingJoinsLikeAWildcard",
                 {"2B2"},
                 {{0, 0}, {1, 0}, {2, 0}},
                 {{0, 0}, {1, 0}, {2, 0}},
                 2,
                 "110"},
        DragCase{"JokersOnlyFixNoKind", {"WBW"}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, 0, "110"},
        DragCase{"BeetlesAndStonesCannotBePicked", {"K1S"}, {{0, 0}, {1, 0}, {2, 0}}, {{1, 0}}, 1, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, SteppingBackCutsTheChainToThatItem) {
  board({"11111"});
  for (int col = 0; col < 5; ++col) frameOn({col, 0}, true, Match3_InputChain);
  ASSERT_EQ(selCount, 5);
  gIdleFrames = 50;
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_TRUE(played(3));
  EXPECT_FALSE(played(4));
  EXPECT_EQ(gIdleFrames, 0);
  EXPECT_EQ(selection(), slotsOf({{0, 0}, {1, 0}}));
  EXPECT_EQ(selLast, itemAt(1, 0));
  for (int p = 3; p <= kCellSlots; ++p) ASSERT_EQ(selList[p], 0) << p;
  EXPECT_EQ(cellArrow[cellAt(0, 0)], 1);
  EXPECT_EQ(cellArrow[cellAt(1, 0)], 0);
  for (int col = 2; col < 5; ++col) {
    EXPECT_EQ(itemSelected[itemAt(col, 0)], 0);
    EXPECT_EQ(cellSelMark[cellAt(col, 0)], 0);
    EXPECT_EQ(cellArrow[cellAt(col, 0)], 0);
  }
  // Staying on the item that is now the last one changes nothing and stays silent.
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_FALSE(played(3));
  EXPECT_EQ(selCount, 2);
  // The cut-off part can be dragged again.
  frameOn({2, 0}, true, Match3_InputChain);
  EXPECT_TRUE(played(4));
  EXPECT_EQ(selection(), slotsOf({{0, 0}, {1, 0}, {2, 0}}));
}

TEST_F(InputTest, BombPressedFirstGoesOffAloneAtOnce) {
  board({"B11"});
  gIdleFrames = 77;
  frameOn({0, 0}, true, Match3_InputChain);
  const int bomb = itemAt(0, 0);
  EXPECT_EQ(selCount, 3);
  EXPECT_EQ(selList[1], 0);
  EXPECT_EQ(selList[2], 0);
  EXPECT_EQ(selList[3], bomb);
  EXPECT_EQ(itemSelected[bomb], 1);
  EXPECT_EQ(cellSelMark[cellAt(0, 0)], 1);
  EXPECT_EQ(selResolve, 1);
  EXPECT_EQ(selLast, 0);
  EXPECT_EQ(gIdleFrames, 77);
  EXPECT_FALSE(played(4));
}

TEST_F(InputTest, ReleaseAsksForAResolutionEveryFrame) {
  board({"111"});
  frameOn({0, 0}, true, Match3_InputChain);
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_EQ(selResolve, 0);
  frameOn({1, 0}, false, Match3_InputChain);
  EXPECT_EQ(selResolve, 1);
  EXPECT_EQ(selection(), slotsOf({{0, 0}, {1, 0}}));  // handed over as it stands
  // The pointer need not be over the board, nor the board open.
  gRunPopup = 16;
  frameAt(10, 10, false, Match3_InputChain);
  EXPECT_EQ(selResolve, 1);
}

TEST_F(InputTest, HoverGlowsWithoutAButtonAndOnlyOverTheMask) {
  board({"12"});
  frameOn({0, 0}, false, Match3_InputChain);
  EXPECT_EQ(cellHover[cellAt(0, 0)], 9);
  EXPECT_EQ(cellHover[cellAt(1, 0)], 0);
  EXPECT_EQ(selCount, 0);
  // On the border between two cells the probe touches neither mask.
  cellHover.fill(0);
  frameAt(input_test::gridX(0) + 24, input_test::gridY(0), true, Match3_InputChain);
  EXPECT_EQ(cellHover[cellAt(0, 0)] + cellHover[cellAt(1, 0)], 0);
  EXPECT_EQ(selCount, 0);
}

TEST_F(InputTest, FallingItemsJoinWithoutACellToMark) {
  board({"11"});
  // The second item has left its cell and is on its way down.
  const int falling = itemAt(1, 0);
  cellItem[itemCell[falling]] = 0;
  itemCell[falling] = 0;
  itemFalling[falling] = 1;
  frameOn({0, 0}, true, Match3_InputChain);
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_EQ(selection(), slotsOf({{0, 0}, {1, 0}}));
  // Held there, it is the chain's last item: no cut-back, no sound, and cell 0 stays clean.
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_FALSE(played(3));
  EXPECT_EQ(selCount, 2);
  EXPECT_EQ(cellSelMark[0] + cellArrow[0] + cellHover[0], 0);
}

TEST_F(InputTest, ChainNeverPassesTheLastListPosition) {
  board({"11"});
  selCount = kCellSlots;
  selLast = itemAt(0, 0);
  selKind = 1;
  itemSelected[selLast] = 1;
  selList[kCellSlots] = selLast;
  frameOn({1, 0}, true, Match3_InputChain);
  EXPECT_EQ(selCount, kCellSlots);
  EXPECT_EQ(itemSelected[itemAt(1, 0)], 0);
}

}  // namespace
