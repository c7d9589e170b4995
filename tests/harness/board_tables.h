// Finding and placing things on the board tables by screen position, for the board tests.
#pragma once

#include "match3/board_model.h"

namespace board_test {

// The board tests draw small boards as text: column 0 of the text is board column 2 and row 0
// board row 2 (x 80, y 76), so a square left of or above the drawing is still on the board.
constexpr int kGridColumn0 = 2;
constexpr int kGridRow0 = 2;
constexpr int gridX(int column) { return cellXOfColumn(column + kGridColumn0); }
constexpr int gridY(int row) { return cellYOfRow(row + kGridRow0); }

// Every cell, item and column field back to 0 (the game itself only clears the key fields).
inline void wipeBoard() {
  for (CellTable* t : {&cellX, &cellY, &cellActive, &cellMoss, &cellHover, &cellSelMark, &cellArrow, &cellItem,
                       &cellBeetleStart, &cellStone, &cellDoor, &cellShape}) {
    t->fill(0);
  }
  for (ItemTable* t : {&itemX, &itemY, &itemA, &itemFalling, &itemCell, &itemKaefCol, &itemFadeIn, &itemBounce,
                       &itemShake, &itemHeld, &itemSelected, &itemExploded, &itemHint}) {
    t->fill(0);
  }
  colCount.fill(0);
  colX.fill(0);
  colTop.fill(0);
}

// The active cell at (x, y), 0 when none.
inline int cellAtPoint(int x, int y) {
  for (int c = 1; c <= kCellSlots; ++c) {
    if (cellActive[c] != 0 && cellX[c] == x && cellY[c] == y) return c;
  }
  return 0;
}

// The item standing exactly at (x, y), 0 when none.
inline int itemAtPoint(int x, int y) {
  for (int i = 1; i < kItemTableSize; ++i) {
    if (itemA[i] > 0 && itemX[i] == x && itemY[i] == y) return i;
  }
  return 0;
}

// A new item at (x, y), linked to the cell there as the falling pass leaves it.
inline int placeItemOnCell(int x, int y, int kind) {
  const int slot = Match3_AddItem(x, y, kind, 0);
  const int cell = cellAtPoint(x, y);
  if (cell > 0 && slot < kItemNone) {
    itemCell[slot] = cell;
    cellItem[cell] = slot;
  }
  return slot;
}

}  // namespace board_test
