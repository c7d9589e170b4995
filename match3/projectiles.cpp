// The power-ups' projectiles: the moss shot and the item shot with their spark trails, and the
// dynamite that turns its target into a bomb. Each flies straight and hits what its box meets.
#include <cmath>

#include "assets/images.h"
#include "assets/profile.h"
#include "assets/sounds.h"
#include "match3/board_model.h"
#include "match3/effect_families.h"
#include "match3/effects.h"
#include "match3/resolve_selection.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int kMossShot = 13003;
constexpr int kItemShot = 13004;
constexpr int kBlockerShot = 13005;
constexpr int kShotReach = 18;
constexpr int kDynamiteReach = 28;
constexpr int kShotPoints = 30;
constexpr int kBurstSpark = 101;
constexpr int kSfxTurnUp = 5;
constexpr int kSfxReady = 20;

bool withinBox(float x, float y, int cx, int cy, int reach) {
  return x > static_cast<float>(cx - reach) && x < static_cast<float>(cx + reach) &&
         y > static_cast<float>(cy - reach) && y < static_cast<float>(cy + reach);
}

// 100 pixels beyond the screen on every side.
void freeWhenOffScreen(int i) {
  if (fxKind[i] == 0) return;
  if (fxY[i] > 868 || fxY[i] < -100 || fxX[i] > 1124 || fxX[i] < -100) freeEffect(i);
}

void unlinkItem(int t) {
  if (isBoardSlot(itemCell[t])) cellItem[itemCell[t]] = 0;
  itemCell[t] = 0;
  itemA[t] = 0;
}

// The item shot's own destruction: counted at once (no flyer), 30 points, a refill above the
// column and the vanishing item.
void destroyShotItem(int t) {
  const int kind = itemA[t];
  TSpieler* player = boardProfile();
  if (player && kind <= player->maxItemsToDestroy && kind < static_cast<int>(player->itemsDestroyed.size())) {
    player->itemsDestroyed[static_cast<std::size_t>(kind)] += 1;
  }
  addLevelPoints(itemX[t] - 5, itemY[t] - 7, kShotPoints);
  Match3_AddItem(itemX[t], -20, Match3_RandomItemKind(), 0);
  Match3_ReleaseHeldBack(t);
  spawnEffect(static_cast<float>(itemX[t]), static_cast<float>(itemY[t]), 10000 + kind, 0, 0);
  if (player) player->anzItems += 1;
  unlinkItem(t);
}

void itemShotHit(int t) {
  playSfx(kSfxTurnUp, itemX[t]);
  playSfx(kSfxReady, itemX[t]);
  Match3_RemoveMossAtCell(itemCell[t]);
  explodeBomb(t);
  Match3_HitBlocker(t);
  if (itemA[t] > 0 && gHitConsumed == 0) destroyShotItem(t);
}

// Hit tests read the target where it stands in this frame; a target that fell away is missed.
void shotHitTest(int i, int kind, int t) {
  if (!effectsChangeGame()) return;
  const float x = fxX[i], y = fxY[i];
  if (kind == kMossShot) {
    if (!isBoardSlot(t) || !withinBox(x, y, cellX[t], cellY[t], kShotReach)) return;
    Match3_RemoveMossAtCell(t);
    freeEffect(i);
  } else if (kind == kItemShot || kind == kBlockerShot) {
    if (!isBoardSlot(t) || !withinBox(x, y, itemX[t], itemY[t], kShotReach)) return;
    if (kind == kItemShot) {
      itemShotHit(t);
    } else {
      Match3_HitBlocker(t);
    }
    freeEffect(i);
  }
}

// The stick becomes a bomb and goes off; it gives no points, count or vanishing item itself.
void dynamiteHit(int i, int t) {
  // A door turned into a bomb must not leave its door flag behind on the cell, nor the items it
  // held back out of the column.
  if (itemA[t] == kKindDoor && isBoardSlot(itemCell[t])) {
    cellDoor[itemCell[t]] = 0;
    cellStone[itemCell[t]] = 0;
  }
  Match3_ReleaseHeldBack(t);
  itemA[t] = kKindBomb;
  explodeBomb(t);
  Match3_AddItem(itemX[t], -20, Match3_RandomItemKind(), 0);
  itemA[t] = 0;
  const float x = fxX[i], y = fxY[i];
  for (int k = 1; k <= 20; ++k) {
    const int a = randomInt(1, 7);
    const int b = randomInt(1, 7);
    spawnEffect(x, y, kBurstSpark, static_cast<float>(b * cosDegrees(36.0 * k)),
                static_cast<float>(a * sinDegrees(36.0 * k)));
  }
  freeEffect(i);
}

}  // namespace

void runShot(int i) {
  const int kind = fxKind[i];
  const int j = kind - 13000;
  fxX[i] += fxVX[i];
  fxY[i] += fxVY[i];
  if (trailEmission() == 1) spawnEffect(fxX[i], fxY[i], j, 0, 0);
  const float sy = 0.9f + 0.3f * static_cast<float>(randomInt(0, 5));
  const float sx = 0.9f + 0.3f * static_cast<float>(randomInt(0, 5));
  setDrawScale(sx, sy);
  pictureAt(imgGlb, j).PaintXY(fxX[i], fxY[i]);
  shotHitTest(i, kind, fxTarget[i]);
  freeWhenOffScreen(i);
}

void runDynamite(int i) {
  const int t = fxTarget[i];
  fxX[i] += fxVX[i];
  fxY[i] += fxVY[i];
  const int age = fxAge[i];
  const float s = 0.5f + 0.5f * static_cast<float>(sinDegrees(3.0 * age));
  setDrawScale(s, s);
  setDrawRotation(static_cast<float>((age + 2 * i) * 10));
  imgDynamite.PaintXY(fxX[i], fxY[i]);
  setDrawRotation(0);
  if (!isBoardSlot(t) || itemA[t] <= 0) {
    freeEffect(i);
  } else if (effectsChangeGame() && withinBox(fxX[i], fxY[i], itemX[t], itemY[t], kDynamiteReach)) {
    dynamiteHit(i, t);
  }
  setDrawScale(1, 1);
  fxAge[i] += 1;
  freeWhenOffScreen(i);
}
