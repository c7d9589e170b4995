// The effect slots: starting and clearing effects, their pictures, and the pass that runs each
// occupied slot through the block of its kind range.
#include "match3/effects.h"

#include <string>

#include "assets/images.h"
#include "match3/board_input.h"
#include "match3/board_model.h"
#include "match3/effect_families.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "shell/game_state.h"

EffectIntTable fxKind{}, fxAge{}, fxTarget{};
EffectFloatTable fxX{}, fxY{}, fxVX{}, fxVY{};

namespace {

constexpr int kBlendAlpha = 3;
constexpr int kLastSparkKind = 199;

bool inRange(int kind, int first, int last) { return kind >= first && kind <= last; }

void loadCentred(TBild& picture, const std::string& path) {
  picture.LoadFromDisk(path, kImageDefault);
  picture.Center();
}

// Ranges in the order the pass tests them. Kinds in no range (and the reserved ones) are neither
// moved, drawn nor aged: they hold their slot until clearEffects.
void runSlot(int i) {
  const int kind = fxKind[i];
  if (inRange(kind, 1, 99)) return runSpark(i);
  if (inRange(kind, 100, 149)) return runFallingSpark(i, 0.7f, true);
  if (inRange(kind, 150, 199)) return runFallingSpark(i, 1.3f, false);
  if (inRange(kind, 200, 299)) return runShrinkingGlow(i, kind - 200, 0.9f);
  if (inRange(kind, 300, 399)) return runShrinkingGlow(i, kind - 300, 1.6f);
  if (inRange(kind, 1000, 1099)) return runDebris(i);
  if (inRange(kind, 1300, 1399)) return runPulseGlow(i);
  if (kind == 2000) return runBombFlare(i);
  if (inRange(kind, 10001, 10099)) return runVanishingItem(i);
  if (inRange(kind, 95800, 95898)) return runRisingItem(i);
  if (inRange(kind, 95700, 95798)) return runQuotaFlyer(i);
  if (kind == 13205) return runDynamite(i);
  if (inRange(kind, 13001, 13099)) return runShot(i);
  if (inRange(kind, 22001, 22999)) return runHolderFlash(i);
}

}  // namespace

TBild& missingPicture() {
  static TBild none;
  return none;
}

TBild& familyPicture(std::array<TBild, 10>& family, int offset) {
  if (offset > 9) return family[1];
  return pictureAt(family, offset);
}

TBild& itemPicture(int kind) { return pictureAt(imgItem, Match3_ItemImageIndex(kind)); }

void setEffectBaseState() {
  setDrawScale(1, 1);
  setDrawRotation(0);
  setDrawAlpha(gFxAlpha);
  setBlendMode(kBlendAlpha);
}

void freeEffect(int i) { fxKind[i] = 0; }

int trailEmission() {
  if (gFps > 30) return 1;
  if (gFps >= 26) return gFrameCount % 2;
  if (gFps >= 21) return gFrameCount % 4;
  return 0;
}

bool effectsChangeGame() { return gLevelEnd != -1; }

int spawnEffect(float x, float y, int kind, float vx, float vy) {
  int i = 1;
  while (i < kEffectSlots && fxKind[i] != 0) ++i;
  if (i == kEffectSlots) return 0;
  fxKind[i] = kind;
  fxX[i] = x;
  fxY[i] = y;
  fxVX[i] = vx;
  fxVY[i] = vy;
  fxAge[i] = 0;
  fxTarget[i] = 0;
  if (kind <= kLastSparkKind) fxAge[i] = randomInt(0, 50);
  return i;
}

void clearEffects() {
  for (int i = 1; i <= kEffectSlots; ++i) fxKind[i] = 0;
}

void updateEffects() {
  // The caller leaves alpha at 1, not at the master alpha: start every slot from the base state.
  setViewport(0, 0, 1024, 768);
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (fxKind[i] <= 0) continue;
    setEffectBaseState();
    runSlot(i);
  }
  setEffectBaseState();
  setViewport(0, 0, 1024, 768);
  // A shot or a blast may have taken a picked item: the selection goes with it now, not at the
  // next frame's swap logic.
  dropLeftSwapItems();
}

int effectstuff_load() {
  loadCentred(imgBombflare, "data/effects/bombflare.png");
  loadCentred(imgGlowstar, "data/effects/glowstar.png");
  for (int i = 1; i <= 9; ++i) {
    const std::string n = std::to_string(i);
    loadCentred(imgGlb[i], "data/effects/glb" + n + ".png");
    loadCentred(imgGlo[i], "data/effects/glo" + n + ".png");
    loadCentred(imgDirt[i], "data/effects/dirt" + n + ".png");
  }
  loadCentred(imgDynamite, "data/effects/dynamite.png");
  return 0;
}
