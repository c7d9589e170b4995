// Board outlines for the level designer: shapes whose columns each hold one run of cells.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Small deterministic generator (splitmix64), the same on every platform and library.
class LevelRng {
 public:
  explicit LevelRng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  int range(int lo, int hi);  // both bounds included
  double unit();              // [0, 1)
  bool coin() { return next() & 1; }

 private:
  std::uint64_t state_;
};

enum class ShapeFamily {
  Rect, ClippedRect, Octagon, Cross, Tee, Arch, Aitch, Diamond, BowTie, Slant, Wave, Comb, Islands, Blob, Heart
};

// Columns 0..width-1, rows 0..height-1 counted from the shape's top; an empty column has top > bot.
struct Shape {
  std::vector<int> top, bot;
  int width() const { return static_cast<int>(top.size()); }
  bool filled(int i) const { return top[i] <= bot[i]; }
  int height() const;
  int cells() const;
  int runs() const;
};

// Whether every open side of every cell gets its frame from the border tile the cell picks.
bool framed(const Shape& s);

// A w x h rectangle whose four corners lose a staircase of `clip` cells (0 = plain rectangle).
Shape clippedRect(int w, int h, int clip);

// A shape of the family sized near `targetCells` (within 10% when the family allows it), at least
// `minWidth` columns wide, no wider than 19 and no taller than 10; `islands` is used by Islands.
Shape fitShape(ShapeFamily family, int targetCells, int minWidth, int islands, LevelRng& rng);

}  // namespace kit
