// Hints for a possible move, a bomb for a board without one, and the shuffle wave.
#pragma once

// The move found by this frame's search; hintItem1 is 0 when none was found.
extern int hintItem1, hintItem2, hintItem3;
// Direction of the swap hint's arrow from hintItem1 toward hintItem2: 1 right, 2 left, 3 down, 4 up.
extern int hintDir;
// Frames since the player last pressed on an item.
extern int gIdleFrames;
// Radius of the running shuffle wave in pixels, 0 when none runs.
extern int gShuffleRadius;

// Chain and group types: a move is three connected items of one kind.
void Match3_HintsConnected();
// Swap type: a move is an exchange of two neighbours that makes a line.
void Match3_HintsSwap();
// Grows the ring of the shuffle wave and re-rolls the ordinary items it passes.
void Match3_ShuffleWave();
