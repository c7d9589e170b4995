// Hints, the bomb for a stuck board and the shuffle wave.
#include "match3/hints_shuffle.h"

#include <array>
#include <cmath>
#include <utility>

#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "match3/resolve_selection.h"
#include "platform/system.h"
#include "shell/game_state.h"

int hintItem1 = 0, hintItem2 = 0, hintItem3 = 0;
int hintDir = 0;
int gIdleFrames = 0;
int gShuffleRadius = 0;

namespace {

constexpr int kSearchPeriod = 150;
constexpr int kHintIdle = 400;
constexpr int kStuckIdle = 100;
constexpr int kSlotDraws = 261;
constexpr int kUsefulDraws = 259;
constexpr int kWaveEnd = 600;

// An ordinary colour: what the stuck-board bomb and the shuffle wave may change.
bool isPlainKind(int kind) {
  return isBoardKind(kind) && kind != kKindBeetle && kind != kKindStone && kind != kKindBomb &&
         kind != kKindWildcard && kind != kKindDoor;
}

bool searchTick() { return gGameFrame % kSearchPeriod == 1; }
bool gatesOpen() { return gLevelEnd == 0 && gPuTargeting == 0 && gRunPopup == 0 && gPaused == -1; }

// A board without a move gets one of its plain items turned into a bomb; slots are drawn at
// random, and a search that needs more than 259 draws gives up for this tick.
void bombForStuckBoard() {
  int bound = itemScanBound();
  if (bound < 1) return;
  int slot = 0;
  for (int draw = 1; draw <= kSlotDraws; ++draw) {
    int s = randomInt(1, bound);
    if (isPlainKind(itemA[s])) {
      if (draw <= kUsefulDraws) slot = s;
      break;
    }
  }
  if (slot == 0) return;
  int x = itemX[slot], y = itemY[slot];
  itemA[slot] = kKindBomb;
  playSfx(16, x);
  gBombGiven = 1;
  for (int k = 0; k < 50; ++k) {
    int vy = randomInt(-7, 7);
    int vx = randomInt(-7, 7);
    spawnEffect(static_cast<float>(x), static_cast<float>(y), 109, static_cast<float>(vx), static_cast<float>(vy));
  }
  spawnEffect(static_cast<float>(x), static_cast<float>(y), 309, 0, 0);
}

bool stuckBombDue(bool tick, bool gates) {
  return gBombGiven == 0 && hintItem1 == 0 && tick && gIdleFrames > kStuckIdle && gates;
}

// The last centre with two neighbours of its own kind wins, with its last and first neighbour.
void findConnectedMove() {
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    int kind = itemA[i];
    if (!isBoardKind(kind) || kind == kKindBeetle || kind == kKindStone || kind == kKindDoor) continue;
    int first = 0;
    for (int j = 1; j <= bound; ++j) {
      if (itemA[j] != kind || !orthogonalNeighbours(i, j)) continue;
      if (first == 0) {
        first = j;
      } else {
        hintItem1 = i;
        hintItem2 = j;
        hintItem3 = first;
      }
    }
  }
}

// Lights the hint's items and, in seven passes, the rest of their group.
void showConnectedHint() {
  gIdleFrames = 0;
  itemHint[hintItem1] = 1;
  itemHint[hintItem2] = 1;
  itemHint[hintItem3] = 1;
  int bound = itemScanBound();
  for (int pass = 0; pass < 7; ++pass) {
    for (int c = 1; c <= bound; ++c) {
      if (itemHint[c] <= 0 || itemA[c] <= 0) continue;
      for (int j = 1; j <= bound; ++j) {
        if (itemA[j] == itemA[c] && orthogonalNeighbours(c, j)) itemHint[j] = 1;
      }
    }
  }
  playSfx(9, itemX[hintItem1]);
}

// Working copy of the kinds for the trial exchanges; positions are read from the board.
std::array<int, kItemTableSize> trialKind{};

bool trialKindAt(int bound, int x, int y, int kind) {
  for (int k = 1; k <= bound; ++k) {
    if (trialKind[k] == kind && itemX[k] == x && itemY[k] == y) return true;
  }
  return false;
}

// Only the plain colours can be swapped by the player, so only they make a swap hint.
bool swappable(int kind) { return kind >= 1 && kind <= 5; }

// The partner 48 pixels from i in direction d (1 left, 2 right, 3 above, 4 below).
int swapPartner(int bound, int i, int d) {
  static constexpr int kDX[5] = {0, -kCellPitch, kCellPitch, 0, 0};
  static constexpr int kDY[5] = {0, 0, 0, -kCellPitch, kCellPitch};
  for (int p = 1; p <= bound; ++p) {
    if (swappable(itemA[p]) && itemX[p] == itemX[i] + kDX[d] && itemY[p] == itemY[i] + kDY[d]) return p;
  }
  return 0;
}

// Exchanging i with p puts a line through i's place, tested only with i at its top or left end
// or in its middle.
bool exchangeMakesLine(int bound, int i, int p) {
  std::swap(trialKind[i], trialKind[p]);
  int k = trialKind[i], x = itemX[i], y = itemY[i];
  bool line = trialKindAt(bound, x, y + 48, k) && (trialKindAt(bound, x, y - 48, k) || trialKindAt(bound, x, y + 96, k));
  if (!line) {
    line = trialKindAt(bound, x + 48, y, k) && (trialKindAt(bound, x - 48, y, k) || trialKindAt(bound, x + 96, y, k));
  }
  std::swap(trialKind[i], trialKind[p]);
  return line;
}

void findSwapMove() {
  int bound = itemScanBound();
  for (int k = 0; k <= bound; ++k) trialKind[k] = itemA[k];
  for (int d = 1; d <= 4; ++d) {
    for (int i = 1; i <= bound; ++i) {
      if (!swappable(itemA[i])) continue;
      int p = swapPartner(bound, i, d);
      if (p == 0 || !exchangeMakesLine(bound, i, p)) continue;
      hintItem1 = p;
      hintItem2 = i;
      hintDir = d;
      return;
    }
  }
}

void showSwapHint() {
  gIdleFrames = 0;
  itemHint[hintItem1] = 1;
  int c = itemCell[hintItem1];
  if (isBoardSlot(c)) cellArrow[c] = hintDir;
  itemHint[hintItem2] = 1;
  playSfx(9, itemX[hintItem1]);
}

}  // namespace

void Match3_HintsConnected() {
  hintItem1 = 0;
  bool tick = searchTick(), gates = gatesOpen();
  if (tick && gates && gSettled == 1) findConnectedMove();
  gIdleFrames += 1;
  if (hintItem1 > 0 && gIdleFrames > kHintIdle && gShuffleRadius == 0 && tick && gates) showConnectedHint();
  if (stuckBombDue(tick, gates)) bombForStuckBoard();
}

void Match3_HintsSwap() {
  hintItem1 = 0;
  bool tick = searchTick(), gates = gatesOpen(), settled = gSettled == 1;
  if (tick && gates && settled) findSwapMove();
  gIdleFrames += 1;
  if (settled && hintItem1 > 0 && gIdleFrames > kHintIdle && gShuffleRadius == 0 && tick && gates) showSwapHint();
  if (settled && stuckBombDue(tick, gates)) bombForStuckBoard();
}

void Match3_ShuffleWave() {
  int r = gShuffleRadius;
  if (r <= 0) return;
  if (r < 30) playSfx(8, 512);
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    if (!isPlainKind(itemA[i])) continue;
    double dx = itemX[i] - 512, dy = itemY[i] - 384;
    int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    // The band between the ring and 50 pixels beyond it.
    if (r <= d - 50 || r >= d) continue;
    itemA[i] = Match3_RandomItemKind();
    auto fx = static_cast<float>(itemX[i]), fy = static_cast<float>(itemY[i]);
    if (gFps > 30) {
      int vy = randomInt(-10, 10);
      int vx = randomInt(-10, 10);
      spawnEffect(fx, fy, 100 + randomInt(1, 9), static_cast<float>(vx), static_cast<float>(vy));
    }
    spawnEffect(fx, fy, 1300 + randomInt(1, 9), 0, 0);
  }
  gShuffleRadius = r + 15;
  if (gShuffleRadius > kWaveEnd) gShuffleRadius = 0;
}
