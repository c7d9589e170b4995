// What the three game types' board input shares: the input gate, pointer picking by the cell
// mask, neighbour directions and adding to the selection.
#include "match3/board_input.h"

#include "assets/images.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/graphics.h"
#include "shell/game_state.h"

namespace board_input {

namespace {

// Turns pointer and item positions into selection state for the input modes. The tests decide
// whether input is open, which kinds may be picked and what the pointer touches; the writers then
// update the selection list together with the marks of the item's cell. Entries start at position
// 1 and copy the item's serial and place, so they stay meaningful after the slot is reused.
void recordEntry(int position, int item) {
  selList[position] = item;
  selSerial[position] = itemSerial[item];
  selX[position] = itemX[item];
  selY[position] = itemY[item];
}

}  // namespace

bool inputOpen() {
  return gSettled == 1 && gLevelEnd == 0 && gPuTargeting == 0 && gRunPopup == 0 && gShuffleRadius == 0;
}

bool connectCandidate(int kind) {
  if (!isBoardKind(kind)) return false;
  // Kinds 13..16 are refused along with the three named ones, while the bomb (10) and the wildcard
  // (12) pass.
  return kind != kKindBeetle && kind != kKindStone && kind != kKindDoor && (kind < 13 || kind > 16);
}

bool underPointer(int item) {
  if (gGameFrame <= kBlindFrames) return false;
  return imagesCollide(imgCellMask.data, static_cast<float>(itemX[item]), static_cast<float>(itemY[item]), 0,
                       imgColl.data, static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0) == 1;
}

void glowUnder(int item) {
  if (isBoardSlot(itemCell[item])) cellHover[itemCell[item]] = kHoverGlow;
}

int directionTo(int from, int to) {
  // The distances must be exact: from x 32 to x 80 in one row gives 48 and kRight, while a
  // diagonal neighbour or an item still between two cells gives 0.
  const int dx = itemX[to] - itemX[from], dy = itemY[to] - itemY[from];
  if (dy == 0 && dx == kCellPitch) return kRight;
  if (dy == 0 && dx == -kCellPitch) return kLeft;
  if (dx == 0 && dy == kCellPitch) return kDown;
  if (dx == 0 && dy == -kCellPitch) return kUp;
  return 0;
}

void setCellMark(int item, int value) {
  if (isBoardSlot(itemCell[item])) cellSelMark[itemCell[item]] = value;
}

void setCellArrow(int item, int value) {
  if (isBoardSlot(itemCell[item])) cellArrow[itemCell[item]] = value;
}

bool appendToSelection(int item) {
  // Entry 260 is the last one the selection tables hold, so the test has to come before the count
  // goes up.
  if (selCount >= kCellSlots) return false;
  selCount += 1;
  recordEntry(selCount, item);
  setCellMark(item, 1);
  itemSelected[item] = 1;
  return true;
}

void selectLoneBomb(int item) {
  // Sets the count outright instead of adding to it, so the bomb lands at position 3 whatever was
  // selected before.
  selCount = 3;
  recordEntry(3, item);
  setCellMark(item, 1);
  itemSelected[item] = 1;
  selResolve = 1;
}

}  // namespace board_input
