// The effect slots: every short-lived moving picture of the game, started by kind number and
// moved, drawn, aged and freed by one pass per frame.
#pragma once

#include <array>

constexpr int kEffectSlots = 1100;  // slots 1..1100; spawning only ever fills 1..1099
using EffectIntTable = std::array<int, kEffectSlots + 1>;
using EffectFloatTable = std::array<float, kEffectSlots + 1>;

// Slot i is free while fxKind[i] is 0. fxTarget is the cell or item slot a projectile flies to.
extern EffectIntTable fxKind, fxAge, fxTarget;
extern EffectFloatTable fxX, fxY, fxVX, fxVY;

// Starts an effect in the lowest free slot and returns it; 0 (nothing written) when 1..1099 are
// all taken. Sparks (kinds below 200) start at a random age 0..50.
int spawnEffect(float x, float y, int kind, float vx, float vy);
// Frees every slot.
void clearEffects();
// The effect pass: every occupied slot once, in ascending order. Leaves scale 1, rotation 0,
// alpha gFxAlpha, alpha blending and the full-screen viewport.
void updateEffects();
// The effect pictures, each centred.
int effectstuff_load();
