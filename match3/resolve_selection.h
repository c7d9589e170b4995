// Clearing items and what a clearing sets off: the resolved selection, bombs, stones and
// doors, moss, and the level points.
#pragma once

#include "match3/board_model.h"

class TSpieler;

// 1 after a Match3_HitBlocker that opened a door (the item stays, as a bomb or wildcard).
extern int gHitConsumed;
// Board x of the last stone broken, door opened or moss scrubbed this frame, -1 none; the game
// screen plays each frame sound once from these.
extern int sfxStoneX, sfxDoorX, sfxMossX;

// Clears the handed-over selection when selResolve is 1; a selection below three is dropped.
void Match3_ResolveSelection();
// Drops the selection with its marks and arrows, clearing nothing (what a resolution does with
// a selection below three).
void Match3_DropSelection();
// Sets off the item when it is a bomb: clears and hits what lies within reach.
void explodeBomb(int n);
// Breaks the stone or opens the door of the item; 1 when a door was opened.
int Match3_HitBlocker(int i);
// A stone or door leaving the board, by whatever path: the items it held back come as refills
// above its column (never more than the column holds). The caller refills the blocker's own cell.
void Match3_ReleaseHeldBack(int i);
void Match3_RemoveMossUnderItem(int i);
void Match3_RemoveMossAtCell(int c);
// Adds to the level points (never below 0); x below 0 shows no floating text.
void addLevelPoints(int x, int y, int points);

// The current profile the board counts into, null when none is chosen.
TSpieler* boardProfile();

// b stands 48 pixels left, right, above or below a.
inline bool orthogonalNeighbours(int a, int b) {
  int dx = itemX[b] - itemX[a], dy = itemY[b] - itemY[a];
  return (dy == 0 && (dx == kCellPitch || dx == -kCellPitch)) || (dx == 0 && (dy == kCellPitch || dy == -kCellPitch));
}
