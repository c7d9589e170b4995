// The game screen's head-up display: the level-start banner, the top-bar texts and the
// game-type buttons with their keys, the mouse wheel, the menu button and Esc.
#pragma once

// Only while gGameFrame < 150; leaves alpha 1 and scale 1 x 1.
int drawGameOnBanner();
// Menu button, moss left, points and level time; leaves alpha 1.
int drawIngameHud();
// Leaves the alpha as found and the blend mode at alpha.
int ingameGametypeButtons();
