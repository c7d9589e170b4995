// Building the board from level files: cells and shapes, codes, exit markers, beetles, stones and
// doors, moss counts, the column table, damaged files and the item-slot limit.
#include <gtest/gtest.h>

#include <vector>

#include "match3/game_screen.h"
#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

using BoardConstruction = LevelFileTest;

// An all-empty level still counts as a complete file, so the board comes out bare without the log
// entry that a missing or truncated file causes. Columns without cells are recognised by a colTop
// of 1000 and a colCount of 0.
TEST_F(BoardConstruction, EmptyFileGivesAnEmptyBoard) {
  build(7, LevelGrid{});
  EXPECT_EQ(cellsInUse(), 0);
  EXPECT_EQ(itemsInUse(), 0);
  for (int c = 1; c <= 30; ++c) {
    EXPECT_EQ(colTop[c], 1000) << c;
    EXPECT_EQ(colCount[c], 0) << c;
  }
  EXPECT_FALSE(logged("level file missing or short"));
}

TEST_F(BoardConstruction, SingleCellCarriesAnItemAndAnExitMarkerBelow) {
  // Grid arguments are column, row and stored value. Centres follow x = 48 * column - 16 and y =
  // 48 * row - 20, so column 2, row 3 lies at (80, 124), and the exit marker one row lower at (80,
  // 172).
  build(7, LevelGrid{}.at(2, 3, 0));
  ASSERT_EQ(cellsInUse(), 1);
  const int cell = cellAt(2, 3);
  // Cell slots are handed out from 1, which leaves 0 free to mean "no cell" in the lookups.
  ASSERT_EQ(cell, 1);
  EXPECT_EQ(cellX[cell], 80);
  EXPECT_EQ(cellY[cell], 124);
  EXPECT_EQ(cellShape[cell], 0);
  EXPECT_TRUE(plainKind(itemA[itemAt(2, 3)]));
  const int marker = itemAtPoint(80, 172);
  ASSERT_NE(marker, 0);
  EXPECT_EQ(itemA[marker], kKindExitMarker);
  EXPECT_EQ(itemsInUse(), 2);
}

// The shape expected at one grid square; a table of these keeps the layout and its expected
// borders side by side.
struct ShapeCase {
  int column, row, shape;
};

TEST_F(BoardConstruction, BorderShapesFollowTheNeighbours) {
  LevelGrid grid;
  // A block takes first column, last column, first row and last row. The pieces stand at least one
  // empty column or row apart, except for the step, whose two halves must touch to make an inner
  // corner.
  grid.block(3, 5, 3, 5);     // 3 x 3 block
  grid.block(10, 10, 3, 5);   // vertical strip
  grid.block(12, 14, 8, 8);   // horizontal strip
  grid.block(15, 16, 3, 5);   // a step: 2 x 3 ...
  grid.block(17, 18, 4, 5);   // ... with a lower 2 x 2 beside it
  build(7, grid);
  const std::vector<ShapeCase> cases{
      {3, 3, 5}, {4, 3, 1}, {5, 3, 6}, {3, 4, 3}, {4, 4, 0}, {5, 4, 4}, {3, 5, 8}, {4, 5, 2}, {5, 5, 7},
      {10, 3, 0}, {10, 4, 4}, {10, 5, 0},  // a 1-wide strip keeps only its right edge
      {12, 8, 8}, {13, 8, 2}, {14, 8, 7},  // and a 1-high strip only its bottom edge
      {17, 4, 11},                         // an inner corner under the step, drawn live
  };
  // The lookup is asserted before the shape is read, because a missing cell gives index 0 and
  // would compare an unrelated table entry. Cell (17, 4) has neighbours to its left and upper left
  // but none above, which gives shape 11.
  for (const ShapeCase& c : cases) {
    const int cell = cellAt(c.column, c.row);
    ASSERT_NE(cell, 0) << c.column << "," << c.row;
    EXPECT_EQ(cellShape[cell], c.shape) << "cell at column " << c.column << ", row " << c.row;
  }
}

TEST_F(BoardConstruction, ColumnTableCountsEachColumnsCells) {
  // Column 8 spans rows 3 to 13, so it counts 11 cells and its top is 3 * 48 - 20 = 124. The two
  // single squares lie in row 1 and column 1 and must leave their columns looking unused, with x 0
  // and top 1000.
  build(7, LevelGrid{}.block(3, 5, 4, 6).block(8, 8, 3, 13).at(1, 5, 0).at(6, 1, 0));
  struct ColumnCase {
    int column, count, x, top;
  };
  for (const ColumnCase& c : std::vector<ColumnCase>{
           {1, 0, 0, 1000}, {3, 3, 128, 172}, {5, 3, 224, 172}, {6, 0, 0, 1000}, {8, 11, 368, 124}, {9, 0, 0, 1000}}) {
    EXPECT_EQ(colCount[c.column], c.count) << c.column;
    EXPECT_EQ(colX[c.column], c.x) << c.column;
    EXPECT_EQ(colTop[c.column], c.top) << c.column;
  }
  EXPECT_EQ(cellsInUse(), 9 + 11);  // row 1 and column 1 never hold a cell
}

// One stored value and what it must produce. When cell is false the remaining fields are not
// checked, since the loop moves on after finding neither an item nor a marker.
struct CodeCase {
  int stored;
  bool cell;
  int kind;  // 0: a random plain kind
  int moss, beetleStart, stone, door;
};

TEST_F(BoardConstruction, EachLevelCodeMakesItsCellAndItem) {
  const std::vector<CodeCase> cases{
      {-1, false, 0, 0, 0, 0, 0},
      {0, true, 0, 0, 0, 0, 0},
      {1, true, 0, 0, 0, 0, 0},
      {2, true, kKindBeetle, 0, 1, 0, 0},
      {3, true, 0, 1, 0, 0, 0},
      {4, true, kKindStone, 0, 0, 1, 0},
      {5, true, kKindDoor, 0, 0, 0, 1},
      {6, true, 0, 0, 0, 0, 0},
      {97, true, 0, 0, 0, 0, 0},
      {98, false, 0, 0, 0, 0, 0},
      {1000, false, 0, 0, 0, 0, 0},
      {-2, false, 0, 0, 0, 0, 0},
  };
  LevelGrid grid;
  // Each code gets its own column, starting at 2 because column 1 makes no cells. With a single
  // row per column, no stone or door can hold back another case's item.
  for (std::size_t i = 0; i < cases.size(); ++i) grid.at(2 + static_cast<int>(i), 3, cases[i].stored);
  build(1, grid);  // level 1 draws no bombs, so plain items are of kinds 1, 2, 3 and 5
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CodeCase& c = cases[i];
    const int column = 2 + static_cast<int>(i);
    SCOPED_TRACE("stored value " + std::to_string(c.stored));
    const int cell = cellAt(column, 3);
    ASSERT_EQ(cell != 0, c.cell);
    const int item = itemAt(column, 3);
    const int marker = itemAtPoint(cellXOfColumn(column), cellYOfRow(4));
    if (!c.cell) {
      EXPECT_EQ(item, 0);
      EXPECT_EQ(marker, 0);
      continue;
    }
    EXPECT_EQ(cellMoss[cell], c.moss);
    EXPECT_EQ(cellBeetleStart[cell], c.beetleStart);
    EXPECT_EQ(cellStone[cell], c.stone);
    EXPECT_EQ(cellDoor[cell], c.door);
    ASSERT_NE(item, 0);
    if (c.kind == 0) {
      EXPECT_TRUE(itemA[item] == 1 || itemA[item] == 2 || itemA[item] == 3 || itemA[item] == 5) << itemA[item];
      // A plain item carries -1 as its beetle colour, which keeps it apart from beetles with their
      // colours 1 to 4.
      EXPECT_EQ(itemKaefCol[item], -1);
    } else {
      EXPECT_EQ(itemA[item], c.kind);
    }
    if (c.kind == kKindStone || c.kind == kKindDoor) {
      // A blocker's itemHeld is one more than the number of cells below it in its run; here
      // nothing lies below, so it is 1.
      EXPECT_EQ(itemHeld[item], 1);
    }
    ASSERT_NE(marker, 0);
    EXPECT_EQ(itemA[marker], kKindExitMarker);
  }
  // Across the whole row just one code 3 and one code 2 are present, so any other code that
  // counted as moss or beetle would show up here.
  EXPECT_EQ(gMossLeft, 1);
  EXPECT_EQ(gBeetlesLeft, 1);
}

TEST_F(BoardConstruction, OneExitMarkerBelowEveryRun) {
  build(7, LevelGrid{}.block(4, 6, 3, 7).block(9, 9, 5, 6));
  int markers = 0;
  for (int k = 1; k < kItemTableSize; ++k) markers += itemA[k] == kKindExitMarker ? 1 : 0;
  // Three columns of the block and the single column 9 are four separate runs. Counting the whole
  // item table also catches a marker placed somewhere unexpected.
  EXPECT_EQ(markers, 4);
  for (int c : {4, 5, 6}) EXPECT_EQ(itemA[itemAtPoint(cellXOfColumn(c), cellYOfRow(8))], kKindExitMarker) << c;
  EXPECT_EQ(itemA[itemAtPoint(cellXOfColumn(9), cellYOfRow(7))], kKindExitMarker);
  for (int c : {4, 5, 6}) {
    for (int r = 3; r <= 7; ++r) EXPECT_TRUE(plainKind(itemA[itemAt(c, r)])) << c << "," << r;
  }
}

struct BlockerCase {
  const char* name;
  int stored;
  int kind;
};

TEST_F(BoardConstruction, BlockersHoldBackTheItemsBelowThemInTheirRun) {
  for (const BlockerCase& b : {BlockerCase{"stone", 4, kKindStone}, BlockerCase{"door", 5, kKindDoor}}) {
    SCOPED_TRACE(b.name);
    // The blocker sits in row 5 of a run ending at row 9, so rows 6 to 9 stay empty and itemHeld
    // is 1 + 4 = 5. Columns 11 and 12 are the control: a blocker acts on its own column only.
    build(8, LevelGrid{}.block(10, 10, 3, 9).at(10, 5, b.stored).block(11, 12, 3, 9));
    const int blocker = itemAt(10, 5);
    ASSERT_NE(blocker, 0);
    EXPECT_EQ(itemA[blocker], b.kind);
    EXPECT_EQ(itemHeld[blocker], 5);
    for (int r : {3, 4}) EXPECT_TRUE(plainKind(itemA[itemAt(10, r)])) << r;
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(itemAt(10, r), 0) << r;
    // The marker is still placed below the last cell, even though the cells above it were left
    // without items.
    EXPECT_EQ(itemA[itemAt(10, 10)], kKindExitMarker);
    for (int r = 3; r <= 9; ++r) EXPECT_TRUE(plainKind(itemA[itemAt(11, r)])) << "beside, row " << r;
  }
}

// The lower stone falls among the four squares held back by the upper one, so it gets no item and
// the upper count stays 5. Its cell keeps the cellStone flag, so cell flags and items can disagree
// here.
TEST_F(BoardConstruction, UpperOfTwoStonesFreesTheLowerOne) {
  build(8, LevelGrid{}.block(10, 10, 3, 9).at(10, 5, 4).at(10, 7, 4));
  EXPECT_EQ(itemA[itemAt(10, 5)], kKindStone);
  EXPECT_EQ(itemHeld[itemAt(10, 5)], 5);
  EXPECT_EQ(itemAt(10, 7), 0);
  EXPECT_EQ(cellStone[cellAt(10, 7)], 1);
}

struct BeetleCase {
  int level;
  int colour;  // 0: any of 1 to 4
};

TEST_F(BoardConstruction, BeetleColoursByLevel) {
  for (const BeetleCase& b : std::vector<BeetleCase>{{1, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 0}, {42, 0}}) {
    SCOPED_TRACE("level " + std::to_string(b.level));
    platform::testing::recordRandom(true);
    build(b.level, LevelGrid{}.block(4, 7, 3, 6).at(5, 4, 2).at(6, 3, 2));
    int colourDraws = 0;
    // Only draws over the range 1 to 4 are counted, which leaves out the random draws made for
    // other purposes. Two beetles must give two such draws even where the level fixes the colour,
    // so the random sequence does not depend on that choice.
    for (const auto& call : platform::testing::randomLog()) colourDraws += call.a == 1 && call.b == 4 ? 1 : 0;
    EXPECT_EQ(colourDraws, 2);  // drawn on every level, used from level 6
    EXPECT_EQ(gBeetlesLeft, 2);
    for (int k : {itemAt(5, 4), itemAt(6, 3)}) {
      ASSERT_NE(k, 0);
      EXPECT_EQ(itemA[k], kKindBeetle);
      if (b.colour != 0) {
        EXPECT_EQ(itemKaefCol[k], b.colour);
      } else {
        EXPECT_GE(itemKaefCol[k], 1);
        EXPECT_LE(itemKaefCol[k], 4);
      }
    }
  }
}

TEST_F(BoardConstruction, MossAndBeetleCodesCountBeforeThePositionTest) {
  // Moss in row 1 and column 1 and a beetle in row 1 make no cell but are counted.
  build(6, LevelGrid{}.block(4, 6, 3, 5).at(4, 3, 3).at(5, 4, 3).at(6, 5, 3).at(5, 1, 3).at(1, 5, 3).at(9, 1, 2));
  // Three moss codes inside the block plus one in row 1 and one in column 1 make 5, while only the
  // three inside become moss cells. The remaining counts can therefore exceed what stands on the
  // board.
  EXPECT_EQ(gMossLeft, 5);
  EXPECT_EQ(gBeetlesLeft, 1);
  int mossCells = 0, beetles = 0;
  for (int j = 1; j <= kCellSlots; ++j) mossCells += cellActive[j] != 0 && cellMoss[j] == 1 ? 1 : 0;
  for (int k = 1; k < kItemTableSize; ++k) beetles += itemA[k] == kKindBeetle ? 1 : 0;
  EXPECT_EQ(mossCells, 3);
  EXPECT_EQ(beetles, 0);
  EXPECT_EQ(cellsInUse(), 9);
}

TEST_F(BoardConstruction, MissingOrShortFileLogsOnceAndLacksOnlyItsMissingCells) {
  gPlayers[1].Level = 9;
  Match3_LoadLevelFromDisk();
  EXPECT_EQ(cellsInUse(), 0);
  EXPECT_EQ(loggedCount("level file missing or short"), 1);

  // 45 values of 0: rows 1 and 2 and the first five columns of row 3.
  LevelGrid zeros;
  zeros.block(1, 20, 1, 13, 0);
  // The two extra bytes are an incomplete 46th value, which would have been column 6 of row 3. It
  // must be discarded rather than turned into a cell.
  writeLevel(9, zeros.bytes(45) + "\x01\x02");
  Match3_LoadLevelFromDisk();
  EXPECT_EQ(loggedCount("level file missing or short"), 2);
  // Row 1 gives nothing, row 2 gives columns 2 to 20 (19 cells), and row 3 gives columns 2 to 5 (4
  // cells). Values read before the file ends are kept.
  EXPECT_EQ(cellsInUse(), 19 + 4);
  EXPECT_NE(cellAt(5, 3), 0);
  EXPECT_EQ(cellAt(6, 3), 0);
  EXPECT_EQ(colCount[2], 2);
}

TEST_F(BoardConstruction, FreshLevelStartsFromZeroWithItsQuotas) {
  std::string quotas;
  for (int level = 1; level <= 100; ++level) {
    // The quota table holds five values per level, one for each kind. Encoding level * 10 + kind
    // makes a wrong offset visible: level 7, kind 3 must read back as 73.
    for (int kind = 1; kind <= 5; ++kind) quotas += harness::le32(static_cast<std::uint32_t>(level * 10 + kind));
  }
  harness::writeBytes(scratchFolder() + "data/levels/lvla000.lvl", quotas);
  TSpieler& p = gPlayers[1];
  p.LevelPoints = 500;
  p.anzItems = 3;
  p.anzMoss = 4;
  p.anzKaefer = 5;
  // With isResume at 0 the load is a fresh start, so the points and counters set above must be
  // wiped. The selection, swap and link tables below are seeded with non-zero leftovers for the
  // same reason.
  p.isResume = 0;
  selCount = 4;
  selList[2] = 9;
  swapA = 3;
  swapPhase = 1;
  cellItem[5] = 6;
  itemCell[7] = 8;
  gLevelEnd = -1;
  gBombGiven = 1;
  build(7, LevelGrid{}.block(4, 6, 3, 5));
  EXPECT_EQ(p.LevelPoints, 0);
  EXPECT_EQ(p.anzItems + p.anzMoss + p.anzKaefer, 0);
  EXPECT_EQ(p.itemsToDestroyData[7][3], 73);
  EXPECT_EQ(p.itemsToDestroyData[100][5], 1005);
  EXPECT_EQ(selCount + selList[2] + swapA + swapPhase + cellItem[5] + itemCell[7], 0);
  EXPECT_EQ(gLevelEnd, 0);
  EXPECT_EQ(gBombGiven, 0);
  EXPECT_EQ(gGameFrame, 0);
  EXPECT_TRUE(logged("-> Match3_LoadLevelFromDisk()"));
  EXPECT_TRUE(logged("<- Match3_LoadLevelFromDisk()"));
}

struct LimitCase {
  int lastColumn, lastRow;
  bool warns;
};

TEST_F(BoardConstruction, LevelOverTheItemLimitIsLogged) {
  // 15 x 9 cells + 15 markers fill the 150 item slots exactly; 19 x 8 + 19 need 171.
  for (const LimitCase& c : {LimitCase{16, 11, false}, LimitCase{20, 10, true}}) {
    // Log entries pile up over both passes, so the check uses the difference from before the
    // build.
    const int before = loggedCount("needs more than 150 item slots");
    build(7, LevelGrid{}.block(2, c.lastColumn, 3, c.lastRow));
    EXPECT_EQ(loggedCount("needs more than 150 item slots") - before, c.warns ? 1 : 0) << c.lastColumn;
    // Both boards end with 150 items: the first fits exactly and stays silent, while the second is
    // capped and its surplus of 21 is left out.
    EXPECT_EQ(itemsInUse(), 150);
  }
}

}  // namespace
}  // namespace levels_test
