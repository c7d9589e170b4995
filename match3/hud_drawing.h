// The game screen's head-up display: the level-start banner, the top-bar texts and the
// game-type buttons with their keys, the mouse wheel, the menu button and Esc.
#pragma once

#include <array>

#include "assets/images.h"

// Digit strips for drawClockDigits, sets 1 and 2: pictures 0..9 the digits, 10 the colon.
constexpr int kClockDigitSets = 2;
constexpr int kClockColon = 10;
extern std::array<std::array<TBild, kClockColon + 1>, kClockDigitSets + 1> imgClockDigits;

// Only while gGameFrame < 150; leaves alpha 1 and scale 1 x 1.
int drawGameOnBanner();
// Menu button, moss left, points and level time; leaves alpha 1.
int drawIngameHud();
// Leaves the alpha as found and the blend mode at alpha.
int ingameGametypeButtons();
// The current profile's level time as hh:mm:ss from digit strip `imageSet`, left edge at x:
// each character's picture drawn at the running x, which then moves on by its width.
int drawClockDigits(int x, int y, int imageSet);
