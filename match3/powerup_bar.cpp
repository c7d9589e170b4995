// The power-up bar: holder positions and slide-in, charging, the ready blink, hover, arming
// and the armed pulse that every power-up function starts with.
#include <cmath>

#include "assets/images.h"
#include "assets/profile_slots.h"
#include "assets/sounds.h"
#include "frontend/popup_state.h"
#include "match3/board_model.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

// Draws the holders, fills them and turns a click on a ready one into an armed power-up. Each
// frame powerupsUpdate eases the positions and then calls the four power-up functions, which begin
// with powerupHolderFrame and run their own sequence only when it returns 1. Charge and target
// live in the current profile, while position and step live in the arrays here. A step of 0 is
// idle, and powerupSpend brings a finished sequence back to it.
std::array<int, kPowerups + 1> puEnabled{};
std::array<float, kPowerups + 1> puX{};
std::array<float, kPowerups + 1> puY{};
std::array<int, kPowerups + 1> puStep{};
int gPuTargeting = 0;

namespace {

constexpr std::array<float, kPowerups + 1> kHolderX = {0.0f, 106.0f, 268.0f, 756.0f, 918.0f};
constexpr int kSfxTurnUp = 5;
constexpr int kSfxRefused = 45;
constexpr int kFlashKind = 22000;  // + n: the holder flash of power-up n

bool validHolder(int n) { return n >= 1 && n <= kPowerups; }

void fullViewport() { setViewport(0, 0, 1024, 768); }

// The charging holder: the empty one fades out and the unlit one in over the first 20 units,
// and the lit holder fills from a line that rises one pixel per unit, with a bright edge.
void drawChargingHolder(int n, int charge, float a0, float b) {
  if (charge < 20) {
    setDrawAlpha(a0 * (1.0f - charge * 0.05f));
    imgPuDisabled[n].PaintXY(puX[n], puY[n] + b + 20);
  }
  if (charge <= 0) return;
  setDrawAlpha(a0 * charge * 0.05f);
  imgPuHolderOff[n].PaintXY(puX[n], puY[n] + b);
  // The viewport clips the lit picture to what lies below f. With puY 701, no bob and charge 60, f
  // is 691; at the full 120 it is 631.
  const float f = puY[n] + 50 - charge + b;
  const int left = static_cast<int>(std::trunc(puX[n] - 100));
  setViewport(left, static_cast<int>(std::trunc(f)), 200, 400);
  imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
  setBlendMode(4);
  static constexpr float kEdgeAlpha[] = {1.0f, 0.7f, 0.5f, 0.3f, 0.1f};
  // Five strips, each one pixel high, brighten the top of the fill and fade downward. The last
  // strip stays set as the viewport until the caller restores the full one.
  for (int row = 0; row < 5; ++row) {
    setViewport(left, static_cast<int>(std::trunc(f + row)), 200, 1);
    setDrawAlpha(a0 * kEdgeAlpha[row]);
    imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
  }
}

// A ready holder now and then blinks: 49 frames of eyes, started by a 1-in-200 draw.
void drawReadyHolder(int n, int& charge, float a0, float b) {
  imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
  // The charge doubles as the blink counter: 10001 becomes 10002 in this same call, and on
  // reaching 10050 it drops back to 10000. Eyes show up to 10012; the rest of the count draws the
  // plain holder.
  if (charge == kPuReady && randomInt(1, 200) == 3) charge = kPuReady + 1;
  if (charge > kPuReady) {
    ++charge;
    if (charge == kPuReady + 50) charge = kPuReady;
  }
  const int k = charge - kPuReady;
  if (k >= 1 && k <= 4) {
    imgPuEyes[n][1].PaintXY(puX[n], puY[n] + b);
  } else if (k >= 5 && k <= 8) {
    imgPuEyes[n][2].PaintXY(puX[n], puY[n] + b);
  } else if (k >= 9 && k <= 12) {
    imgPuEyes[n][1].PaintXY(puX[n], puY[n] + b);
  } else {
    imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
  }
  setDrawAlpha(a0 * 0.2f * static_cast<float>(sinDegrees(5.0 * gGameFrame)));
  fullViewport();
  setBlendMode(3);
  imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
}

// A strike armed and still waiting for its target gives way to any other power-up.
void cancelWaitingStrike() {
  if (puStep[1] == 1) puStep[1] = 0;
}

// Clearing the click keeps later code in the frame from acting on it. Without this,
// strikeDisarmTest, which runs right after the strike is armed, would see the same click on the
// holder and disarm it.
void useClick() { gMouseHit = 0; }

void arm(int n) {
  const int x = static_cast<int>(std::trunc(puX[n]));
  // The strike gets no flash here; strikeChooseTarget spawns it once a target is clicked.
  if (n == 1) {
    gIdleFrames = 0;
    puStep[1] = 1;
    playSfx(kSfxTurnUp, gMouseX);
    useClick();
    return;
  }
  cancelWaitingStrike();
  spawnEffect(puX[n], puY[n], kFlashKind + n, 0, 0);
  if (n == 2) {
    gIdleFrames = 0;
    puStep[2] = 1;
    useClick();
    playSfx(kSfxTurnUp, x);
  } else if (n == 3) {
    // Without moss the sweep is refused: the holder stays ready and the click stays unused.
    if (gMossDrawn > 0) {
      gIdleFrames = 0;
      puStep[3] = 1;
      useClick();
      playSfx(kSfxTurnUp, x);
      puSweepAnim = 1;
    } else {
      playSfx(kSfxRefused, x);
    }
  } else {
    gIdleFrames = 0;
    puStep[4] = 1;
    useClick();
  }
}

// The box ignores the bob and its edges are excluded: holder 1 at x 106 accepts pointer x 57 to
// 155. The step must be 0, so a click cannot restart a running sequence.
bool armingGateOpen(int n) {
  return gLevelEnd == 0 && gRunPopup == 0 && gSettled == 1 && puStep[n] == 0 && gShuffleRadius == 0 &&
         puX[n] - 50 < gMouseX && gMouseX < puX[n] + 50 && puY[n] - 60 < gMouseY && gMouseY < puY[n] + 50;
}

}  // namespace

float powerupBob(int n) { return static_cast<float>(3.0 * sinDegrees(3.0 * gFrameCount + 45.0 * n)); }

int* powerupCharge(int n) {
  if (!validHolder(n) || gCurPl < 1 || gCurPl > kPlayerSlots) return nullptr;
  return &gPlayers[gCurPl].pu[n];
}

int* powerupTarget(int n) {
  if (!validHolder(n) || gCurPl < 1 || gCurPl > kPlayerSlots) return nullptr;
  return &gPlayers[gCurPl].pusoll[n];
}

void powerupSpend(int n) {
  if (!validHolder(n)) return;
  if (int* charge = powerupCharge(n)) *charge = 0;
  // The target must go too, or drawPowerupHolder would start refilling the holder on its next
  // call.
  if (int* target = powerupTarget(n)) *target = 0;
  puStep[n] = 0;
}

void drawPowerupAnimFrame(int n, int j) {
  if (!validHolder(n) || j < 1 || j > 7) return;
  imgPuAnim[n][j].PaintXY(puX[n] - 5, puY[n] + powerupBob(n) - 5);
}

void drawPowerupHolder(int n) {
  int* charge = powerupCharge(n);
  int* target = powerupTarget(n);
  if (!charge || !target) return;
  const float a0 = getDrawAlpha();
  const float b = powerupBob(n);
  setDrawScale(1, 1);
  // A ready charge is far above any fill target, so it is kept out of this step and does not drain
  // back toward 120.
  if (*charge < kPuReady) {
    if (*charge < *target) {
      ++*charge;
    } else if (*charge > *target) {
      --*charge;
    }
    drawChargingHolder(n, *charge, a0, b);
  }
  setDrawAlpha(a0);
  if (*charge >= kPuReady && puStep[n] < 2) drawReadyHolder(n, *charge, a0, b);
  setBlendMode(3);
  setDrawAlpha(a0);
  fullViewport();
}

int powerupHolderFrame(int n) {
  int* charge = powerupCharge(n);
  if (!charge) return 0;
  const float a0 = getDrawAlpha();
  const float b = powerupBob(n);
  if (puEnabled[n] > 0) {
    drawPowerupHolder(n);
    // The upper bound leaves charges from 10000 up alone, so a blink in progress is not reset.
    if (*charge >= kPuFullCharge && *charge < kPuReady) {
      *charge = kPuReady;
      if (n == 3) puSweepAnim = 0;
    }
    if (*charge >= kPuReady) {
      if (armingGateOpen(n)) {
        setBlendMode(4);
        setDrawAlpha(a0 * 0.7f);
        imgPuHolder[n].PaintXY(puX[n], puY[n] + b);
        setBlendMode(3);
        setDrawAlpha(a0);
        // Arming comes before the step test below, so the pulse and the power-up's sequence start
        // in the frame of the click.
        if (gMouseHit == 1) arm(n);
      }
      if (puStep[n] > 0) {
        setBlendMode(4);
        setDrawAlpha(a0 * static_cast<float>(0.5 + 0.5 * sinDegrees(10.0 * gGameFrame)));
        // The strike pulses without the bob, where its disarm test looks.
        imgPuHolder[n].PaintXY(puX[n], n == 1 ? puY[n] : puY[n] + b);
        setBlendMode(3);
        setDrawAlpha(a0);
      }
    }
  }
  setDrawAlpha(a0);
  fullViewport();
  if (puStep[n] <= 0) return 0;
  gPuTargeting = 1;
  return 1;
}

void powerupsUpdate() {
  for (int n = 1; n <= kPowerups; ++n) {
    puX[n] = kHolderX[n];
    // Each frame covers a tenth of the remaining way: from 838 toward 701 the first move is 13.7
    // pixels, to 824.3.
    puY[n] = puY[n] - (puY[n] - kPuRestY) * 0.1f;
  }
  for (int n = 1; n <= kPowerups; ++n) puEnabled[n] = 1;
  if (gDebugMode == 1 && gKeyF2 == 1) {
    for (int n = 1; n <= kPowerups; ++n) {
      if (int* charge = powerupCharge(n)) *charge = kPuReady;
    }
  }
  // Cleared before the four calls, since each armed or running power-up sets it again through
  // powerupHolderFrame.
  gPuTargeting = 0;
  powerupRandomShots();
  powerupMossSweep();
  powerupStrike();
  powerupShuffle();
}
