// What the effect pass runs for one slot of each kind family, and the helpers they share.
#pragma once

#include <array>
#include <cstddef>

#include "assets/images.h"

// Stands in for a picture index outside its table: drawing it logs the paint error, shows nothing.
TBild& missingPicture();

template <std::size_t N>
TBild& pictureAt(std::array<TBild, N>& table, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return missingPicture();
  return table[static_cast<std::size_t>(index)];
}

// The effect families choose their picture by the kind's offset in its range; offsets above 9
// fall back to picture 1.
TBild& familyPicture(std::array<TBild, 10>& family, int offset);
// The picture the board shows for item kind k on the current level.
TBild& itemPicture(int kind);

// Scale 1 x 1, rotation 0, alpha gFxAlpha, alpha blending.
void setEffectBaseState();
void freeEffect(int i);
// 1 in the frames in which a projectile drops a trail spark: fewer the slower the game runs.
int trailEmission();
// Once a level is over (gLevelEnd -1) effects still fly and draw but touch no board or profile.
bool effectsChangeGame();

// Decorative kinds.
void runSpark(int i);
void runFallingSpark(int i, float size, bool fadeIn);
void runShrinkingGlow(int i, int offset, float size);
void runDebris(int i);
void runPulseGlow(int i);
void runBombFlare(int i);
void runHolderFlash(int i);
// Items after they left the board.
void runVanishingItem(int i);
void runRisingItem(int i);
void runQuotaFlyer(int i);
// Projectiles of the power-ups.
void runShot(int i);
void runDynamite(int i);
