// The 24 border-shape rules and the tile offsets of each shape.
#include "match3/border_shapes.h"

#include "match3/board_model.h"

namespace {

// Picks a cell's frame tile by matching its eight neighbours against a rule table. Neighbour flags
// come either from slot positions or from a bit pattern, borderShapeOf turns them into a shape
// number, and that number selects the tile's offset and whether it belongs in the prerendered
// frame. The order N, S, W, E, NW, NE, SW, SE is shared by the struct, the bits and the rule
// columns, so a change to one must be made in the others.
constexpr int X = -1;  // not tested

// Columns: N, S, W, E, NW, NE, SW, SE.
constexpr std::array<std::array<int, 8>, kBorderShapes + 1> kRules{{
    {X, X, X, X, X, X, X, X},  // no shape 0 rule
    {0, X, 1, 1, 0, 0, X, X},  // 1 top edge
    {X, 0, 1, 1, X, X, 0, 0},  // 2 bottom edge
    {1, 1, 0, X, 0, X, 0, X},  // 3 left edge
    {1, 1, X, 0, X, 0, X, 0},  // 4 right edge
    {0, X, 0, 1, X, 0, 0, X},  // 5 top-left corner
    {0, X, 1, 0, 0, X, X, 0},  // 6 top-right corner
    {X, 0, 1, 0, X, 0, 0, X},  // 7 bottom-right corner
    {X, 0, 0, 1, 0, X, X, 0},  // 8 bottom-left corner
    {1, X, X, 0, X, X, X, 1},  // 9
    {1, X, 0, X, X, X, 1, X},  // 10
    {0, X, X, 1, 1, X, X, X},  // 11
    {0, X, 1, X, X, 1, X, X},  // 12
    {X, 1, X, 0, X, 1, X, X},  // 13
    {X, 1, 0, X, 1, X, X, X},  // 14
    {X, 0, X, 1, X, X, 1, X},  // 15
    {X, 0, 1, X, X, X, X, 1},  // 16
    {X, 0, 0, 1, 1, X, X, 0},  // 17
    {X, 0, 1, 0, X, 1, 0, X},  // 18
    {0, X, 1, 0, 0, X, X, 1},  // 19
    {0, X, 0, 1, X, 0, 1, X},  // 20
    {0, 1, X, 0, 1, X, X, 0},  // 21
    {0, 1, 0, X, X, 1, 0, X},  // 22
    {1, 0, 0, X, 0, X, X, 1},  // 23
    {1, 0, X, 0, X, 0, 1, X},  // 24
}};

// Indexed by shape, with entry 0 unused. -18 reaches 18 pixels out over the square's left or top
// edge; 46 starts the tile 2 pixels inside its far edge.
constexpr std::array<TileOffset, kBorderShapes + 1> kOffsets{{
    {0, 0},   {0, -18},   {0, 46},    {-18, 0},   {46, 0},    {-18, -18}, {0, -18},   {0, 0},     {-18, 0},
    {46, 0},  {-18, 0},   {-18, -18}, {-18, -18}, {46, -1},   {-18, -1},  {-18, -18}, {-18, -18}, {-18, -2},
    {0, -2},  {0, -18},   {-18, -18}, {-18, -18}, {-18, -18}, {-18, -18}, {-18, -18},
}};

}  // namespace

NeighbourFlags neighbourFlags(int self, const int* xs, const int* ys, const int* keys, int lastSlot) {
  NeighbourFlags f;
  const int x = xs[self], y = ys[self], d = kCellPitch;
  for (int other = 1; other <= lastSlot; ++other) {
    // A key of 0 or less marks a slot that does not count as a neighbour, whatever position it
    // still holds.
    if (other == self || keys[other] <= 0) continue;
    const int dx = xs[other] - x, dy = ys[other] - y;
    // y grows downwards, so north is -48. Offsets must match to the pixel; a cell at any other
    // distance sets no flag.
    if (dx == 0 && dy == -d) f.n = 1;
    if (dx == 0 && dy == d) f.s = 1;
    if (dx == -d && dy == 0) f.w = 1;
    if (dx == d && dy == 0) f.e = 1;
    if (dx == -d && dy == -d) f.nw = 1;
    if (dx == d && dy == -d) f.ne = 1;
    if (dx == -d && dy == d) f.sw = 1;
    if (dx == d && dy == d) f.se = 1;
  }
  return f;
}

NeighbourFlags neighbourFlagsOfBits(unsigned bits) {
  // Bits 1, 2 and 3 set (value 14) give S, W and E, which borderShapeOf turns into shape 1, the
  // top edge.
  auto bit = [bits](int k) { return static_cast<int>((bits >> k) & 1u); };
  return {bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7)};
}

int borderShapeOf(const NeighbourFlags& f) {
  const std::array<int, 8> have{f.n, f.s, f.w, f.e, f.nw, f.ne, f.sw, f.se};
  int shape = 0;
  for (int rule = 1; rule <= kBorderShapes; ++rule) {
    bool matches = true;
    for (int i = 0; i < 8 && matches; ++i) matches = kRules[rule][i] == X || kRules[rule][i] == have[i];
    // There is no early exit, because later rules override earlier ones: with just W, E and SW
    // present, rules 1 and 15 both match and 15 is returned. A cell with no neighbours, or with
    // all eight, matches no rule and gets 0.
    if (matches) shape = rule;
  }
  return shape;
}

TileOffset borderTileOffset(int shape) {
  if (shape < 1 || shape > kBorderShapes) return {};
  return kOffsets[shape];
}

bool isRenderedShape(int shape) {
  // Also false for 0 and for numbers above 24, so predraw_level can test it before using the shape
  // as an index.
  return (shape >= 1 && shape <= 10) || shape == 13 || shape == 14 || (shape >= 17 && shape <= 20);
}
