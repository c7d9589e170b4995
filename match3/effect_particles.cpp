// The decorative effect kinds: sparks, falling sparks, glows, debris, pulse glows, the bomb
// flare and the power-up holder flash. They only move and draw.
#include "assets/images.h"
#include "match3/board_model.h"
#include "match3/effect_families.h"
#include "match3/effects.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

namespace {

constexpr int kBlendLight = 4;
constexpr int kSlowFps = 10;  // below this a spark is drawn once and gone

// Up to half a pixel per frame either way.
float jitter() { return 0.05f * static_cast<float>(randomInt(-10, 10)); }

// Three steps in ten are doubled.
void ageWithChance(int i, int step) {
  fxAge[i] += step;
  if (randomInt(1, 10) < 4) fxAge[i] += step;
}

void moveWithJitter(int i) {
  fxX[i] += fxVX[i] + jitter();
  fxY[i] += fxVY[i] + jitter();
}

void endSpark(int i) {
  if (fxAge[i] >= 100 || gFps < kSlowFps) freeEffect(i);
}

float shrinking(float size, int age) { return size * (1.0f - 0.01f * static_cast<float>(age)); }

}  // namespace

void runSpark(int i) {
  ageWithChance(i, 1);
  moveWithJitter(i);
  const int age = fxAge[i];
  const float size = shrinking(0.7f, age);
  // Each axis flickers on its own draw, the y factor first.
  const float sy = size * (0.5f + 0.05f * static_cast<float>(randomInt(-10, 10)));
  const float sx = size * (0.5f + 0.05f * static_cast<float>(randomInt(-10, 10)));
  setDrawScale(sx, sy);
  const float fade = age < 10 ? 0.1f * static_cast<float>(age) : 0.01f * static_cast<float>(100 - age);
  setDrawAlpha(fade * gFxAlpha);
  familyPicture(imgGlb, fxKind[i]).PaintXY(fxX[i], fxY[i]);
  endSpark(i);
}

void runFallingSpark(int i, float size, bool fadeIn) {
  const int offset = fxKind[i] - (fadeIn ? 100 : 150);
  ageWithChance(i, 2);
  fxVY[i] += 0.3f;
  moveWithJitter(i);
  const int age = fxAge[i];
  const float s = shrinking(size, age);
  setDrawScale(s, s);
  setDrawAlpha(fadeIn && age < 5 ? 0.2f * static_cast<float>(age) * gFxAlpha : gFxAlpha);
  familyPicture(imgGlb, offset).PaintXY(fxX[i], fxY[i]);
  endSpark(i);
}

void runShrinkingGlow(int i, int offset, float size) {
  fxAge[i] += 4;
  const float s = shrinking(size, fxAge[i]);
  setDrawScale(s, s);
  familyPicture(imgGlo, offset).PaintXY(fxX[i], fxY[i]);
  if (fxAge[i] >= 100) freeEffect(i);
}

void runDebris(int i) {
  ageWithChance(i, 1);
  fxVX[i] *= 0.95f;
  fxVY[i] += 0.23f;
  moveWithJitter(i);
  const int age = fxAge[i];
  const float s = shrinking(1.0f, age);
  setDrawScale(s, s);
  setDrawAlpha(0.7f * gFxAlpha);
  // The pieces of one burst spin at different rates, by their slot.
  setDrawRotation(static_cast<float>((age + i) * ((i % 4) + 4)));
  familyPicture(imgDirt, fxKind[i] - 1000).PaintXY(fxX[i], fxY[i]);
  if (age >= 100) freeEffect(i);
}

void runPulseGlow(int i) {
  fxAge[i] += 1;
  const float s = 1.2f * static_cast<float>(sinDegrees(9.0 * fxAge[i]));
  setDrawScale(s, s);
  setDrawAlpha(0.7f * gFxAlpha);
  familyPicture(imgGlo, fxKind[i] - 1300).PaintXY(fxX[i], fxY[i]);
  if (fxAge[i] >= 20) freeEffect(i);
}

void runBombFlare(int i) {
  fxAge[i] += 5;
  const int age = fxAge[i];
  const float s = 0.4f + 0.01f * static_cast<float>(age);
  setDrawScale(s, s);
  // Above 1 until age 50; the platform clamps the whole product.
  setDrawAlpha(0.02f * static_cast<float>(100 - age) * gFxAlpha);
  setDrawRotation(static_cast<float>(10 * gFrameCount));
  setBlendMode(kBlendLight);
  imgBombflare.PaintXY(fxX[i], fxY[i]);
  if (age >= 100) freeEffect(i);
}

void runHolderFlash(int i) {
  const int n = fxKind[i] - 22000;
  fxAge[i] += 1;
  const int age = fxAge[i];
  const float s = 1.0f + 0.05f * static_cast<float>(age);
  setDrawScale(s, s);
  setDrawRotation(0);
  setBlendMode(kBlendLight);
  setDrawAlpha((1.0f - 0.04f * static_cast<float>(age)) * gFxAlpha);
  pictureAt(imgPuHolderOff, n).PaintXY(fxX[i], fxY[i]);
  pictureAt(imgPuHolder, n).PaintXY(fxX[i], fxY[i]);
  if (age > 25) freeEffect(i);
}
