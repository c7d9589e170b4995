// The board frame: the 24 border tiles and the 11 column tiles the game pastes into its frame
// picture. Each border tile shows the frame band around one cell for the neighbour pattern
// that selects it; the band is one picture-wide shape, so tiles of neighbouring cells agree.
#include <array>
#include <cmath>

#include "match3/border_shapes.h"
#include "tools/datakit/art.h"

namespace kit::art {
namespace {

constexpr int kCell = 48;
constexpr float kBand = 18;       // frame width outside a bare cell edge
constexpr float kCorner = 8;      // radius of the frame's convex outer corners

// Neighbour order N S W E NW NE SW SE, as the board's shape rules test them.
constexpr std::array<std::array<int, 2>, 8> kOffsets{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

// Tile boxes relative to the cell square's top-left corner.
struct TileBox {
  int dx, dy, w, h;
};
constexpr std::array<TileBox, 25> kBoxes{{{0, 0, 0, 0},
                                         {0, -18, 48, 18},   {0, 46, 48, 20},    {-18, 0, 18, 48},
                                         {46, 0, 20, 48},    {-18, -18, 66, 66}, {0, -18, 66, 66},
                                         {0, 0, 66, 66},     {-18, 0, 66, 66},   {46, 0, 20, 48},
                                         {-18, 0, 18, 48},   {-18, -18, 84, 84}, {-18, -18, 84, 84},
                                         {46, -1, 20, 49},   {-18, -1, 18, 49},  {-18, -18, 84, 84},
                                         {-18, -18, 84, 84}, {-18, -2, 66, 68},  {0, -2, 66, 68},
                                         {0, -18, 66, 66},   {-18, -18, 66, 66}, {-18, -18, 84, 84},
                                         {-18, -18, 84, 84}, {-18, -18, 84, 84}, {-18, -18, 84, 84}}};

// The game's own rules pick the tile of a neighbour pattern (bits in the order above).
int shapeOf(unsigned mask) { return borderShapeOf(neighbourFlagsOfBits(mask)); }

// How often each neighbour pattern occurs on boards made of overlapping blocks with a few holes;
// a tile serves many patterns, and where they disagree the common ones decide.
std::array<double, 256> patternWeights() {
  std::array<double, 256> w{};
  Rng rng(4242);
  for (int board = 0; board < 600; ++board) {
    bool cell[14][21] = {};
    const int blocks = rng.irange(1, 4);
    for (int b = 0; b < blocks; ++b) {
      const int bw = rng.irange(3, 10), bh = rng.irange(2, 7);
      const int x0 = rng.irange(2, 20 - bw), y0 = rng.irange(2, 13 - bh);
      for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) cell[y][x] = true;
    }
    const int holes = rng.irange(0, 4);
    for (int h = 0; h < holes; ++h) {
      const int x = rng.irange(3, 18), y = rng.irange(3, 11), sz = rng.irange(1, 2);
      for (int yy = y; yy < y + sz; ++yy)
        for (int xx = x; xx < x + sz; ++xx) cell[yy][xx] = false;
    }
    for (int y = 1; y <= 12; ++y)
      for (int x = 1; x <= 19; ++x) {
        if (!cell[y][x]) continue;
        unsigned m = 0;
        for (int k = 0; k < 8; ++k)
          if (cell[y + kOffsets[k][1]][x + kOffsets[k][0]]) m |= 1u << k;
        w[m] += 1;
      }
  }
  for (auto& v : w) v += 0.01;  // every pattern counts a little
  return w;
}

// The frame band around the cells of a neighbour pattern, at p relative to the centre cell's
// square. Premultiplied colour; transparent inside cells and outside the band.
struct Band {
  std::vector<V2> cells;  // top-left corners
  explicit Band(unsigned mask) {
    cells.push_back({0, 0});
    for (int k = 0; k < 8; ++k)
      if ((mask >> k) & 1) cells.push_back({float(kOffsets[k][0] * kCell), float(kOffsets[k][1] * kCell)});
  }
  bool inCell(V2 p) const {
    for (V2 c : cells)
      if (p.x >= c.x && p.x < c.x + kCell && p.y >= c.y && p.y < c.y + kCell) return true;
    return false;
  }
  float inner(V2 p) const {  // distance to the nearest cell
    float d = 1e9f;
    for (V2 c : cells) d = std::min(d, std::max(0.f, sdBox(p, c + V2{24, 24}, {24, 24})));
    return d;
  }
  float outer(V2 p) const {  // signed distance to the band's outer edge
    float d = 1e9f;
    for (V2 c : cells) d = std::min(d, sdBox(p, c + V2{24, 24}, {24 + kBand, 24 + kBand}, kCorner));
    return d;
  }
  float depth(V2 p) const {  // 0 at the cells, 1 at the outer edge
    const float u = inner(p), o = outer(p);
    return clamp01(u / std::max(1e-3f, u - std::min(o, -1e-3f)));
  }
  Col at(V2 p) const {
    if (inCell(p)) return {};
    const float o = outer(p);
    const float cov = cover(o);
    if (cov <= 0) return {};
    // A rounded moulding: height rises from the cell edge and falls to the outer rim.
    auto height = [](float tt) { return std::sin(kPi * std::pow(clamp01(tt), 0.8f)); };
    const float e = 0.75f;
    const float gx = (height(depth(p + V2{e, 0})) - height(depth(p - V2{e, 0}))) / (2 * e);
    const float gy = (height(depth(p + V2{0, e})) - height(depth(p - V2{0, e}))) / (2 * e);
    float nx = -gx * 9, ny = -gy * 9, nz = 1;
    const float nl = std::sqrt(nx * nx + ny * ny + 1);
    nx /= nl, ny /= nl, nz /= nl;
    const float diff = -0.45f * nx - 0.62f * ny + 0.64f * nz;
    const float grain = noise2p(p.x * 8 / kCell + 100, p.y * 8 / kCell + 100, 8, 91);
    Col c = scaleRgb(rgb(170, 130, 70), 0.55f + 0.75f * diff + 0.1f * (grain - 0.5f));
    const float hx = -0.45f, hy = -0.62f, hz = 1.64f, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const float spec = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl), 30.f) * 0.35f;
    c = {clamp01(c.r + spec), clamp01(c.g + spec * 0.9f), clamp01(c.b + spec * 0.6f), 1};
    const float u = inner(p);
    if (u < 1.0f) c = mix(c, rgb(240, 212, 150), 0.85f);               // light inner line
    c = mix(c, rgb(92, 62, 30), smooth(-2.6f, -1.6f, o));               // dark outer line
    return {c.r * cov, c.g * cov, c.b * cov, cov};
  }
};

Img drawBorderTile(int shape, const std::array<double, 256>& weights) {
  const TileBox b = kBoxes[shape];
  std::vector<std::pair<Band, double>> bands;
  for (unsigned m = 0; m < 256; ++m)
    if (shapeOf(m) == shape) bands.push_back({Band(m), weights[m]});
  std::stable_sort(bands.begin(), bands.end(), [](const auto& p, const auto& q) { return p.second > q.second; });
  Img img(b.w, b.h);
  std::vector<Col> values(bands.size());
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) {
      const V2 p{b.dx + x + 0.5f, b.dy + y + 0.5f};
      double total = 0, inBand = 0;
      for (std::size_t i = 0; i < bands.size(); ++i) {
        values[i] = bands[i].first.at(p);
        total += bands[i].second;
        if (values[i].a >= 0.5f) inBand += bands[i].second;
      }
      // Where the patterns disagree, the commonest one that shows band there decides; no
      // averaging, since a half transparent pixel would punch a hole into an earlier tile.
      if (inBand * 2 >= total) {
        for (std::size_t i = 0; i < bands.size(); ++i)
          if (values[i].a >= 0.5f) {
            img.at(x, y) = values[i];
            break;
          }
      } else if (inBand == 0) {
        img.at(x, y) = values[0];
      }
    }
  return img;
}

// Column tile: n stacked slate cell squares with a light bevel and a dark seam between them.
Img drawColumn(int n) {
  Img img(kCell, kCell * n);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int cy = y % kCell;
      const float shade = 1.06f - 0.12f * (x + cy) / 96.f + 0.04f * (noise2(x * 0.3f, y * 0.3f, 5) - 0.5f);
      Col c = scaleRgb(rgb(40, 48, 64), shade);
      if (cy == 0 || x == 0) c = rgb(66, 78, 100);                    // lit top and left edge
      if (cy == kCell - 1 || x == kCell - 1) c = rgb(27, 32, 44);     // seam towards the next cell
      // A faint inner well keeps the squares readable under the items.
      const float d = sdBox({x + 0.5f, cy + 0.5f}, {24, 24}, {19, 19}, 6);
      c = mix(c, rgb(34, 41, 56), 0.5f * smooth(1.5f, -1.5f, d) * (1 - smooth(-8, -2, d)) * 0.6f);
      img.at(x, y) = {c.r, c.g, c.b, 1};
    }
  return img;
}

}  // namespace

void addBoardArt(ArtList& list) {
  for (int n = 1; n <= 11; ++n) addPng(list, "match3/cellrow" + std::to_string(n) + ".png", [n] { return drawColumn(n); });
  for (int s = 1; s <= 24; ++s)
    addPng(list, "match3/border" + std::to_string(s) + ".png", [s] {
      static const auto weights = patternWeights();
      return drawBorderTile(s, weights);
    });
}

}  // namespace kit::art
