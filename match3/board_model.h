// The board of the running level: its tables and counters (board_state.h), the ranges every part
// of the board shares, the geometry, and how new cells and items take their slots.
#pragma once

#include "match3/board_state.h"

// The board's ranges, written once.
// A slot in 1..260, the range every cell and item table covers.
constexpr bool isBoardSlot(int slot) { return slot >= 1 && slot <= kCellSlots; }
// A kind that stands on the board: 1..998, neither a free slot (0) nor the exit marker (999).
constexpr bool isBoardKind(int kind) { return kind >= 1 && kind < kKindExitMarker; }
// Last item slot the board loops scan, kept inside the tables.
inline int itemScanBound() { return gItemBound < kCellSlots ? gItemBound : kCellSlots; }

// Board geometry: level-grid column c and row r lie at x = 48c - 16, y = 48r - 20. The reverse
// helpers are exact for grid positions.
constexpr int kCellPitch = 48;
constexpr int cellXOfColumn(int column) { return kCellPitch * column - 16; }
constexpr int cellYOfRow(int row) { return kCellPitch * row - 20; }
constexpr int columnOfCellX(int x) { return (x + 16) / kCellPitch; }
constexpr int rowOfCellY(int y) { return (y + 20) / kCellPitch; }

// Lowest free cell slot (1..260), filled as given; 261 and no change when the table is full.
int Match3_AddCell(int x, int y, int active, int moss, int beetleStart, int stone, int door);
// Lowest free item slot (1..150), filled as given; 151 and no change when the table is full.
int Match3_AddItem(int x, int y, int kind, int falling);
// Item image index for a kind on the current profile's level.
int Match3_ItemImageIndex(int kind);
// Item image index for a kind on a given level (what the roadmap's previews need too).
int itemImageForLevel(int level, int kind);
// A random kind for a new item on the current profile's level.
int Match3_RandomItemKind();

// The current profile's Level, 0 when no profile is chosen.
int currentProfileLevel();
