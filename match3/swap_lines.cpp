// Lines of three equal kinds in swap mode: the per-frame line test that selects them (and
// commits or refuses a swap at its meeting point), and the breaking of lines on a fresh board.
#include <string>
#include <utility>
#include <vector>

#include "assets/sounds.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "platform/text.h"
#include "shell/game_state.h"

using namespace board_input;

namespace {

constexpr int kSfxRefused = 45;   // "puno.ogg"
constexpr int kSfxSwapBack = 6;   // "turndown.ogg"
constexpr int kMeetingPoint = 48;
constexpr int kMaxSweeps = 10000;

bool lineKind(int kind) {
  return isBoardKind(kind) && kind != kKindBeetle && kind != kKindStone && kind != kKindDoor;
}

// The board as the line test sees it: kinds with the running swap already exchanged, and
// whether each item rests on a cell. Made afresh on every call.
struct SwappedBoardView {
  std::vector<int> kind, x, y;
  std::vector<char> resting;

  explicit SwappedBoardView(int bound) : kind(bound + 1), x(bound + 1), y(bound + 1), resting(bound + 1) {
    for (int i = 1; i <= bound; ++i) {
      kind[i] = itemA[i];
      x[i] = itemX[i];
      y[i] = itemY[i];
      // Items waiting above the board have no cell; only items resting on one make lines.
      resting[i] = itemFalling[i] == 0 && itemCell[i] > 0;
    }
  }
};

bool validSlot(int i, int bound) { return i >= 1 && i <= bound; }

// Highest slot of a resting item of kind k at (px, py), 0 when none.
int restingItemAt(const SwappedBoardView& board, int bound, int k, int px, int py) {
  int found = 0;
  for (int j = 1; j <= bound; ++j) {
    if (board.kind[j] == k && board.resting[j] && board.x[j] == px && board.y[j] == py) found = j;
  }
  return found;
}

// Marks i with its two partners when both sides along (dx, dy) hold a resting item of its kind.
void markLineThrough(const SwappedBoardView& board, int bound, int i, int dx, int dy, std::vector<char>& marked) {
  const int k = board.kind[i];
  const int a = restingItemAt(board, bound, k, board.x[i] + dx, board.y[i] + dy);
  if (a == 0) return;
  const int b = restingItemAt(board, bound, k, board.x[i] - dx, board.y[i] - dy);
  if (b == 0) return;
  marked[i] = marked[a] = marked[b] = 1;
}

void commitSwap() {
  swapProgress = 0;
  swapPhase = 0;
  swapDX1 = swapDX2 = swapDY1 = swapDY2 = 0;
  if (isBoardSlot(swapA) && isBoardSlot(swapB)) std::swap(itemA[swapA], itemA[swapB]);
  swapA = 0;
  swapB = 0;
}

// An item of kind k stands at (px, py); the start-line breaker looks at the table itself.
bool sameKindAt(int bound, int k, int px, int py) {
  for (int j = 1; j <= bound; ++j) {
    if (itemA[j] == k && itemX[j] == px && itemY[j] == py) return true;
  }
  return false;
}

// One pass over the board along (dx, dy); a re-rolled kind is seen by the later items at once.
bool rerollLineCentres(int bound, int dx, int dy) {
  bool rerolled = false;
  for (int i = 1; i <= bound; ++i) {
    const int k = itemA[i];
    if (!lineKind(k)) continue;
    if (sameKindAt(bound, k, itemX[i] + dx, itemY[i] + dy) && sameKindAt(bound, k, itemX[i] - dx, itemY[i] - dy)) {
      itemA[i] = Match3_RandomItemKind();
      rerolled = true;
    }
  }
  return rerolled;
}

}  // namespace

void Match3_FindSwapLines() {
  const int bound = itemScanBound();
  SwappedBoardView board(bound);
  const bool meeting = swapProgress == kMeetingPoint;
  if (meeting && validSlot(swapA, bound) && validSlot(swapB, bound)) std::swap(board.kind[swapA], board.kind[swapB]);

  std::vector<char> marked(bound + 1, 0);
  for (int i = 1; i <= bound; ++i) {
    if (lineKind(board.kind[i]) && board.resting[i]) markLineThrough(board, bound, i, 0, kCellPitch, marked);
  }
  for (int i = 1; i <= bound; ++i) {
    if (lineKind(board.kind[i]) && board.resting[i]) markLineThrough(board, bound, i, -kCellPitch, 0, marked);
  }

  bool any = false;
  for (int i = 1; i <= bound; ++i) any = any || marked[i];
  if (any) {
    selCount = 0;
    for (int i = 1; i <= bound; ++i) {
      if (marked[i]) appendToSelection(i);
    }
    selResolve = 1;
    if (meeting) commitSwap();
  } else if (meeting) {
    swapPhase = 2;
    playSfx(kSfxRefused, itemX[swapA]);
    playSfx(kSfxSwapBack, itemX[swapA]);
  }
}

void Match3_BreakStartLines() {
  const int bound = itemScanBound();
  // A re-roll may give the same kind again, so a sweep with any re-roll calls for another one.
  for (int sweep = 1; sweep <= kMaxSweeps; ++sweep) {
    bool rerolled = rerollLineCentres(bound, 0, kCellPitch);
    rerolled = rerollLineCentres(bound, kCellPitch, 0) || rerolled;
    if (!rerolled) return;
  }
  gameLog("Match3_BreakStartLines: lines left after " + stringFromInt(kMaxSweeps) + " sweeps");
}
