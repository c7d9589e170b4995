// Swap mode: selecting, starting a swap, its animation frame by frame, committing on a line
// and sliding back without one; bombs and wildcards under the pointer.
#include <cstdlib>

#include "match3/falling_refill.h"
#include "match3/resolve_selection.h"
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::Square;

// The swap-mode part of a game frame: input, then the animation with the line test.
void swapFrame() {
  Match3_InputSwap();
  Match3_AnimateSwap();
}

class SwapTest : public InputTest {
 protected:
  // Press on `from`, then drag onto `to` with the button held: the swap starts in the second frame.
  void pressAndDrag(Square from, Square to) {
    frameOn(from, true, swapFrame);
    frameOn(to, true, swapFrame);
  }
  void idleFrame() { frameAt(0, 0, false, swapFrame); }
};

struct DirectionCase {
  const char* name;
  Square to;
  int dx1, dy1;  // offsets of the first item after the start frame
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class SwapBack : public SwapTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SwapBack, SwapWithoutALineSlidesBack) {
  const DirectionCase& c = GetParam();
  board({"253", "414", "253"});
  const Square from{1, 1};
  const int a = itemAt(from), b = itemAt(c.to);
  const int kindA = itemA[a], kindB = itemA[b];
  frameOn(from, true, swapFrame);
  EXPECT_EQ(swapA, a);
  EXPECT_EQ(swapProgress, 0);
  frameOn(c.to, true, swapFrame);  // frame t
  EXPECT_TRUE(played(5));
  EXPECT_EQ(swapB, b);
  EXPECT_EQ(swapPhase, 1);
  EXPECT_EQ(swapProgress, 12);
  EXPECT_EQ(swapDX1, c.dx1);
  EXPECT_EQ(swapDY1, c.dy1);
  EXPECT_EQ(swapDX2, -c.dx1);
  EXPECT_EQ(swapDY2, -c.dy1);
  for (int t = 1; t <= 5; ++t) idleFrame();
  EXPECT_EQ(swapProgress, 42);
  idleFrame();  // t + 6: the items meet, nothing lines up
  EXPECT_EQ(swapProgress, 48);
  EXPECT_EQ(std::abs(swapDX1 + swapDY1), 48);
  EXPECT_EQ(swapPhase, 2);
  EXPECT_TRUE(played(45));
  EXPECT_TRUE(played(6));
  EXPECT_EQ(selResolve, 0);
  for (int t = 7; t <= 13; ++t) idleFrame();
  EXPECT_EQ(swapProgress, 90);
  EXPECT_EQ(std::abs(swapDX1 + swapDY1), 6);
  idleFrame();  // t + 14
  EXPECT_EQ(swapProgress, 0);
  EXPECT_EQ(swapPhase, 0);
  EXPECT_EQ(swapA, 0);
  EXPECT_EQ(swapB, 0);
  EXPECT_EQ(swapDX1 | swapDX2 | swapDY1 | swapDY2, 0);
  EXPECT_EQ(itemA[a], kindA);
  EXPECT_EQ(itemA[b], kindB);
}

INSTANTIATE_TEST_SUITE_P(Directions, SwapBack,
                         ::testing::Values(DirectionCase{"Right", {2, 1}, 12, 0}, DirectionCase{"Left", {0, 1}, -12, 0},
                                           DirectionCase{"Down", {1, 2}, 0, 12}, DirectionCase{"Up", {1, 0}, 0, -12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwapTest, SwapMakingALineCommitsAtTheMeetingFrame) {
  board({"121", "414"});
  const int a = itemAt(1, 1), b = itemAt(1, 0);
  pressAndDrag({1, 1}, {1, 0});
  for (int t = 1; t <= 5; ++t) {
    idleFrame();
    ASSERT_EQ(selResolve, 0) << t;
    ASSERT_EQ(swapDY1, -12 - 6 * t);
    ASSERT_EQ(swapDY2, 12 + 6 * t);
  }
  idleFrame();
  EXPECT_EQ(itemA[a], 2);
  EXPECT_EQ(itemA[b], 1);
  EXPECT_EQ(swapA | swapB | swapProgress | swapPhase, 0);
  EXPECT_EQ(swapDX1 | swapDX2 | swapDY1 | swapDY2, 0);
  EXPECT_EQ(selResolve, 1);
  EXPECT_EQ(selection(), slotsOf({{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_FALSE(played(45));
  for (int col = 0; col < 3; ++col) EXPECT_EQ(cellSelMark[cellAt(col, 0)], 1);
}

TEST_F(SwapTest, SwapMakingTwoLinesSelectsBoth) {
  // Exchanging the middle column's 2 and 3 completes a row of 3s and a row of 2s.
  board({"323", "232"});
  pressAndDrag({1, 0}, {1, 1});
  for (int t = 1; t <= 6; ++t) idleFrame();
  EXPECT_EQ(selCount, 6);
  EXPECT_EQ(selResolve, 1);
  EXPECT_EQ(swapProgress, 0);
}

TEST_F(SwapTest, UnrelatedLineAtTheMeetingCommitsTheSwapToo) {
  board({"12", "34"});
  pressAndDrag({0, 0}, {1, 0});
  for (int t = 1; t <= 5; ++t) idleFrame();
  // A resting line forms elsewhere just as the items meet.
  Match3_AddCell(input_test::gridX(0), input_test::gridY(3), 1, 0, 0, 0, 0);
  Match3_AddCell(input_test::gridX(1), input_test::gridY(3), 1, 0, 0, 0, 0);
  Match3_AddCell(input_test::gridX(2), input_test::gridY(3), 1, 0, 0, 0, 0);
  for (int col = 0; col < 3; ++col) placeItem(col, 3, 5);
  idleFrame();
  EXPECT_EQ(kindAt(0, 0), 2);
  EXPECT_EQ(kindAt(1, 0), 1);
  EXPECT_EQ(swapProgress, 0);
  EXPECT_EQ(selCount, 3);
}

struct PressCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Square> presses;  // each a fresh press, released in between
  int swapA;                    // square index in `presses` of swapA afterwards, -1 for none
  int bomb;                     // square index of the bomb gone off alone, -1 for none
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class SwapPresses : public SwapTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SwapPresses, SelectDropAndBombs) {
  const PressCase& c = GetParam();
  board(c.rows);
  for (Square s : c.presses) {
    selResolve = 0;
    frameOn(s, false, swapFrame);
    frameOn(s, true, swapFrame);
  }
  EXPECT_EQ(swapA, c.swapA < 0 ? 0 : itemAt(c.presses[c.swapA]));
  EXPECT_EQ(swapProgress, 0);
  EXPECT_FALSE(played(5));
  if (c.bomb >= 0) {
    EXPECT_EQ(selCount, 3);
    EXPECT_EQ(selList[3], itemAt(c.presses[c.bomb]));
    EXPECT_EQ(selResolve, 1);
  } else {
    EXPECT_EQ(selCount, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SwapPresses,
    ::testing::Values(PressCase{"SelectsAColour", {"12"}, {{0, 0}}, 0, -1},
                      PressCase{"WildcardCannotBeSelected", {"W2"}, {{0, 0}}, -1, -1},
                      PressCase{"WildcardCannotBeThePartner", {"1W"}, {{0, 0}, {1, 0}}, 0, -1},
                      PressCase{"BombAloneGoesOff", {"B2"}, {{0, 0}}, -1, 0},
                      PressCase{"BombNextToTheSelectionGoesOffWithoutASwap", {"1B"}, {{0, 0}, {1, 0}}, -1, 1},
                      PressCase{"BombFarFromTheSelectionGoesOff", {"1.B"}, {{0, 0}, {2, 0}}, -1, 1},
                      PressCase{"PressAgainDrops", {"12"}, {{0, 0}, {0, 0}}, -1, -1},
                      PressCase{"BeetleCannotBeSelected", {"K1"}, {{0, 0}}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwapTest, HeldButtonReselectsAfterADrop) {
  board({"1.2", "..."});
  frameOn({0, 0}, true, swapFrame);
  frameOn({0, 0}, false, swapFrame);
  // Pressing the selected item again drops it on the press frame ...
  frameOn({0, 0}, true, swapFrame);
  EXPECT_EQ(swapA, 0);
  // ... and, still held, selects it again in the next one.
  frameOn({0, 0}, true, swapFrame);
  EXPECT_EQ(swapA, itemAt(0, 0));
  // A non-neighbour drops the selection, and the held button then takes the new item.
  frameOn({2, 0}, true, swapFrame);
  EXPECT_EQ(swapA, 0);
  frameOn({2, 0}, true, swapFrame);
  EXPECT_EQ(swapA, itemAt(2, 0));
}

TEST_F(SwapTest, DraggingBackDuringTheSwapStartsNothingNew) {
  board({"12", "34"});
  pressAndDrag({0, 0}, {1, 0});
  const int partner = swapB;
  // Held on the first item while the swap runs: input stays shut.
  frameOn({0, 0}, true, swapFrame);
  EXPECT_EQ(swapB, partner);
  EXPECT_EQ(swapProgress, 18);
}

}  // namespace

// A whole swap-mode frame of the board: falling, input, animation with the line test, then the
// resolution and the drawing of the swapped pair.
void boardFrame() {
  Match3_FallItems();
  Match3_InputSwap();
  Match3_AnimateSwap();
  Match3_ResolveSelection();
  Match3_DrawSwapPair();
}

class SwapSelectionLeaves : public SwapTest {
 protected:
  // Items of the board kinds, and per active cell how many stand on it.
  static int pieces() {
    int n = 0;
    for (int i = 1; i <= kCellSlots; ++i) n += itemA[i] >= 1 && itemA[i] <= 998;
    return n;
  }
  static int cells() {
    int n = 0;
    for (int c = 1; c <= kCellSlots; ++c) n += cellActive[c] != 0;
    return n;
  }
  static int piecesOn(int cell) {
    int n = 0;
    for (int i = 1; i <= kCellSlots; ++i) {
      n += itemA[i] >= 1 && itemA[i] <= 998 && itemX[i] == cellX[cell] && itemY[i] == cellY[cell];
    }
    return n;
  }
  void exitMarkersBelow(int row, std::initializer_list<int> columns) {
    for (int col : columns) Match3_AddItem(input_test::gridX(col), input_test::gridY(row), kKindExitMarker, 0);
  }
};

// The selected item is cleared by a line landing through it while its slot stays free. Then a
// press beside where it stood, and a resting line forming elsewhere just when a swap would meet:
// no piece may be lost or stacked on another, however the pieces fall afterwards.
TEST_F(SwapSelectionLeaves, ClearedSelectionIsDroppedAndNeverSwapped) {
  board({"1.1    ", "232    ", "323 55."});
  // A slot held aside, so the last piece need not take the slot of the cleared selection.
  const int aside = Match3_AddItem(1000, 1000, kKindExitMarker, 0);
  exitMarkersBelow(3, {0, 1, 2, 4, 5, 6});
  const int selected = placeItem(1, 0, 1);  // the highest slot of the line: its slot stays free
  platform::testing::scriptRandom({2, 3, 5, 1, 2, 3});
  frameOn({1, 0}, true, boardFrame);  // selected, and the line through it is cleared at once
  EXPECT_EQ(itemA[selected], 0);
  EXPECT_EQ(swapA, 0);
  frameOn({1, 0}, false, boardFrame);
  for (int t = 0; t < 12; ++t) frameAt(0, 0, false, boardFrame);
  ASSERT_EQ(pieces(), cells() - 1);  // column 6 still waits for its piece

  // A press beside where the selection stood, then onto the neighbour below.
  frameOn({2, 0}, true, boardFrame);
  if (swapProgress == 0) {
    frameOn({2, 1}, true, boardFrame);
  }
  itemA[aside] = 0;
  // The last piece lands beside two of its kind in the frame the two swapped items meet.
  Match3_AddItem(input_test::gridX(6), input_test::gridY(2) - 71, 5, 0);
  for (int t = 0; t < 40; ++t) frameAt(0, 0, false, boardFrame);

  EXPECT_EQ(pieces(), cells());
  for (int c = 1; c <= kCellSlots; ++c) {
    if (cellActive[c] == 0) continue;
    EXPECT_EQ(piecesOn(c), 1) << "cell at " << cellX[c] << "," << cellY[c];
  }
}
