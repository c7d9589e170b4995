// The four power-up holders at the bottom of the game screen: charging, arming, and the
// strike, shuffle, moss sweep and dynamite they fire.
#pragma once

#include <array>

// Holder n belongs to beetle colour n (1..4); index 0 stays empty.
constexpr int kPowerups = 4;
constexpr int kPuReady = 10000;      // charge of a ready holder (up to 10049 while it blinks)
constexpr int kPuFullCharge = 120;   // target set by a departing beetle
constexpr float kPuRestY = 701.0f;   // where the holders settle
constexpr float kPuStartY = 838.0f;  // where the level's preparation puts them
constexpr float kPuShellDrop = 12.0f;  // each holder's cup sits this far below it

extern std::array<int, kPowerups + 1> puEnabled;  // 1 = takes part this frame
extern std::array<float, kPowerups + 1> puX, puY;  // holder centres
extern std::array<int, kPowerups + 1> puStep;      // 0 idle, 1 armed, more while running
extern int gPuTargeting;                           // 1 while any power-up is armed or running
extern int puSweepAnim;                            // moss-sweep holder animation, 0 at rest

// Once per frame from the game screen's logic block: positions, the developer fill key, then
// the four power-ups (dynamite, moss sweep, strike, shuffle, in that order).
void powerupsUpdate();
// Draws holder n and moves its charge one unit toward its target.
void drawPowerupHolder(int n);

void powerupRandomShots();  // 4: dynamite
void powerupMossSweep();    // 3: moss sweep
void powerupStrike();       // 1: strike
void powerupShuffle();      // 2: shuffle

// Shared by the bar and the power-ups.
// Vertical bob of holder n, in pixels.
float powerupBob(int n);
// Charge and target of holder n in the current profile; null without a profile.
int* powerupCharge(int n);
int* powerupTarget(int n);
// The frame every power-up function starts with: holder drawing, turning ready, hover glow,
// arming and the armed pulse. Returns 1 when the power-up's own sequence is to run.
int powerupHolderFrame(int n);
// Spending ends every sequence: charge, target and step back to 0.
void powerupSpend(int n);
// Animation frame j (1..7) of power-up n at its holder.
void drawPowerupAnimFrame(int n, int j);
