// The game screen's pictures that the loading screen loads once per run.
#pragma once

// Board, HUD-bar and item pictures (the loading screen's stage 225).
int match3stuff_load();
// Power-up pictures and the level-start banner (the loading screen's stage 260).
int gamestuff_load();
