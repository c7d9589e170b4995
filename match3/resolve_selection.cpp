// Resolving a selection: scoring, refills, bombs and their chain reactions, stones, doors, moss.
#include "match3/resolve_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/profile_slots.h"
#include "assets/sounds.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/floating_texts.h"
#include "platform/system.h"
#include "shell/game_state.h"

int gHitConsumed = 0;
int sfxStoneX = -1, sfxDoorX = -1, sfxMossX = -1;

namespace {

constexpr int kBlastReach = 110;
constexpr int kBlockerPoints = 500;
constexpr int kBlastPoints = 30;

bool isBlocker(int kind) { return kind == kKindStone || kind == kKindDoor; }

// Pieces thrown in a circle; r1 is drawn before r2 for every piece.
void throwPieces(int x, int y, int kind, int count) {
  for (int k = 1; k <= count; ++k) {
    int r1 = randomInt(1, 7);
    int r2 = randomInt(1, 7);
    spawnEffect(static_cast<float>(x), static_cast<float>(y), kind, static_cast<float>(r2 * cosDegrees(36.0 * k)),
                static_cast<float>(r1 * sinDegrees(36.0 * k)));
  }
}

// Sparks of kind 109; the y speed is drawn before the x speed.
void throwSparks(int x, int y, int count) {
  for (int k = 0; k < count; ++k) {
    int vy = randomInt(-7, 7);
    int vx = randomInt(-7, 7);
    spawnEffect(static_cast<float>(x), static_cast<float>(y), 109, static_cast<float>(vx), static_cast<float>(vy));
  }
}

void addRefill(int x) { Match3_AddItem(x, -20, Match3_RandomItemKind(), 0); }

void unlinkAndFree(int i) {
  int c = itemCell[i];
  if (isBoardSlot(c)) cellItem[c] = 0;
  itemCell[i] = 0;
  itemA[i] = 0;
}

void countClearedObject() {
  if (TSpieler* p = boardProfile()) p->anzItems += 1;
}

// The end of an item's life: refill first (so it never takes this slot), quota effect, points,
// then the slot is freed. A blast adds the vanishing effect before the unlinking.
void clearItem(int s, int points, bool vanish) {
  int kind = itemA[s], x = itemX[s], y = itemY[s];
  addRefill(x);
  Match3_ReleaseHeldBack(s);
  TSpieler* p = boardProfile();
  int left = p ? p->getItemsLeftToDestroy(p->Level, kind) : 0;
  auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (left > 0) {
    spawnEffect(fx, fy, 95700 + kind, 0, 0);
  } else {
    spawnEffect(fx, fy, 95800 + kind, 0, -15);
  }
  addLevelPoints(x - 5, y - 7, points);
  if (vanish) spawnEffect(fx, fy, 10000 + kind, 0, 0);
  unlinkAndFree(s);
}

void scrubMoss(int c, int x, int y) {
  if (!isBoardSlot(c) || cellMoss[c] != 1) return;
  sfxMossX = x;
  if (TSpieler* p = boardProfile()) p->anzMoss += 1;
  spawnEffect(static_cast<float>(x), static_cast<float>(y), 302, 0, 0);
  throwPieces(x, y, 1002, gFps >= 35 ? gFps / 4 : gFps / 7);
  cellMoss[c] = 0;
}

// Step 1 of a resolution: no item counts as selected any more, and no cell keeps a mark or an
// arrow (also cells whose selected item fell away meanwhile).
void dropMarks() {
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    if (!isBoardKind(itemA[i])) continue;
    int c = itemCell[i];
    if (isBoardSlot(c)) {
      cellArrow[c] = 0;
      cellSelMark[c] = 0;
    }
    itemSelected[i] = 0;
  }
  for (int c = 1; c <= kCellSlots; ++c) {
    if (cellActive[c] <= 0) continue;
    cellArrow[c] = 0;
    cellSelMark[c] = 0;
  }
}

void hitBlockersNextTo(int x, int y) {
  int bound = itemScanBound();
  for (int k = 1; k <= bound; ++k) {
    if (!isBlocker(itemA[k])) continue;
    int dx = itemX[k] - x, dy = itemY[k] - y;
    bool next = (dy == 0 && std::abs(dx) == kCellPitch) || (dx == 0 && std::abs(dy) == kCellPitch);
    if (next) Match3_HitBlocker(k);
  }
}

// The selection as its items were when they joined. Refills take the lowest free slot, so a
// slot may hold a new item by the time its entry comes up: taken by a projectile while the chain
// was dragged, or cleared earlier in this resolution. The serial number tells them apart, and
// such an entry counts as already cleared; it still hits from where its own item stood.
struct SelectionEntry {
  int slot = 0;
  int serial = 0;
  int joinX = 0, joinY = 0;
  bool intact() const { return isBoardSlot(slot) && itemSerial[slot] == serial; }
  int kind() const { return intact() ? itemA[slot] : 0; }
  // Where the item stands now, or stood last; a slot retaken since knows only the joining place.
  int x() const { return intact() ? itemX[slot] : joinX; }
  int y() const { return intact() ? itemY[slot] : joinY; }
};

std::array<SelectionEntry, 261> takeSelection() {
  std::array<SelectionEntry, 261> entries{};
  for (int j = 1; j <= kCellSlots; ++j) {
    int s = selList[j];
    if (isBoardSlot(s)) entries[j] = {s, selSerial[j], selX[j], selY[j]};
  }
  return entries;
}

void makeLongChainBomb(int s) {
  playSfx(16, itemX[s]);
  itemA[s] = kKindBomb;
  throwSparks(itemX[s], itemY[s], gFps > 35 ? gFps : gFps / 2);
  spawnEffect(static_cast<float>(itemX[s]), static_cast<float>(itemY[s]), 309, 0, 0);
}

void clearSelectedItems(const std::array<SelectionEntry, 261>& entries) {
  if (TSpieler* p = boardProfile()) p->skipfill += 1;
  // The two resolution sounds pan to the first item of the selection.
  for (int j = 1; j <= kCellSlots; ++j) {
    if (entries[j].slot > 0) {
      playSfx(5, entries[j].x());
      playSfx(20, entries[j].x());
      break;
    }
  }
  bool bombMade = false;
  const int points = 5 * selCount + 30;
  for (int j = 1; j <= kCellSlots; ++j) {
    const SelectionEntry& e = entries[j];
    if (e.slot <= 0) continue;
    // Blockers are hit from where the item stood, even when a blast took it already.
    hitBlockersNextTo(e.x(), e.y());
    if (!e.intact()) continue;
    int s = e.slot;
    Match3_RemoveMossUnderItem(s);
    explodeBomb(s);
    int first = entries[1].kind(), second = entries[2].kind();
    bool bombRule = itemA[s] == 4 && (first == 4 || first == kKindBomb) && (second == 4 || second == kKindBomb) &&
                    selCount >= 5 && !bombMade;
    if (bombRule) {
      makeLongChainBomb(s);
      bombMade = true;
    } else if (itemA[s] > 0) {
      clearItem(s, points, false);
      countClearedObject();
    }
  }
}

void emptySelection() {
  selLast = 0;
  selCount = 0;
  selKind = 0;
  for (int j = 1; j <= kCellSlots; ++j) selList[j] = 0;
  selResolve = 0;
}

}  // namespace

TSpieler* boardProfile() {
  if (gCurPl < 1 || gCurPl > 9) return nullptr;
  return &gPlayers[gCurPl];
}

void addLevelPoints(int x, int y, int points) {
  if (TSpieler* p = boardProfile()) {
    p->LevelPoints += points;
    if (p->LevelPoints < 0) p->LevelPoints = 0;
  }
  if (x >= 0) addFloatingText(x, y, std::to_string(points));
}

void Match3_ReleaseHeldBack(int i) {
  if (!isBoardSlot(i) || !isBlocker(itemA[i])) return;
  // Never more than the column holds besides the blocker's own cell.
  const int column = columnOfCellX(itemX[i]);
  const int cells = column >= 1 && column < kColumnTableSize ? colCount[column] : 0;
  const int refills = std::clamp(itemHeld[i] - 1, 0, std::max(0, cells - 1));
  for (int n = 0; n < refills; ++n) addRefill(itemX[i]);
  itemHeld[i] = 1;
}

void Match3_RemoveMossUnderItem(int i) {
  if (!isBoardSlot(i)) return;
  scrubMoss(itemCell[i], itemX[i], itemY[i]);
}

void Match3_RemoveMossAtCell(int c) {
  if (!isBoardSlot(c)) return;
  scrubMoss(c, cellX[c], cellY[c]);
}

int Match3_HitBlocker(int i) {
  gHitConsumed = 0;
  if (!isBoardSlot(i)) return 0;
  int c = itemCell[i];
  bool onCell = isBoardSlot(c);
  int x = itemX[i], y = itemY[i];
  auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The kind must agree with the flag: a flag left on a cell without its blocker does nothing.
  if (onCell && cellStone[c] == 1 && itemA[i] == kKindStone) {
    sfxStoneX = x;
    cellStone[c] = 0;
    cellDoor[c] = 0;
    spawnEffect(fx, fy, 307, 0, 0);
    throwPieces(x, y, 1007, 20);
    addRefill(x);
    Match3_ReleaseHeldBack(i);
    spawnEffect(fx, fy, 10000 + itemA[i], 0, 0);
    addLevelPoints(x - 5, y - 7, kBlockerPoints);
    unlinkAndFree(i);
    countClearedObject();
  }
  c = itemCell[i];
  onCell = isBoardSlot(c);
  if (onCell && cellDoor[c] == 1 && itemA[i] == kKindDoor) {
    sfxDoorX = x;
    gHitConsumed = 1;
    cellDoor[c] = 0;
    cellStone[c] = 0;
    spawnEffect(fx, fy, 306, 0, 0);
    throwPieces(x, y, 1006, 20);
    // The door's own cell keeps an item, so only what it held back comes.
    Match3_ReleaseHeldBack(i);
    spawnEffect(fx, fy, 10000 + itemA[i], 0, 0);
    addLevelPoints(x - 5, y - 7, kBlockerPoints);
    bool bomb = randomInt(1, 2) == 1 || currentProfileLevel() > 81;
    itemA[i] = bomb ? kKindBomb : kKindWildcard;
    countClearedObject();
  }
  return gHitConsumed;
}

void explodeBomb(int n) {
  if (!isBoardSlot(n) || itemA[n] != kKindBomb) return;
  gBombGiven = 0;
  itemExploded[n] = 1;
  int bx = itemX[n], by = itemY[n];
  playSfx(14, bx);
  spawnEffect(static_cast<float>(bx), static_cast<float>(by), 2000, 0, 0);
  throwSparks(bx, by, gFps >= 35 ? 30 : gFps / 3);
  int bound = itemScanBound();
  for (int i = 1; i <= bound; ++i) {
    int kind = itemA[i];
    if (itemExploded[i] != 0 || !isBoardKind(kind) || kind == kKindBeetle || i == n || itemSelected[i] != 0) continue;
    // Items still above the board (refills entering at y = -20) are out of every blast.
    if (itemX[i] <= 30 || itemY[i] <= 60) continue;
    double dx = itemX[i] - bx, dy = itemY[i] - by;
    int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    if (!isBlocker(kind)) itemShake[i] = std::clamp(static_cast<int>(30 - d * 0.05), 0, 30);
    if (d >= kBlastReach) continue;
    Match3_RemoveMossUnderItem(i);
    explodeBomb(i);
    gHitConsumed = 0;
    if (isBlocker(itemA[i])) Match3_HitBlocker(i);
    if (itemA[i] > 0 && gHitConsumed == 0) {
      clearItem(i, kBlastPoints, true);
      countClearedObject();
    }
  }
}

void Match3_DropSelection() {
  dropMarks();
  emptySelection();
}

void Match3_ResolveSelection() {
  if (selResolve != 1) return;
  const auto entries = takeSelection();
  dropMarks();
  if (selCount >= 3) clearSelectedItems(entries);
  emptySelection();
  // A swap selection whose item this cleared goes with it, before anything draws it.
  dropLeftSwapItems();
}
