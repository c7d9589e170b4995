// Drawing the board: cells with the prerendered frame, moss, glows and marks, then the items
// and the chain arrows. Both also advance the small per-frame animation counters of the board,
// so they run exactly once in each frame in which the board is shown.
#pragma once

// A beetle stands on its cell at this scale, one pixel below the cell's centre, over the
// logo glow at its own scale (bombs have the glow too).
constexpr float kBeetleScale = 0.8f;
constexpr float kBeetleDrop = 1.0f;
constexpr float kBeetleGlowScale = 0.25f;

// Leaves the draw alpha at the value it found (the board alpha).
int Match3_DrawCells();
// Leaves the draw alpha at gFxAlpha.
int Match3_DrawItems();
