// Border shapes of a cell: which of the 24 frame tiles a cell gets from the eight cells around
// it, and where that tile sits. The game board and the level previews share them.
#pragma once

#include <array>

// 1 where another cell's centre lies at that offset of 48 pixels, else 0.
struct NeighbourFlags {
  int n = 0, s = 0, w = 0, e = 0, nw = 0, ne = 0, sw = 0, se = 0;
};

constexpr int kBorderShapes = 24;

// The flags of slot `self` against every other slot 1..lastSlot whose key is above 0.
NeighbourFlags neighbourFlags(int self, const int* xs, const int* ys, const int* keys, int lastSlot);
// The flags of a neighbour pattern given as bits 0..7 in the order N, S, W, E, NW, NE, SW, SE.
NeighbourFlags neighbourFlagsOfBits(unsigned bits);
// The 24 rules in order; the last one that matches wins, 0 when none does.
int borderShapeOf(const NeighbourFlags& flags);

// Offset of a shape's tile from the top-left corner of the cell's 48 x 48 square.
struct TileOffset {
  int dx = 0, dy = 0;
};
TileOffset borderTileOffset(int shape);  // {0, 0} outside 1..24
// Shapes baked into the board frame image; the other eight are drawn live every frame.
bool isRenderedShape(int shape);
