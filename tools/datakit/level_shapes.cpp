// Board outlines for the level designer. Every family keeps each column one unbroken run (refills
// enter at the top of a column and must reach every cell) and keeps arms at least two cells thick,
// so the border tiles join and no cell sits on a lone strip; every open cell side must be framed
// by the border tile its cell picks. Most are mirror-symmetric.
#include "tools/datakit/level_shapes.h"

#include "tools/datakit/level_validator.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kit {

std::uint64_t LevelRng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int LevelRng::range(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

double LevelRng::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Shape::height() const {
  int h = 0;
  for (int i = 0; i < width(); ++i)
    if (filled(i)) h = std::max(h, bot[i] + 1);
  return h;
}

int Shape::cells() const {
  int n = 0;
  for (int i = 0; i < width(); ++i)
    if (filled(i)) n += bot[i] - top[i] + 1;
  return n;
}

int Shape::runs() const {
  int n = 0;
  for (int i = 0; i < width(); ++i) n += filled(i);
  return n;
}

namespace {

using Column = std::pair<int, int>;  // top, bot

// Builds a mirror-symmetric shape from its left half; `half` holds ceil(w / 2) columns.
Shape mirrored(const std::vector<Column>& half, int w) {
  Shape s;
  s.top.resize(w);
  s.bot.resize(w);
  for (int i = 0; i < w; ++i) {
    const int j = std::min(i, w - 1 - i);
    s.top[i] = half[j].first;
    s.bot[i] = half[j].second;
  }
  return s;
}

Shape fromColumns(const std::vector<Column>& cols) {
  Shape s;
  for (auto [t, b] : cols) {
    s.top.push_back(t);
    s.bot.push_back(b);
  }
  return s;
}

// Distance of column i from the nearer edge of a w-wide shape.
int edgeDistance(int i, int w) { return std::min(i, w - 1 - i); }

// Corners lose `clip` rows at the edge column and one row less every two columns inward: a
// staircase of one-column steps leaves its middle cells with no border tile that frames them.
Shape clipped(int w, int h, int clip, bool clipTop, bool clipBottom) {
  std::vector<Column> half;
  for (int i = 0; i < (w + 1) / 2; ++i) {
    const int cut = std::max(0, clip - (edgeDistance(i, w) + 1) / 2);
    half.push_back({clipTop ? cut : 0, h - 1 - (clipBottom ? cut : 0)});
  }
  return mirrored(half, w);
}

Shape rect(LevelRng& rng) { return clipped(rng.range(5, 19), rng.range(4, 10), 0, false, false); }

Shape clippedCorners(LevelRng& rng, int minClip, int maxClip) {
  const int clip = rng.range(minClip, maxClip);
  const int h = rng.range(2 * clip + 3, 10);
  const int w = rng.range(2 * clip + 3, 19);
  const bool both = minClip > 1 || rng.range(0, 2) > 0;  // octagons always clip all four corners
  const bool top = both || rng.coin();
  return clipped(w, h, clip, top, both || !top);
}

// A plus sign: full-height centre columns and a band of arms through the middle.
Shape cross(LevelRng& rng) {
  const int h = rng.range(6, 10), centre = rng.range(2, 5), arm = rng.range(2, 6);
  const int band = rng.range(3, h - 2), start = (h - band) / 2;
  std::vector<Column> half;
  for (int i = 0; i < arm; ++i) half.push_back({start, start + band - 1});
  for (int i = 0; i < (centre + 1) / 2; ++i) half.push_back({0, h - 1});
  return mirrored(half, 2 * arm + centre);
}

// T or upside-down T: a bar three or four rows thick and a stem through the middle.
Shape tee(LevelRng& rng) {
  const int h = rng.range(6, 10), bar = rng.range(3, 4), stem = rng.range(2, 5), side = rng.range(2, 6);
  const bool inverted = rng.coin();
  std::vector<Column> half;
  for (int i = 0; i < side; ++i) half.push_back(inverted ? Column{h - bar, h - 1} : Column{0, bar - 1});
  for (int i = 0; i < (stem + 1) / 2; ++i) half.push_back({0, h - 1});
  return mirrored(half, 2 * side + stem);
}

// U (pillars on a bottom band) or arch (pillars under a top band).
Shape arch(LevelRng& rng) {
  const int h = rng.range(6, 10), pillar = rng.range(2, 4), middle = rng.range(2, 9), band = rng.range(3, h - 3);
  const bool upright = rng.coin();
  std::vector<Column> half;
  for (int i = 0; i < pillar; ++i) half.push_back({0, h - 1});
  for (int i = 0; i < (middle + 1) / 2; ++i) half.push_back(upright ? Column{h - band, h - 1} : Column{0, band - 1});
  return mirrored(half, 2 * pillar + middle);
}

// H: two pillars joined by a band across the middle.
Shape aitch(LevelRng& rng) {
  const int h = rng.range(6, 10), pillar = rng.range(2, 4), middle = rng.range(2, 9), band = rng.range(3, h - 2);
  const int start = (h - band) / 2;
  std::vector<Column> half;
  for (int i = 0; i < pillar; ++i) half.push_back({0, h - 1});
  for (int i = 0; i < (middle + 1) / 2; ++i) half.push_back({start, start + band - 1});
  return mirrored(half, 2 * pillar + middle);
}

// Diamond: a full-height plateau, columns losing a row top and bottom every `step` columns outward.
Shape diamond(LevelRng& rng) {
  const int h = rng.range(6, 10), plateau = rng.range(1, 5), step = rng.range(1, 2);
  const int sides = rng.range(2, 8);
  if (h - 2 * ((sides + step - 1) / step) < 2) return {};
  std::vector<Column> half;
  for (int j = sides; j >= 1; --j) {
    const int cut = (j + step - 1) / step;
    half.push_back({cut, h - 1 - cut});
  }
  for (int i = 0; i < (plateau + 1) / 2; ++i) half.push_back({0, h - 1});
  return mirrored(half, 2 * sides + plateau);
}

// Bow-tie: full-height side blocks narrowing to a band through the centre.
Shape bowTie(LevelRng& rng) {
  const int h = rng.range(7, 10), block = rng.range(3, 6), flat = rng.range(1, block - 1);
  const int band = rng.range(3, h - 4), centre = rng.range(1, 5);
  const int cutMax = (h - band) / 2;
  std::vector<Column> half;
  for (int i = 0; i < block; ++i) {
    const int cut = std::min(cutMax, std::max(0, (i - flat + 2) / 2));  // steps two columns wide
    half.push_back({cut, h - 1 - cut});
  }
  for (int i = 0; i < (centre + 1) / 2; ++i) half.push_back({cutMax, h - 1 - cutMax});
  return mirrored(half, 2 * block + centre);
}

// Parallelogram (each group of `step` columns one row lower than the last) or chevron.
Shape slant(LevelRng& rng) {
  const int h = rng.range(3, 8), step = rng.range(1, 3), w = rng.range(5, 19);
  const int kind = rng.range(0, 2);  // 0 slope down, 1 V, 2 inverted V
  std::vector<Column> cols;
  const int peak = (w - 1) / 2 / step;
  for (int i = 0; i < w; ++i) {
    int shift = i / step;
    if (kind == 1) shift = edgeDistance(i, w) / step;
    if (kind == 2) shift = peak - edgeDistance(i, w) / step;
    cols.push_back({shift, shift + h - 1});
  }
  Shape s = fromColumns(cols);
  return s.height() <= 10 ? s : Shape{};
}

// Offsets of a profile that moves by at most `maxStep` rows per pair of columns.
std::vector<int> walk(LevelRng& rng, int pairs, int lo, int hi, int maxStep) {
  std::vector<int> v{rng.range(lo, hi)};
  while (static_cast<int>(v.size()) < pairs) v.push_back(std::clamp(v.back() + rng.range(-maxStep, maxStep), lo, hi));
  return v;
}

// A mirrored shape whose top and bottom profiles come from walks over pairs of columns, so every
// step of the outline is at least two columns wide.
Shape profiled(LevelRng& rng, int h, int w, int maxOffset, int maxStep, bool moveTop, bool moveBottom) {
  const int halfCols = (w + 1) / 2, pairs = (halfCols + 1) / 2;
  const std::vector<int> t = moveTop ? walk(rng, pairs, 0, maxOffset, maxStep) : std::vector<int>(pairs, 0);
  const std::vector<int> b = moveBottom ? walk(rng, pairs, 0, maxOffset, maxStep) : std::vector<int>(pairs, 0);
  std::vector<Column> half;
  for (int i = 0; i < halfCols; ++i) {
    // An odd centre column repeats its neighbour so the middle step is three wide, not one.
    int p = i / 2;
    if (w % 2 && i == halfCols - 1 && i % 2 == 0 && i > 0) p = (i - 1) / 2;
    half.push_back({t[p], h - 1 - b[p]});
    if (h - t[p] - b[p] < 3) return {};
  }
  for (std::size_t i = 1; i < half.size(); ++i)
    if (std::min(half[i].second, half[i - 1].second) - std::max(half[i].first, half[i - 1].first) + 1 < 2) return {};
  return mirrored(half, w);
}

Shape wave(LevelRng& rng) {
  const int mode = rng.range(0, 2);
  return profiled(rng, rng.range(7, 10), rng.range(8, 19), 3, 1, mode != 1, mode != 0);
}

Shape blob(LevelRng& rng) { return profiled(rng, rng.range(7, 10), rng.range(7, 19), 4, 2, true, true); }

// Comb: a base band with teeth of two or three columns, at least one column apart.
Shape comb(LevelRng& rng) {
  const int teeth = rng.range(3, 5), tooth = rng.range(2, 3), gap = rng.range(1, 2);
  const int h = rng.range(6, 10), base = rng.range(3, 4);
  const bool up = rng.coin();
  std::vector<Column> cols;
  for (int t = 0; t < teeth; ++t) {
    if (t) for (int g = 0; g < gap; ++g) cols.push_back(up ? Column{h - base, h - 1} : Column{0, base - 1});
    for (int i = 0; i < tooth; ++i) cols.push_back({0, h - 1});
  }
  return fromColumns(cols);
}

// Two or three boards side by side, one or two empty columns apart, each with a 3 x 3 core.
Shape islands(LevelRng& rng, int count) {
  const int gap = rng.range(1, 2);
  auto island = [&rng] {
    const int w = rng.range(4, 7), h = rng.range(4, 9), clip = rng.range(0, 1);
    return clipped(w, h, clip, clip > 0, clip > 0);
  };
  const Shape side = island();
  std::vector<Shape> parts{side};
  if (count == 3) parts.push_back(island());
  parts.push_back(side);
  int h = 0;
  for (const Shape& p : parts) h = std::max(h, p.height());
  std::vector<Column> cols;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k) for (int g = 0; g < gap; ++g) cols.push_back({1, 0});
    const int dy = (h - parts[k].height()) / 2;
    for (int i = 0; i < parts[k].width(); ++i) cols.push_back({parts[k].top[i] + dy, parts[k].bot[i] + dy});
  }
  for (const Shape& p : parts)
    if (p.cells() < 15) return {};
  return fromColumns(cols);
}

// The last level's showpiece: a heart, its lobes on top and its point at the bottom.
Shape heart(LevelRng&) {
  return mirrored({{3, 5}, {3, 5}, {1, 7}, {1, 7}, {0, 8}, {0, 8}, {0, 9}, {1, 9}, {1, 9}}, 17);
}

Shape build(ShapeFamily family, LevelRng& rng, int islandCount) {
  switch (family) {
    case ShapeFamily::Rect: return rect(rng);
    case ShapeFamily::ClippedRect: return clippedCorners(rng, 1, 2);
    case ShapeFamily::Octagon: return clippedCorners(rng, 2, 3);
    case ShapeFamily::Cross: return cross(rng);
    case ShapeFamily::Tee: return tee(rng);
    case ShapeFamily::Arch: return arch(rng);
    case ShapeFamily::Aitch: return aitch(rng);
    case ShapeFamily::Diamond: return diamond(rng);
    case ShapeFamily::BowTie: return bowTie(rng);
    case ShapeFamily::Slant: return slant(rng);
    case ShapeFamily::Wave: return wave(rng);
    case ShapeFamily::Comb: return comb(rng);
    case ShapeFamily::Islands: return islands(rng, islandCount);
    case ShapeFamily::Blob: return blob(rng);
    case ShapeFamily::Heart: return heart(rng);
  }
  return {};
}

}  // namespace

bool framed(const Shape& s) {
  // Any placement inside the grid will do: the border rules only see neighbours.
  return frameGaps([&s](int c, int r) {
           const int i = c - 2;
           return i >= 0 && i < s.width() && r - 3 >= s.top[i] && r - 3 <= s.bot[i];
         }).empty();
}

Shape clippedRect(int w, int h, int clip) { return clipped(w, h, clip, clip > 0, clip > 0); }

Shape fitShape(ShapeFamily family, int targetCells, int minWidth, int islands, LevelRng& rng) {
  Shape best;
  int bestDiff = 1 << 30;
  for (int tries = 0; tries < 4000; ++tries) {
    Shape s = build(family, rng, islands);
    const int w = s.width(), h = s.height();
    if (w == 0 || w > 19 || h > 10 || w < minWidth || w + 1 < h) continue;
    if (s.cells() + s.runs() > 149 || !framed(s)) continue;
    const int diff = std::abs(s.cells() - targetCells);
    if (diff < bestDiff) {
      best = s;
      bestDiff = diff;
    }
    if (20 * diff <= targetCells) break;  // within 5%: take it while it is still a random pick
  }
  return best;
}

}  // namespace kit
