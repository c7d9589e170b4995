// The game screen (id 12): preparing a level and the frame that runs the whole match-3 game.
#pragma once

#include <array>

// Frames since the level was built; counts only while no popup is open and the game runs, and
// its milestones time the start of every level.
extern int gGameFrame;
// x of the glint that sweeps over the moss cells.
extern int gShineX;
// Where each item kind's quota icon stands (1..5): the target of the items that fly to it.
extern std::array<float, 6> gQuotaIconX, gQuotaIconY;

// When set, told the name of each operation the frame runs, just before it runs: tests pin the
// frame's order with it. Nothing in the game sets it.
extern void (*gFrameStepObserver)(const char* step);

int screenGamePrepare();
int screenGameShow();
// The level background of the current profile's level.
int gamestuff_load_dynamic();
int deletegamestuff_dynamic();
