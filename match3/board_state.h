// The state of the running level's board: cell, item and column tables, selection and swap state,
// the level buffer and the board counters. The saved profile's resume snapshot mirrors some of
// these tables, so they sit apart from the board's rules.
#pragma once

#include <array>

// Every table is used from index 1; index 0 exists and is never written.
constexpr int kCellSlots = 260;      // cells live in slots 1..260
constexpr int kCellNone = 261;       // Match3_AddCell's "table full"
constexpr int kItemTableSize = 261;  // item tables span 0..260 ...
constexpr int kItemSlots = 150;      // ... but new items only take slots 1..150
constexpr int kItemNone = 151;       // Match3_AddItem's "table full"
constexpr int kColumnTableSize = 31;
constexpr int kLevelBufferSize = 502;

using CellTable = std::array<int, kCellSlots + 1>;
using ItemTable = std::array<int, kItemTableSize>;
using ColumnTable = std::array<int, kColumnTableSize>;

// Item kinds (itemA).
constexpr int kKindBeetle = 6;
constexpr int kKindStone = 7;
constexpr int kKindBomb = 10;
constexpr int kKindWildcard = 12;
constexpr int kKindDoor = 18;
constexpr int kKindExitMarker = 999;

// Cells: a slot is free while cellActive is 0.
extern CellTable cellX, cellY, cellActive, cellMoss, cellHover, cellSelMark, cellArrow, cellItem,
    cellBeetleStart, cellStone, cellDoor, cellShape;

// Items: a slot is free while itemA is 0.
extern ItemTable itemX, itemY, itemA, itemFalling, itemCell, itemKaefCol, itemFadeIn, itemBounce,
    itemShake, itemHeld, itemSelected, itemExploded, itemHint;
// Changed by every Match3_AddItem that takes the slot, so a selection can tell a slot that a
// refill reused from the item that was selected there.
extern ItemTable itemSerial;
extern int gItemSerialCounter;

// Columns 1..30 (1..20 used).
extern ColumnTable colCount, colX, colTop;

// Selection (chain and group input, resolution).
extern std::array<int, 261> selList;
// Each entry as its item was when it joined: the slot's serial and the item's place, so an entry
// whose item left (its slot perhaps retaken by a refill) still knows where it stood.
extern std::array<int, 261> selSerial, selX, selY;
extern int selCount, selLast, selKind, selResolve;

// Swap (game type 3).
extern int swapA, swapB, swapProgress, swapPhase;
// Serials of the swap's items when they were picked, to tell them from a refill in their slot.
extern int swapSerialA, swapSerialB;
extern int swapDX1, swapDX2, swapDY1, swapDY2, swapZoom1, swapZoom2;

// Codes of the level file read last (stored value + 1) in entries 1..260; the rest stay 0.
extern std::array<int, kLevelBufferSize> lvlBuffer;

// Board counters and flags.
extern int gItemBound, gMossLeft, gMossDrawn, gBeetlesLeft, gSettled, gBombGiven;
extern int gLevelEnd;
extern float gFxAlpha;
