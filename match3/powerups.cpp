// What each armed power-up does: the strike on a clicked item, the shuffle comet and wave, the
// moss sweep across the columns and the dynamite thrown at a random item.
#include <array>
#include <cmath>

#include "assets/images.h"
#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

int puSweepAnim = 0;

namespace {

constexpr int kSfxTurnUp = 5;
constexpr int kSfxStart = 34;
constexpr int kKindItemShot = 13004;
constexpr int kKindMossShot = 13003;
constexpr int kKindDynamite = 13205;
constexpr int kKindSpark = 2;
constexpr int kKindRingSpark = 152;
constexpr int kKindCentreGlow = 302;
constexpr int kStrikeFlash = 22001;
constexpr int kDynamitePassLimit = 10000;

int truncX(float x) { return static_cast<int>(std::trunc(x)); }

// A projectile remembers what it flies to; a dropped effect (slot 0) has nothing to aim.
void aim(int slot, int target) {
  if (slot >= 1 && slot < kEffectSlots) fxTarget[slot] = target;
}

bool strikeTargetKind(int kind) {
  return isBoardKind(kind) && kind != kKindBeetle && (kind < 13 || kind > 16);
}

bool underPointer(int item) {
  return imagesCollide(imgCellMask.data, static_cast<float>(itemX[item]), static_cast<float>(itemY[item]), 0,
                       imgColl.data, static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0) == 1;
}

void drawGlint(int index, float x, float y, float sx, float sy) {
  setDrawScale(sx, sy);
  imgGlb[index].PaintXY(x, y);
}

// Disarming needs the strike armed and still waiting: a click on the holder while its shot is
// out must not hand back a ready strike.
void strikeDisarmTest() {
  if (puStep[1] != 1 || gLevelEnd != 0 || gRunPopup != 0 || gSettled != 1 || gMouseHit != 1) return;
  if (imagesCollide(imgPuHolder[1].data, std::trunc(puX[1]), std::trunc(puY[1]), 0, imgColl.data,
                    static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0) == 1) {
    puStep[1] = 0;
    gMouseHit = 0;
  }
}

void strikeChooseTarget(float a0, float b) {
  const float s = 0.8f + 0.04f * randomInt(-10, 10);
  const float t = 0.8f + 0.04f * randomInt(-10, 10);
  setBlendMode(3);
  setDrawAlpha(a0);
  drawGlint(4, puX[1] - 18, puY[1] + b - 39, s, t);
  drawGlint(4, puX[1] - 6, puY[1] + b - 41, s, t);
  setDrawScale(1, 1);
  // Like all board input, the target choice waits while a popup is up.
  if (gRunPopup != 0) return;
  for (int i = 1; i < kItemTableSize; ++i) {
    if (!strikeTargetKind(itemA[i]) || !underPointer(i)) continue;
    if (isBoardSlot(itemCell[i])) cellHover[itemCell[i]] = 9;
    const float x = static_cast<float>(itemX[i]), y = static_cast<float>(itemY[i]);
    const float s1 = 0.35f * randomInt(-10, 10);
    const float t1 = 0.35f * randomInt(-10, 10);
    drawGlint(4, x, y, s1, t1);
    const float s2 = 0.3f * randomInt(-10, 10);
    const float t2 = 0.3f * randomInt(-10, 10);
    drawGlint(4, x, y, s2, t2);
    setDrawScale(1, 1);
    if (gMouseHit == 1) {
      spawnEffect(puX[1], puY[1], kStrikeFlash, 0, 0);
      const int slot = spawnEffect(puX[1], puY[1], kKindItemShot, (x - puX[1]) * 0.02f, (y - puY[1]) * 0.02f);
      aim(slot, i);
      puStep[1] = 2;
      gMouseHit = 0;
    }
  }
}

// Frames of the strike's firing animation by step; 0 for none.
int strikeFrame(int step) {
  if (step >= 22 && step <= 25) return 7;
  if (step >= 4 && step <= 21) return (step - 4) / 3 + 1;
  return 0;
}

// Frames of the shuffle's animation by step / 10; 0 for none.
int shuffleFrame(int tenths) {
  if (tenths >= 4 && tenths <= 21) return (tenths - 4) / 3 + 1;
  return 0;
}

float cometScale(int d) {
  switch (d) {
    case 0: return 2.0f;
    case 8: return 1.2f;
    case 16: return 0.8f;
    case 24: return 0.6f;
    case 32: return 0.5f;
    case 42: return 0.4f;
    case 52: return 0.3f;
    case 66: return 0.2f;
    default: return 0.0f;
  }
}

// The comet climbs from the holder toward the board centre, its head 10 rows per frame.
void drawShuffleComet(int s) {
  float x = puX[2] + 20;
  const int y0 = static_cast<int>(std::trunc(puY[2] + 20));
  const int span = y0 - 364;
  if (span == 0) return;
  const float lean = (puX[2] + 20 - 512) / static_cast<float>(span);
  for (int y = y0 - 1; y >= 378; --y) {
    const int c = y0 - y;
    x -= lean;
    const int d = (s - 200) - c;
    const float scale = cometScale(d);
    if (d == 0) {
      const float vx = 0.02f * randomInt(-100, 100);
      const float vy = 0.02f * randomInt(-100, 100);
      spawnEffect(x - 5, static_cast<float>(y), kKindSpark, vx, vy);
    }
    if (scale == 0.0f) continue;
    drawGlint(2, x - 5, static_cast<float>(y), scale, scale);
    drawGlint(2, x + 5, static_cast<float>(y), scale, scale);
  }
  setDrawScale(1, 1);
}

void startShuffleWave() {
  gShuffleRadius = 1;
  powerupSpend(2);
  spawnEffect(512, 384, kKindCentreGlow, 0, 0);
  for (int i = 1; i <= 60; ++i) {
    const float vx = static_cast<float>(cosDegrees(6.0 * i)) * randomInt(4, 8);
    const float vy = static_cast<float>(sinDegrees(6.0 * i)) * randomInt(4, 8);
    spawnEffect(512, 384, kKindRingSpark, vx, vy);
  }
}

bool dynamiteCandidate(int i) {
  return isBoardKind(itemA[i]) && itemA[i] != kKindStone && itemX[i] > 30 && itemY[i] > 50 &&
         itemCell[i] > 0;
}

// Every candidate has a 1-in-150 chance per pass and the last winner of a pass is taken. A pass
// without any candidate ends the search (nothing to throw at), as does the pass limit.
int chooseDynamiteTarget() {
  for (int pass = 0; pass < kDynamitePassLimit; ++pass) {
    int choice = 0;
    bool anyCandidate = false;
    for (int i = 1; i < kItemTableSize; ++i) {
      if (!dynamiteCandidate(i)) continue;
      anyCandidate = true;
      if (randomInt(1, 150) == 1) choice = i;
    }
    if (choice > 0) return choice;
    if (!anyCandidate) return 0;
  }
  return 0;
}

}  // namespace

void powerupStrike() {
  const float a0 = getDrawAlpha();
  const float b = powerupBob(1);
  if (!powerupHolderFrame(1)) return;
  strikeDisarmTest();
  if (puStep[1] <= 0) return;
  if (puStep[1] == 1) {
    strikeChooseTarget(a0, b);
  }
  if (puStep[1] >= 2) {
    if (puStep[1] == 2) playSfx(kSfxStart, truncX(puX[1]));
    ++puStep[1];
    drawPowerupAnimFrame(1, strikeFrame(puStep[1]));
    if (puStep[1] == 25) powerupSpend(1);
    setDrawScale(1, 1);
  }
}

void powerupShuffle() {
  if (!powerupHolderFrame(2)) return;
  int s = puStep[2];
  if (s > 200 && s < 210) playSfx(kSfxStart, truncX(puX[2]));
  drawPowerupAnimFrame(2, shuffleFrame(s / 10));
  s += 10;
  puStep[2] = s;
  if (s > 200) drawShuffleComet(s);
  if (s - 200 >= puY[2] - 384) startShuffleWave();
  setDrawScale(1, 1);
}

void powerupMossSweep() {
  if (!powerupHolderFrame(3)) return;
  const int s = ++puStep[3];
  if (puSweepAnim > 0) {
    ++puSweepAnim;
    if (puSweepAnim == 24) puSweepAnim = 0;
  }
  const int frame = puSweepAnim / 3;
  drawPowerupAnimFrame(3, frame >= 1 && frame <= 6 ? frame : 7);
  const int column = 12 * s + 44;
  const float fromY = puY[3] - 20;
  for (int c = 1; c <= kCellSlots; ++c) {
    if (cellActive[c] <= 0 || cellMoss[c] != 1 || cellX[c] != column) continue;
    // With few moss cells left every one the sweep passes is shot; otherwise half of them.
    if (randomInt(1, 2) != 1 && gMossDrawn >= 8) continue;
    if (puSweepAnim == 0) puSweepAnim = 1;
    const int slot = spawnEffect(puX[3], fromY, kKindMossShot, (cellX[c] - puX[3]) * 0.02f,
                                 (cellY[c] - fromY) * 0.02f);
    aim(slot, c);
    playSfx(kSfxStart, truncX(puX[3]));
  }
  if (s == 120) powerupSpend(3);
  setDrawScale(1, 1);
}

void powerupRandomShots() {
  if (!powerupHolderFrame(4)) return;
  const int s = ++puStep[4];
  drawPowerupAnimFrame(4, s / 2 > 6 ? 6 : s / 2);
  if (s == 15) {
    const int target = chooseDynamiteTarget();
    if (target > 0) {
      const float fromX = puX[4] + 20, fromY = puY[4] - 15;
      const int slot = spawnEffect(fromX, fromY, kKindDynamite, (itemX[target] - fromX) * 0.03f,
                                   (itemY[target] - fromY) * 0.03f);
      aim(slot, target);
      playSfx(kSfxTurnUp, truncX(puX[4]));
    }
  }
  if (s == 50) powerupSpend(4);
  setDrawScale(1, 1);
}
