// Swap mode: selecting an item and a neighbour starts a swap; the two items slide toward each
// other, meet, and then either stay exchanged or slide back (decided by the line test).
#include "assets/sounds.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "shell/game_state.h"

using namespace board_input;

namespace {

constexpr int kSfxSwapStart = 5;  // "turnup.ogg"
constexpr int kSwapStep = 6;
constexpr int kSwapEnd = 96;
constexpr int kLineTestEndFrame = 30;  // no line test from this frame of the level end on

bool swapCandidate(int kind) { return (kind >= 1 && kind <= 5) || kind == kKindBomb; }
bool isColour(int kind) { return kind >= 1 && kind <= 5; }

void dropSwapSelection() {
  swapA = 0;
  swapZoom1 = 0;
}

void startSwap(int i, int direction) {
  swapB = i;
  swapSerialB = itemSerial[i];
  swapZoom2 = 0;
  swapProgress = kSwapStep;
  swapPhase = 1;
  playSfx(kSfxSwapStart, itemX[swapA]);
  swapDX1 = swapDX2 = swapDY1 = swapDY2 = 0;
  switch (direction) {
    case kRight: swapDX1 = kSwapStep, swapDX2 = -kSwapStep; break;
    case kLeft: swapDX1 = -kSwapStep, swapDX2 = kSwapStep; break;
    case kDown: swapDY1 = kSwapStep, swapDY2 = -kSwapStep; break;
    case kUp: swapDY1 = -kSwapStep, swapDY2 = kSwapStep; break;
    default: break;
  }
}

// One hovered item while the button is held. True once a swap started or a bomb was taken,
// after which no further item is looked at in this frame.
bool pressOn(int i) {
  gIdleFrames = 0;
  const bool bomb = itemA[i] == kKindBomb;
  if (isColour(itemA[i]) || (bomb && swapA != 0)) {
    if (swapA == 0) {
      swapA = i;
      swapSerialA = itemSerial[i];
      swapZoom1 = 0;
    } else {
      const int direction = directionTo(swapA, i);
      if (direction > 0 && bomb) {
        selectLoneBomb(i);
        dropSwapSelection();
      } else if (direction > 0) {
        startSwap(i, direction);
        return true;
      } else {
        // A press elsewhere drops the selection; held on, the next frame selects the new item.
        if (i != swapA) dropSwapSelection();
        if (i == swapA && gMouseHeld == 1) dropSwapSelection();
      }
    }
  }
  // A bomb under the held button always goes off alone and never takes part in a swap.
  if (bomb && swapA == 0) {
    selectLoneBomb(i);
    return true;
  }
  return false;
}

// Moves every non-zero offset one step away from 0 (outward) or toward 0.
void stepOffset(int& offset, int step) {
  if (offset > 0) offset += step;
  if (offset < 0) offset -= step;
}

bool stillThere(int slot, int serial) {
  return isBoardSlot(slot) && itemA[slot] != 0 && itemSerial[slot] == serial;
}

}  // namespace

void dropLeftSwapItems() {
  const bool aLeft = swapA != 0 && !stillThere(swapA, swapSerialA);
  const bool bLeft = swapB != 0 && !stillThere(swapB, swapSerialB);
  if (swapProgress > 0 && (aLeft || bLeft)) {
    swapA = swapB = 0;
    swapProgress = swapPhase = 0;
    swapDX1 = swapDX2 = swapDY1 = swapDY2 = 0;
    swapZoom1 = swapZoom2 = 0;
    return;
  }
  if (aLeft) dropSwapSelection();
  if (bLeft) swapB = 0;
}

void Match3_InputSwap() {
  selResolve = 0;
  // The gate before the swap acts on its picks (the effects and the resolution drop theirs as
  // they clear; the pair's drawing checks again).
  dropLeftSwapItems();
  if (!inputOpen() || swapProgress != 0) return;
  const int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    if (!swapCandidate(itemA[i]) || !underPointer(i)) continue;
    glowUnder(i);
    if (gMouseDown == 1 && pressOn(i)) break;
  }
}

void Match3_AnimateSwap() {
  if (swapProgress > 0) {
    const int step = swapPhase == 2 ? -kSwapStep : kSwapStep;
    if (swapPhase == 1 || swapPhase == 2) {
      swapProgress += kSwapStep;
      stepOffset(swapDX1, step);
      stepOffset(swapDX2, step);
      stepOffset(swapDY1, step);
      stepOffset(swapDY2, step);
    }
    if (swapPhase == 2 && swapProgress >= kSwapEnd) {
      swapProgress = 0;
      swapPhase = 0;
      swapA = 0;
      swapB = 0;
    }
  }
  if (gSettled == 1 && gGameFrame > kBlindFrames && gLevelEnd < kLineTestEndFrame) Match3_FindSwapLines();
}
