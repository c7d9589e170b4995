// The falling pass: one pixel at a time, up to 12 per frame, onto whatever lies below.
#include "match3/falling_refill.h"

#include "assets/profile.h"
#include "assets/sounds.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "match3/resolve_selection.h"
#include "platform/system.h"

namespace {

constexpr int kStepsPerFrame = 12;
constexpr int kFirstFallFrame = 51;
constexpr int kBeetlePoints = 500;

// Everything that falls: not free, not an exit marker, not a stone or door.
bool isLoose(int kind) { return isBoardKind(kind) && kind != kKindStone && kind != kKindDoor; }

// Glow colour of a beetle's effects by its colour.
int beetleGlow(int colour) {
  switch (colour) {
    case 1: return 4;
    case 2: return 2;
    case 3: return 6;
    case 4: return 5;
    default: return 1;
  }
}

// A beetle resting on an exit marker leaves: a refill for its column, its effects, points, and
// a full charge for the power-up of its colour.
void beetleLeaves(int i) {
  int x = itemX[i], y = itemY[i], colour = itemKaefCol[i];
  auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  Match3_AddItem(x, -20, Match3_RandomItemKind(), 0);
  int g = beetleGlow(colour);
  playSfx(36, x);
  TSpieler* p = boardProfile();
  for (int c = 1; c <= kPowerups; ++c) {
    if (puEnabled[c] != 1 || colour != c) continue;
    spawnEffect(fx, fy, 200 + g, 0, 0);
    if (p && p->pu[c] < kPuReady) p->pusoll[c] = kPuFullCharge;
  }
  spawnEffect(fx, fy, 300 + g, 0, 0);
  for (int k = 0; k < 20; ++k) {
    double vy = randomInt(-100, 100) * 0.04;
    double vx = randomInt(-100, 100) * 0.04;
    spawnEffect(fx, fy, 100 + g, static_cast<float>(vx), static_cast<float>(vy));
  }
  addLevelPoints(x - 5, y - 7, kBeetlePoints);
  int cell = itemCell[i];
  if (isBoardSlot(cell)) cellItem[cell] = 0;
  itemCell[i] = 0;
  itemA[i] = 0;
  if (p) p->anzKaefer += 1;
}

// One step of item i: every item up to 48 pixels below it in its column stops it (the scan
// goes on past the first). Returns whether anything blocked it.
bool blockedBelow(int i) {
  bool blocked = false;
  int bound = itemScanBound();
  for (int k = 1; k <= bound; ++k) {
    if (k == i || itemA[k] <= 0 || itemX[k] != itemX[i]) continue;
    int gap = itemY[k] - itemY[i];
    if (gap <= 0 || gap > kCellPitch) continue;
    blocked = true;
    itemFalling[i] = 0;
    if (itemBounce[i] == -1) itemBounce[i] = 6;
    if (itemA[i] == kKindBeetle && itemA[k] == kKindExitMarker) beetleLeaves(i);
  }
  return blocked;
}

void moveLooseItems() {
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    for (int step = 0; step < kStepsPerFrame && isLoose(itemA[i]); ++step) {
      if (blockedBelow(i)) break;
      itemY[i] += 1;
      itemBounce[i] = -1;
    }
  }
}

void linkRestingItems() {
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    if (!isBoardKind(itemA[i]) || itemFalling[i] != 0) continue;
    for (int j = 1; j <= kCellSlots; ++j) {
      if (cellActive[j] > 0 && cellX[j] == itemX[i] && cellY[j] == itemY[i]) {
        itemCell[i] = j;
        cellItem[j] = i;
      }
    }
  }
}

}  // namespace

void Match3_FallItems() {
  gBeetlesLeft = 0;
  for (int i = 1; i <= kCellSlots; ++i) {
    if (itemA[i] <= 0) continue;
    if (i > gItemBound) gItemBound = i;
    if (itemA[i] == kKindBeetle) ++gBeetlesLeft;
  }
  for (int i = 1; i <= kCellSlots; ++i) {
    cellItem[i] = 0;
    itemCell[i] = 0;
  }
  bool falling = gGameFrame >= kFirstFallFrame;
  if (falling) {
    for (int i = 1; i <= kCellSlots; ++i) {
      if (isLoose(itemA[i])) itemFalling[i] = 1;
    }
  }
  // The armed or firing strike holds every item where it is.
  if (falling && puStep[1] == 0) moveLooseItems();
  linkRestingItems();
  gSettled = 1;
}
