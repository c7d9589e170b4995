// Cleared items after they left the board: shrinking away, rising off the screen, or flying to
// their quota icon, where they count toward the level's item quota.
#include <array>
#include <cmath>

#include "assets/profile.h"
#include "match3/board_model.h"
#include "match3/effect_families.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/resolve_selection.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

constexpr int kFlightFrames = 40;
constexpr float kQuotaIconRow = 24;

// Kinds without an icon aim at x 0, as an unset icon position would.
float quotaIconX(int kind) {
  if (kind < 0 || kind >= static_cast<int>(gQuotaIconX.size())) return 0;
  return gQuotaIconX[static_cast<std::size_t>(kind)];
}

// Counts may pass the quota: two flyers in the air for the last item both count.
void countTowardQuota(int kind) {
  if (!effectsChangeGame()) return;
  TSpieler* player = boardProfile();
  if (!player || kind < 1 || kind > player->maxItemsToDestroy) return;
  if (kind >= static_cast<int>(player->itemsDestroyed.size())) return;
  player->itemsDestroyed[static_cast<std::size_t>(kind)] += 1;
}

}  // namespace

void runVanishingItem(int i) {
  fxAge[i] += 1;
  const float s = 1.0f - 0.1f * static_cast<float>(fxAge[i]);
  setDrawScale(s, s);
  itemPicture(fxKind[i] - 10000).PaintXY(fxX[i], fxY[i]);
  if (fxAge[i] >= 10) freeEffect(i);
}

void runRisingItem(int i) {
  fxAge[i] += 1;
  fxY[i] += fxVY[i];
  // Not faded with the board: gone after nine frames in any case.
  setDrawAlpha(1.0f - 0.1f * static_cast<float>(fxAge[i]));
  setDrawScale(1, 1);
  itemPicture(fxKind[i] - 95800).PaintXY(fxX[i], fxY[i]);
  if (fxAge[i] >= 60) freeEffect(i);
}

void runQuotaFlyer(int i) {
  const int kind = fxKind[i] - 95700;
  fxAge[i] += 1;
  const int age = fxAge[i];
  // fxX/fxY stay where the item was cleared; the path is a straight line reached at age 40.
  // The steps are taken as distances: the flyer always climbs, and one from the right never
  // overshoots its icon.
  const float x0 = fxX[i], y0 = fxY[i];
  const float tx = quotaIconX(kind);
  const float stepX = std::fabs(tx - x0) / kFlightFrames * static_cast<float>(age);
  float px = x0 < tx ? x0 + stepX : x0 - stepX;
  if (x0 >= tx && px < tx) px = tx;
  const float py = y0 - std::fabs(kQuotaIconRow - y0) / kFlightFrames * static_cast<float>(age);
  setDrawRotation(static_cast<float>(360 - 6 * age));
  const float halo = 1.2f * static_cast<float>(sinDegrees(9.0 * age));
  setDrawScale(halo, halo);
  setDrawAlpha(0.7f * gFxAlpha);
  imgGlo[4].PaintXY(px, py);
  setDrawScale(1, 1);
  setDrawAlpha(gFxAlpha);
  itemPicture(kind).PaintXY(px, py);
  setDrawRotation(0);
  if (age >= kFlightFrames) {
    countTowardQuota(kind);
    freeEffect(i);
  }
}
