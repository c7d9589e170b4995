// A stone or door holds back the items of the cells below it. However it leaves the board, what
// it held back comes down: its column ends up with a piece per cell.
#include <gtest/gtest.h>

#include <functional>

#include "match3/hints_shuffle.h"
#include "match3/resolve_selection.h"
#include "tests/match3_effects/effects_fixture.h"

namespace {

constexpr int kColumn = 10;
constexpr int kX = cellXOfColumn(kColumn);  // 464
constexpr int kY = cellYOfRow(8);           // 364
constexpr int kRightX = kX + kCellPitch;

class HeldBack : public EffectsTest {
 protected:
  // The blocker on row 8 of a column of three cells, the two below it empty and held back; a
  // column of three plain items on its right.
  int placeBlocker(int kind) {
    const int blocker = placeItem(kX, kY, kind);
    itemHeld[blocker] = 3;
    for (int row : {9, 10}) Match3_AddCell(kX, cellYOfRow(row), 1, 0, 0, 0, 0);
    colCount[kColumn] = 3;
    colX[kColumn] = kX;
    for (int row : {7, 8, 9}) placeItem(kRightX, cellYOfRow(row), 3);
    colCount[kColumn + 1] = 3;
    colX[kColumn + 1] = kRightX;
    return blocker;
  }

  // Pieces the column holds or has coming: items on and above it, and what blockers hold back.
  static int columnPieces() {
    int pieces = 0;
    for (int i = 1; i < kItemTableSize; ++i) {
      if (itemA[i] < 1 || itemA[i] > 998 || itemX[i] != kX) continue;
      const bool blocker = itemA[i] == kKindStone || itemA[i] == kKindDoor;
      pieces += 1 + (blocker ? itemHeld[i] - 1 : 0);
    }
    return pieces;
  }
  static int refillsAbove() {
    int n = 0;
    for (int i = 1; i < kItemTableSize; ++i) n += itemA[i] > 0 && itemX[i] == kX && itemY[i] == -20 ? 1 : 0;
    return n;
  }

  static void fly(int kind, int target) {
    const int slot = spawnEffect(kX, kY, kind, 0, 0);
    fxTarget[slot] = target;
    updateEffects();
  }
  // A chain of the three items on the right, resolved; its middle item stands beside the blocker.
  static void chainBeside() {
    for (int j = 1; j <= 3; ++j) {
      const int s = board_test::itemAtPoint(kRightX, cellYOfRow(6 + j));
      selList[j] = s;
      selSerial[j] = itemSerial[s];
      selX[j] = itemX[s];
      selY[j] = itemY[s];
    }
    selCount = 3;
    selResolve = 1;
    Match3_ResolveSelection();
  }
  static void blastBeside() {
    const int bomb = board_test::itemAtPoint(kRightX, kY);
    itemA[bomb] = kKindBomb;
    explodeBomb(bomb);
  }
};

TEST_F(HeldBack, EveryWayABlockerLeavesBringsWhatItHeld) {
  struct Case {
    const char* name;
    int kind;
    bool flagLost;  // the cell no longer says what stands on it
    std::function<void(int)> leave;
    int refills;     // new items above the column
    bool stays;      // an opened door stays as a bomb or wildcard
  };
  const Case cases[] = {
      {"dynamite on a door", kKindDoor, false, [](int b) { fly(13205, b); }, 3, false},
      {"a blast beside a door", kKindDoor, false, [](int) { blastBeside(); }, 2, true},
      {"a blast beside a stone", kKindStone, false, [](int) { blastBeside(); }, 3, false},
      {"the strike's shot on a door", kKindDoor, false, [](int b) { fly(13004, b); }, 2, true},
      {"the strike's shot on a stone", kKindStone, false, [](int b) { fly(13004, b); }, 3, false},
      {"a blocker shot on a door", kKindDoor, false, [](int b) { fly(13005, b); }, 2, true},
      {"a blocker shot on a stone", kKindStone, false, [](int b) { fly(13005, b); }, 3, false},
      {"a chain beside a door", kKindDoor, false, [](int) { chainBeside(); }, 2, true},
      {"a chain beside a stone", kKindStone, false, [](int) { chainBeside(); }, 3, false},
      {"a blast on a stone without its flag", kKindStone, true, [](int) { blastBeside(); }, 3, false},
      {"the strike's shot on a stone without its flag", kKindStone, true, [](int b) { fly(13004, b); }, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearEffects();
    clearBoard();
    const int blocker = placeBlocker(c.kind);
    if (c.flagLost) cellStone[itemCell[blocker]] = 0;
    c.leave(blocker);
    EXPECT_EQ(refillsAbove(), c.refills);
    EXPECT_EQ(columnPieces(), 3);
    if (c.stays) {
      EXPECT_TRUE(itemA[blocker] == kKindBomb || itemA[blocker] == kKindWildcard) << itemA[blocker];
    } else {
      EXPECT_FALSE(itemA[blocker] == c.kind && itemX[blocker] == kX && itemY[blocker] == kY);
    }
  }
}

// The moss sweep's shots and the shuffle wave pass a blocker by: it keeps what it holds.
TEST_F(HeldBack, SweepAndShuffleLeaveBlockersStanding) {
  for (int kind : {kKindDoor, kKindStone}) {
    SCOPED_TRACE(kind);
    clearEffects();
    clearBoard();
    const int blocker = placeBlocker(kind);
    cellMoss[itemCell[blocker]] = 1;
    fly(13003, itemCell[blocker]);
    EXPECT_EQ(cellMoss[itemCell[blocker]], 0);
    gShuffleRadius = 1;
    for (int f = 0; f < 100 && gShuffleRadius > 0; ++f) Match3_ShuffleWave();
    gShuffleRadius = 0;
    EXPECT_EQ(itemA[blocker], kind);
    EXPECT_EQ(itemHeld[blocker], 3);
    EXPECT_EQ(refillsAbove(), 0);
    EXPECT_EQ(columnPieces(), 3);
  }
}

}  // namespace
