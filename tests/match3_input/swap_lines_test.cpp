// Lines of three in swap mode: which items the per-frame line test selects, when it runs, and
// how a fresh board's lines are broken up.
#include <algorithm>

#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using input_test::Square;

struct LineCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Square> falling;   // on the way down: flagged falling, on no cell
  std::vector<Square> waiting;   // not falling, but on no cell (a refill held back above the board)
  // How many items the test must select; with 0, selResolve has to stay 0 as well.
  int selected;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public InputTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, SelectsEveryItemOfEveryRestingLineOnce) {
  const LineCase& c = GetParam();
  board(c.rows);
  // Cuts the link in both directions. The cell is found through itemCell, so that entry has to be
  // cleared last.
  auto unlink = [&](Square s) {
    const int i = itemAt(s);
    cellItem[itemCell[i]] = 0;
    itemCell[i] = 0;
  };
  for (Square s : c.falling) {
    itemFalling[itemAt(s)] = 1;
    unlink(s);
  }
  for (Square s : c.waiting) unlink(s);
  Match3_FindSwapLines();
  EXPECT_EQ(selCount, c.selected);
  EXPECT_EQ(selResolve, c.selected > 0 ? 1 : 0);
  const std::vector<int> list = selection();
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  // adjacent_find compares neighbours only, so it proves that no slot is listed twice only for a
  // sorted list. The T of five needs this: its shared item lies in the row and in the column, 3 +
  // 3 - 1 = 5.
  EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
  EXPECT_EQ(selectedItems(), c.selected);
  for (int i : list) EXPECT_EQ(cellSelMark[itemCell[i]], 1);
}

// Bombs and wildcards line up as kinds of their own: three of them make a line, but one between
// two equal colours does not complete theirs. In the last case the item is not flagged falling, so
// having no cell is enough to keep it out.
INSTANTIATE_TEST_SUITE_P(
    Boards, LineTest,
    ::testing::Values(LineCase{"Row", {"111"}, {}, {}, 3}, LineCase{"Column", {"4", "4", "4"}, {}, {}, 3},
                      LineCase{"TwoAreNoLine", {"11", "2."}, {}, {}, 0},
                      LineCase{"ThreeBombs", {"BBB"}, {}, {}, 3}, LineCase{"ThreeWildcards", {"WWW"}, {}, {}, 3},
                      LineCase{"WildcardBetweenColours", {"1W1"}, {}, {}, 0},
                      LineCase{"BombBetweenColours", {"2B2"}, {}, {}, 0},
                      LineCase{"StonesAndBeetles", {"SSS", "KKK"}, {}, {}, 0},
                      LineCase{"RowOfFourOnce", {"2222"}, {}, {}, 4},
                      LineCase{"TOfFive", {"333", ".3.", ".3."}, {}, {}, 5},
                      LineCase{"TwoSeparateLines", {"111.", "....", ".555"}, {}, {}, 6},
                      LineCase{"DiagonalIsNoLine", {"1..", ".1.", "..1"}, {}, {}, 0},
                      LineCase{"StillFalling", {"111"}, {{1, 0}}, {}, 0},
                      LineCase{"EndStillFalling", {"111"}, {{2, 0}}, {}, 0},
                      LineCase{"WaitingAboveTheBoard", {"111"}, {}, {{0, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineGateCase {
  const char* name;
  int gameFrame, levelEnd, settled;
  bool tested;
};
void PrintTo(const LineGateCase& c, std::ostream* os) { *os << c.name; }

class LineGate : public InputTest, public ::testing::WithParamInterface<LineGateCase> {};

// The test needs a settled board, gGameFrame above 150 and gLevelEnd below 30. A gLevelEnd of -1
// passes, so lines are still selected then, although the same value shuts the board input.
TEST_P(LineGate, LinesAreTestedFromFrame151UntilTheLevelEndsFrame30) {
  const LineGateCase& c = GetParam();
  board({"111"});
  gGameFrame = c.gameFrame;
  gLevelEnd = c.levelEnd;
  gSettled = c.settled;
  Match3_AnimateSwap();
  EXPECT_EQ(selCount, c.tested ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gates, LineGate,
                         ::testing::Values(LineGateCase{"Frame150", 150, 0, 1, false},
                                           LineGateCase{"Frame151", 151, 0, 1, true},
                                           LineGateCase{"LevelEndFrame29", 400, 29, 1, true},
                                           LineGateCase{"LevelEndFrame30", 400, 30, 1, false},
                                           LineGateCase{"Unsettled", 400, 0, 0, false},
                                           LineGateCase{"LevelDone", 400, -1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, LineTestClearsLandedLinesWithoutInputEvenBehindAPopup) {
  board({"11.", "..1"});
  // This popup value closes the board input, but the line test goes on behind it.
  gRunPopup = 16;
  Match3_AnimateSwap();
  EXPECT_EQ(selCount, 0);
  // The third item comes to rest beside the other two.
  const int landed = itemAt(2, 1);
  // Moves the item up one row by hand. The old cell is emptied while itemCell still names it; x
  // needs no change because the column stays the same.
  cellItem[itemCell[landed]] = 0;
  itemY[landed] = input_test::gridY(0);
  itemCell[landed] = cellAt(2, 0);
  cellItem[cellAt(2, 0)] = landed;
  Match3_AnimateSwap();
  EXPECT_EQ(selCount, 3);
}

struct BreakCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<int> script;  // kinds the re-rolls draw, in order
  // Only the digits 1 to 5 are compared; any other character leaves its square unchecked.
  std::vector<std::string> after;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class BreakLines : public InputTest, public ::testing::WithParamInterface<BreakCase> {};

// A line is broken by giving its middle item a new kind. In 1111 the first centre becomes 5, so
// the next item sees 5, 1, 1 and needs no draw. Where a row and a column cross, the column's
// centre draws first: 2 goes to the middle row, then 3 to the top.
TEST_P(BreakLines, RerollsLineCentresUntilNoneIsLeft) {
  const BreakCase& c = GetParam();
  board(c.rows);
  platform::testing::scriptRandom(c.script);
  platform::testing::recordRandom(true);
  Match3_BreakStartLines();
  // A draw too many would mean a re-roll without a line, and one too few a sweep that ended early.
  EXPECT_EQ(platform::testing::randomLog().size(), c.script.size());
  for (int r = 0; r < static_cast<int>(c.after.size()); ++r) {
    for (int col = 0; col < static_cast<int>(c.after[r].size()); ++col) {
      const char code = c.after[r][col];
      if (code >= '1' && code <= '5') {
        EXPECT_EQ(kindAt(col, r), code - '0') << r << "," << col;
      }
    }
  }
}

// Level 1 draws kinds from {1, 2, 3, 5} with one randomInt (1, 30) each and never a bomb.
INSTANTIATE_TEST_SUITE_P(
    Boards, BreakLines,
    ::testing::Values(BreakCase{"NoLineNoDraw", {"112", "221"}, {}, {"112", "221"}},
                      BreakCase{"RowCentre", {"111"}, {2}, {"121"}},
                      BreakCase{"SameKindAgainSweepsAgain", {"111"}, {1, 3}, {"131"}},
                      BreakCase{"VerticalBeforeHorizontal", {"111", ".1.", ".1."}, {2, 3}, {"131", ".2.", ".1."}},
                      BreakCase{"LaterItemsSeeTheNewKind", {"1111"}, {5}, {"1511"}},
                      BreakCase{"StonesStay", {"SSS", "222"}, {5}, {"   ", "252"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, BreakingLinesLeavesNoTripleOnAFullBoard) {
  gPlayers[1].Level = 7;
  board({"22222", "22222", "22222", "22222", "22222"});
  Match3_BreakStartLines();
  // Squares outside the board give -1, which equals no kind on it, so an edge square cannot pass
  // for the middle of a line that runs off the board.
  auto kind = [&](int col, int row) { return col < 0 || row < 0 || col > 4 || row > 4 ? -1 : kindAt(col, row); };
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      const int k = kind(col, row);
      EXPECT_FALSE(k == kind(col - 1, row) && k == kind(col + 1, row)) << col << "," << row;
      EXPECT_FALSE(k == kind(col, row - 1) && k == kind(col, row + 1)) << col << "," << row;
    }
  }
}

TEST_F(InputTest, BreakingLinesGivesUpAfterTenThousandSweeps) {
  board({"111"});
  // Each sweep finds the one centre and draws 1 again, so the line survives and the script lasts
  // for exactly 10000 sweeps. Only the bound ends the loop here.
  platform::testing::scriptRandom(std::vector<int>(10000, 1));
  Match3_BreakStartLines();
  EXPECT_EQ(kindAt(1, 0), 1);
  EXPECT_TRUE(std::any_of(debugLines().begin(), debugLines().end(), [](const std::string& line) {
    return line.find("Match3_BreakStartLines: lines left after 10000 sweeps") != std::string::npos;
  }));
}

}  // namespace
