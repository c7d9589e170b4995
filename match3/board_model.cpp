// The rules by which new cells and items take their slots and kinds.
#include "match3/board_model.h"

#include "assets/profile_slots.h"
#include "platform/system.h"
#include "shell/game_state.h"

// Fills board slots and chooses item kinds and pictures. Both add functions take the first free
// slot and reset its animation and selection fields, so little of the previous occupant shows. The
// kind and picture rules depend on the current profile's level, which falls back to 0 without a
// chosen profile.
int Match3_AddCell(int x, int y, int active, int moss, int beetleStart, int stone, int door) {
  int slot = 1;
  while (slot < kCellNone && cellActive[slot] != 0) ++slot;
  if (slot == kCellNone) return kCellNone;
  cellActive[slot] = active;
  cellX[slot] = x;
  cellY[slot] = y;
  cellMoss[slot] = moss;
  cellBeetleStart[slot] = beetleStart;
  cellStone[slot] = stone;
  cellDoor[slot] = door;
  cellHover[slot] = 0;
  cellSelMark[slot] = 0;
  cellArrow[slot] = 0;
  cellShape[slot] = 0;
  return slot;
}

int Match3_AddItem(int x, int y, int kind, int falling) {
  // The scan stops at 151 before reading that entry, although the table is longer: slots above 150
  // are never handed out here.
  int slot = 1;
  while (slot < kItemNone && itemA[slot] != 0) ++slot;
  if (slot == kItemNone) return kItemNone;
  itemA[slot] = kind;
  itemX[slot] = x;
  itemY[slot] = y;
  itemFalling[slot] = falling;
  itemKaefCol[slot] = -1;
  itemBounce[slot] = 0;
  itemShake[slot] = 0;
  itemSelected[slot] = 0;
  itemHint[slot] = 0;
  itemFadeIn[slot] = 0;
  itemExploded[slot] = 0;
  // Counting up before storing makes the first serial 1, distinct from the 0 of a slot never
  // filled.
  itemSerial[slot] = ++gItemSerialCounter;
  return slot;
}

int currentProfileLevel() {
  if (gCurPl < 1 || gCurPl > 9) return 0;
  return gPlayers[gCurPl].Level;
}

int itemImageForLevel(int level, int kind) {
  // Later levels of each stage swap more colours for their variant pictures (kind + 10).
  int d = level % 10;
  bool swapped = false;
  // The windows overlap by last digit: on level 14 the digit is 4, so kinds 1 and 2 become 11 and
  // 12 while 3 and 5 stay. Kind 4 has no variant.
  switch (kind) {
    case 1: swapped = d >= 3 && d <= 6; break;
    case 2: swapped = d >= 4 && d <= 7; break;
    case 3: swapped = d >= 5 && d <= 8; break;
    case 5: swapped = d >= 6 && d <= 9; break;
    default: break;
  }
  return swapped ? kind + 10 : kind;
}

int Match3_ItemImageIndex(int kind) {
  // The wildcard has a picture of its own, so it never looks like kind 2's variant.
  if (kind == kKindWildcard) return 14;
  return itemImageForLevel(currentProfileLevel(), kind);
}

int Match3_RandomItemKind() {
  int level = currentProfileLevel();
  bool inPool[6] = {false, true, true, true, true, true};
  // Frames 0..99 leave out kind 2, frames 100..199 kind 1, and so on in turn.
  if ((gFrameCount / 100) % 2 != 0) {
    inPool[1] = false;
  } else {
    inPool[2] = false;
  }
  if (level == 1) {
    // Rewrites the whole pool, so level 1 offers 1, 2, 3 and 5 whatever the frame count removed.
    for (int k = 1; k <= 5; ++k) inPool[k] = k != 4;
  }
  int kind = 0;
  // Four kinds remain in the pool in either case, so the loop can end. The test for kind > 5 must
  // come first, as inPool has no entries beyond 5.
  do {
    kind = randomInt(1, 30);
  } while (kind > 5 || !inPool[kind]);
  if (level > 2 && randomInt(1, 300) == 2) kind = kKindBomb;
  return kind;
}
