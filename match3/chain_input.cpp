// Chain mode: the held button drags a chain over neighbours of one kind; moving back onto an
// earlier chain item cuts the chain back to it, and releasing hands the chain to the resolution.
#include "assets/sounds.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/hints_shuffle.h"
#include "shell/game_state.h"

using namespace board_input;

namespace {

constexpr int kSfxCut = 3;   // "mark1.ogg"
constexpr int kSfxJoin = 4;  // "mark2.ogg"
constexpr int kNoChainYet = 99;

bool isJoker(int kind) { return kind == kKindBomb || kind == kKindWildcard; }

void joinChain(int i, int direction) {
  if (selCount >= kCellSlots) return;
  const int kind = itemA[i];
  if (selKind != 0 && kind != selKind && !isJoker(kind)) return;
  // A chain begun on bombs or wildcards takes its kind from the first colour that joins.
  if (selKind == 0 && !isJoker(kind)) selKind = kind;
  if (direction < 7) setCellArrow(selLast, direction);
  selLast = i;
  appendToSelection(i);
  playSfx(kSfxJoin, itemX[i]);
}

// The pointer went back onto an earlier chain item: everything after it leaves the chain.
void cutBackTo(int i) {
  playSfx(kSfxCut, itemX[i]);
  int n = 0;
  for (int p = kCellSlots; p >= 1 && n == 0; --p) {
    if (selList[p] == i) n = p;
  }
  if (n == 0) return;
  for (int p = n + 1; p <= kCellSlots; ++p) {
    const int q = selList[p];
    if (isBoardSlot(q)) {
      itemSelected[q] = 0;
      setCellArrow(q, 0);
      setCellMark(q, 0);
    }
    selList[p] = 0;
  }
  selCount = n;
  selLast = selList[n];
  setCellArrow(selLast, 0);
}

void dragOver(int i) {
  if (itemA[i] == kKindBomb && selCount == 0) {
    selectLoneBomb(i);
    return;
  }
  gIdleFrames = 0;
  const int direction = selLast == 0 ? kNoChainYet : directionTo(selLast, i);
  // Marked means selected: an item still falling has no cell to carry the mark.
  const bool marked = itemSelected[i] != 0;
  if (!marked && direction > 0) joinChain(i, direction);
  if (marked && i != selLast) cutBackTo(i);
}

}  // namespace

void Match3_InputChain() {
  selResolve = 0;
  if (inputOpen()) {
    const int bound = itemScanBound();
    for (int i = 1; i <= bound; ++i) {
      if (!connectCandidate(itemA[i]) || !underPointer(i)) continue;
      glowUnder(i);
      if (gMouseDown == 1) dragOver(i);
    }
  }
  // Every frame with the button up asks for a resolution; a chain below three is dropped there.
  if (gMouseDown == 0) selResolve = 1;
}
