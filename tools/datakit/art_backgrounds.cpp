// Landscapes: one theme per stage (sky, far and near hills, trees and landmarks), used by the
// stage backgrounds, the loading and no-profile backgrounds, the story pages and the title card.
#include <cmath>

#include "tools/datakit/art.h"

namespace kit::art {
namespace {

// Paints a themed landscape for each stage and the background pictures built on it. theme supplies
// the colours, sun, clouds and plant kind, and drawLandscape paints with them from back to front,
// so the order of its steps is what creates depth. Random placement draws from one Rng started
// from the caller's seed, while the noise layers use fixed offsets from that seed. The picture
// functions add a medallion or a colour wash on top, and addBackgroundArt registers them as
// drawing jobs.
enum class Flora { Round, Pine, Reeds, Grass, Mesa, Autumn, SnowPine, Castle, Night, Sunset };

struct Theme {
  Col skyTop, skyMid, skyLow;
  Col sun;
  V2 sunPos;      // fraction of the picture
  float sunSize;  // px
  Col far, mid, near;
  Flora flora;
  bool stars;
  float cloud;    // cloud cover 0..1
};

// The rows are positional and follow the field order of Theme, so reordering the fields means
// reordering each row.
Theme theme(int stage) {
  switch (stage) {
    case 1: return {rgb(70, 140, 225), rgb(140, 195, 240), rgb(215, 235, 240), rgb(255, 245, 200), {0.8f, 0.18f}, 48,
                    rgb(135, 175, 190), rgb(100, 170, 80), rgb(80, 150, 60), Flora::Round, false, 0.5f};
    case 2: return {rgb(60, 120, 150), rgb(120, 180, 175), rgb(200, 225, 200), rgb(255, 240, 190), {0.25f, 0.2f}, 40,
                    rgb(80, 125, 120), rgb(45, 100, 65), rgb(35, 80, 50), Flora::Pine, false, 0.35f};
    case 3: return {rgb(95, 115, 120), rgb(150, 170, 160), rgb(200, 210, 190), rgb(240, 240, 215), {0.65f, 0.25f}, 44,
                    rgb(130, 150, 140), rgb(90, 125, 95), rgb(70, 105, 85), Flora::Reeds, false, 0.7f};
    case 4: return {rgb(120, 150, 210), rgb(235, 205, 150), rgb(250, 225, 160), rgb(255, 230, 150), {0.3f, 0.3f}, 56,
                    rgb(200, 160, 120), rgb(200, 165, 80), rgb(170, 135, 60), Flora::Grass, false, 0.3f};
    case 5: return {rgb(40, 100, 190), rgb(110, 170, 230), rgb(190, 225, 245), rgb(255, 250, 230), {0.7f, 0.15f}, 40,
                    rgb(110, 140, 185), rgb(70, 130, 150), rgb(60, 120, 90), Flora::Pine, false, 0.4f};
    case 6: return {rgb(60, 120, 200), rgb(230, 170, 110), rgb(250, 210, 150), rgb(255, 235, 180), {0.75f, 0.22f}, 60,
                    rgb(205, 140, 110), rgb(200, 115, 60), rgb(170, 95, 50), Flora::Mesa, false, 0.15f};
    case 7: return {rgb(110, 120, 170), rgb(220, 160, 130), rgb(245, 205, 160), rgb(255, 220, 160), {0.2f, 0.32f}, 52,
                    rgb(160, 120, 125), rgb(150, 80, 45), rgb(115, 65, 40), Flora::Autumn, false, 0.45f};
    case 8: return {rgb(90, 140, 200), rgb(175, 205, 235), rgb(235, 240, 250), rgb(255, 255, 245), {0.62f, 0.16f}, 36,
                    rgb(185, 205, 230), rgb(215, 228, 245), rgb(235, 242, 252), Flora::SnowPine, false, 0.35f};
    case 9: return {rgb(14, 16, 50), rgb(40, 40, 100), rgb(85, 70, 140), rgb(245, 245, 220), {0.78f, 0.17f}, 34,
                    rgb(55, 55, 105), rgb(35, 45, 85), rgb(25, 35, 65), Flora::Night, true, 0.2f};
    // Stage 10 lands here, and so does any number outside 1 to 9, so a theme always comes back.
    default: return {rgb(80, 40, 110), rgb(205, 90, 130), rgb(255, 185, 110), rgb(255, 220, 140), {0.5f, 0.42f}, 70,
                     rgb(150, 80, 130), rgb(110, 55, 100), rgb(75, 40, 75), Flora::Castle, false, 0.35f};
  }
}

void put(Col& px, Col c, float cov) { blend(px, c, cov); }

// base is the foot of the tree and s its scale; y grows downwards, so parts above the foot have
// negative offsets. The crown tops out at 1.97 s, about 39 px for s = 20, and the trunk reaches
// 0.05 s below base to root it in the ground.
void drawRoundTree(Img& img, V2 base, float s, Col leaf) {
  const Box b = around(base + V2{0, -s * 1.2f}, s * 1.4f, s * 1.6f);
  fillShape(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.45f}, {s * 0.13f, s * 0.5f}, s * 0.05f); }, rgb(95, 65, 40));
  Material m = plainMaterial(leaf, s * 0.6f);
  m.outlineWidth = 0;
  m.light = 0.4f;
  m.gloss = 0.05f;
  fillBevel(img, b, [&](V2 p) {
    // The minimum of the three circle distances is their union, so the crown is bevelled as one
    // blob instead of three overlapping discs.
    return std::min({sdCircle(p, base + V2{0, -s * 1.35f}, s * 0.62f), sdCircle(p, base + V2{-s * 0.42f, -s * 1.0f}, s * 0.48f),
                     sdCircle(p, base + V2{s * 0.45f, -s * 1.05f}, s * 0.5f)});
  }, m);
}

void drawPine(Img& img, V2 base, float s, Col leaf, bool snow) {
  const Box b = around(base + V2{0, -s * 1.2f}, s * 0.9f, s * 1.6f);
  fillShape(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.2f}, {s * 0.1f, s * 0.25f}); }, rgb(80, 55, 35));
  for (int k = 0; k < 3; ++k) {
    // Tiers start 0.35, 0.95 and 1.55 s above the foot and are 0.95 s tall, so each overlaps the
    // one below by 0.35 s. Painting from the bottom up lets the upper tiers lie in front.
    const float y = base.y - s * (0.35f + 0.6f * k), w = s * (0.75f - 0.18f * k);
    const std::vector<V2> tri{{base.x - w, y}, {base.x, y - s * 0.95f}, {base.x + w, y}};
    Material m = plainMaterial(leaf, s * 0.2f);
    m.outlineWidth = 0;
    fillBevel(img, b, [&](V2 p) { return sdPolygon(p, tri); }, m);
    if (snow) {
      // The cap shares the tier's tip. At its lower edge the tier is about 0.47 w wide on either
      // side, so a cap of 0.45 w stays just inside the slopes.
      const std::vector<V2> cap{{base.x - w * 0.45f, y - s * 0.5f}, {base.x, y - s * 0.95f}, {base.x + w * 0.45f, y - s * 0.5f}};
      fillShape(img, b, [&](V2 p) { return sdPolygon(p, cap); }, rgb(245, 250, 255));
    }
  }
}

void drawReeds(Img& img, V2 base, float s, Col c) {
  for (int k = -2; k <= 2; ++k) {
    // The middle stalk is the tallest at 1.2 s and the outer ones reach 0.96 s. The k * k term
    // pushes tips to the right on both sides, so the clump isn't a mirror image: for s = 50 the
    // outer tips lean by -12.6 and 17.4 px.
    const V2 top = base + V2{k * s * 0.15f + k * k * 0.6f, -s * (1.2f - 0.12f * std::abs(k))};
    fillShape(img, around(base, s, s * 1.4f), [&](V2 p) { return sdSegment(p, base + V2{k * 2.f, 0}, top, 1.1f); }, c);
    if (k % 2 == 0)
      fillShape(img, around(top, 6, 12), [&](V2 p) { return sdEllipse(p, top + V2{0, s * 0.12f}, {2.4f, s * 0.14f}); },
                rgb(110, 75, 45));
  }
}

void drawCastle(Img& img, V2 base, float s, Col c) {
  const Box b = around(base + V2{0, -s}, s * 2.2f, s * 1.6f);
  auto castle = [&](V2 p) {
    float d = sdBox(p, base + V2{0, -s * 0.45f}, {s * 1.2f, s * 0.45f});
    for (float x : {-1.2f, -0.4f, 0.4f, 1.2f}) {
      // Exact float comparison works because x comes from the same literals. The two inner towers
      // are taller, 1.5 s against 1.1 s.
      const float h = (x == -0.4f || x == 0.4f) ? 1.5f : 1.1f;
      d = std::min(d, sdBox(p, base + V2{x * s, -s * h * 0.5f}, {s * 0.22f, s * h * 0.5f}));
      const std::vector<V2> roof{base + V2{x * s - s * 0.3f, -s * h}, base + V2{x * s, -s * (h + 0.45f)},
                                 base + V2{x * s + s * 0.3f, -s * h}};
      d = std::min(d, sdPolygon(p, roof));
    }
    return d;
  };
  // Hall, towers and roofs are one merged distance, so the silhouette is filled in a single pass.
  // The lit windows follow, centred 1.1 s up, which puts them on the inner towers just above the
  // 0.9 s hall.
  fillShape(img, b, castle, c);
  for (float x : {-0.4f, 0.4f})
    fillShape(img, b, [&](V2 p) { return sdBox(p, base + V2{x * s, -s * 1.1f}, {s * 0.05f, s * 0.1f}); }, rgb(255, 220, 130));
}

// Ridge line of a hill layer, one height per column.
std::vector<float> ridge(int w, float base, float amp, float freq, std::uint32_t seed, bool sharp) {
  std::vector<float> y(w);
  for (int x = 0; x < w; ++x) {
    float n = fbm(x * freq, 0.5f, seed, 5);
    // Folds the noise around its middle value: 0.5 becomes 1, while 0 and 1 become 0. The kink at
    // the fold turns rounded hills into pointed crests.
    if (sharp) n = 1 - std::fabs(2 * n - 1);
    y[x] = base - amp * n;
  }
  return y;
}

void fillBelow(Img& img, const std::vector<float>& top, Col c, Col rim, float shade, std::uint32_t seed) {
  for (int x = 0; x < img.w; ++x)
    for (int y = std::max(0, int(top[x]) - 1); y < img.h; ++y) {
      // Softens the ridge edge: for a top of 100.3, row 99 gets nothing, row 100 gets 0.2 and row
      // 101 is full.
      const float cov = clamp01(y + 0.5f - top[x]);
      // The darkening reaches its full strength 160 px below the ridge, so a shade of 0.35 leaves
      // 65 percent of the colour there, before the noise texture.
      const float depth = (y - top[x]) / 160;
      const float tex = fbm(x * 0.02f, y * 0.04f, seed, 4);
      Col col = scaleRgb(c, (1 - shade * clamp01(depth)) * (0.9f + 0.2f * tex));
      // The rim is mixed in after the shading, so the lit edge keeps its own brightness and fades
      // into the body over 4 px.
      col = mix(rim, col, smooth(0, 4, y - top[x]));
      put(img.at(x, y), col, cov);
    }
}

}  // namespace

// Uses the middle hills' colour, so whatever is tinted with it follows changes to the theme table.
Col stageTint(int stage) { return theme(stage).mid; }

void drawLandscape(Img& img, int stage, std::uint32_t seed, float horizon) {
  const Theme t = theme(stage);
  const int W = img.w, H = img.h;
  const float hy = H * horizon;
  // Sky.
  for (int y = 0; y < H; ++y) {
    const float v = y / hy;
    const Col c = v < 0.6f ? mix(t.skyTop, t.skyMid, smooth(0, 0.6f, v)) : mix(t.skyMid, t.skyLow, smooth(0.6f, 1.0f, v));
    for (int x = 0; x < W; ++x) img.at(x, y) = {c.r, c.g, c.b, 1};
  }
  Rng rng(seed);
  if (t.stars)
    for (int k = 0; k < 260; ++k) {
      const V2 p{rng.range(0, W), rng.range(0, hy * 0.9f)};
      const float r = rng.range(0.5f, 1.6f);
      glowShape(img, around(p, 5, 5), [&](V2 q) { return sdCircle(q, p, r * 0.5f); }, 0, r * 2.5f, rgb(255, 250, 230, 0.9f));
    }
  // Sun or moon with a wide soft halo. The night's crescent is one shape (the disc less an
  // offset disc), so its halo and edge follow the crescent wherever the cut reaches.
  const V2 sun{t.sunPos.x * W, t.sunPos.y * H};
  const float r = t.sunSize;
  auto body = [&](V2 q) {
    const float disc = sdCircle(q, sun, r);
    if (t.flora != Flora::Night) return disc;
    return opSub(disc, sdCircle(q, sun + V2{r * 0.45f, -r * 0.2f}, r * 0.85f));
  };
  glowShape(img, whole(img), body, 0, r * 5, withAlpha(t.sun, 0.45f));
  if (t.flora == Flora::Night) {
    Material m = plainMaterial(t.sun, r * 0.3f);
    m.outlineWidth = 0;
    m.light = 0.35f;
    m.gloss = 0.1f;
    fillBevel(img, around(sun, r + 2, r + 2), body, m);
  } else {
    fillShape(img, around(sun, r + 2, r + 2), body, t.sun);
  }
  // Clouds: soft noise banks above the hills.
  if (t.cloud > 0)
    forPixels(img, {0, 0, W, int(hy)}, [&](float x, float y, Col& c) {
      const float band = smooth(0, hy * 0.25f, y) * (1 - smooth(hy * 0.55f, hy * 0.95f, y));
      const float n = fbm(x * 0.004f, y * 0.012f, seed + 5, 5);
      const float a = smooth(0.62f - 0.22f * t.cloud, 0.8f, n) * band;
      if (a <= 0) return;
      const Col white = t.stars ? rgb(90, 90, 140) : mix(rgb(255, 255, 255), t.skyLow, 0.2f);
      blend(c, mix(white, t.skyMid, 0.3f * (1 - n)), a * 0.85f);
    });
  // Hill layers from far to near.
  const bool sharp = stage == 5 || stage == 8 || stage == 6;
  fillBelow(img, ridge(W, hy, H * 0.2f, 0.0035f, seed + 11, sharp), mix(t.far, t.skyLow, 0.25f), mix(t.far, rgb(255, 255, 255), 0.3f), 0.15f, seed + 12);
  const auto midTop = ridge(W, hy + H * 0.1f, H * 0.09f, 0.005f, seed + 21, false);
  fillBelow(img, midTop, t.mid, mix(t.mid, rgb(255, 255, 230), 0.35f), 0.35f, seed + 22);
  if (t.flora == Flora::Mesa)
    for (int k = 0; k < 3; ++k) {
      const float x = rng.range(0.1f, 0.9f) * W, w = rng.range(60, 140), h = rng.range(50, 110);
      const float y = midTop[std::clamp(int(x), 0, W - 1)] + 6;
      const std::vector<V2> mesa{{x - w, y}, {x - w * 0.7f, y - h}, {x + w * 0.7f, y - h}, {x + w, y}};
      Material m = plainMaterial(scaleRgb(t.mid, 1.1f), 10);
      m.outlineWidth = 0;
      fillBevel(img, around({x, y - h / 2}, w + 2, h / 2 + 2), [&](V2 p) { return sdPolygon(p, mesa); }, m);
    }
  if (t.flora == Flora::Reeds || stage == 5) {
    // Water between the middle and near hills.
    const float wy = hy + H * 0.17f;
    forPixels(img, {0, int(wy), W, int(wy + H * 0.1f)}, [&](float x, float y, Col& c) {
      const float ripple = 0.5f + 0.5f * std::sin(x * 0.05f + fbm(x * 0.01f, y * 0.2f, seed + 31, 3) * 9);
      blend(c, mix(scaleRgb(t.skyMid, 0.85f), t.skyLow, ripple * 0.5f), 0.9f);
    });
  }
  const auto nearTop = ridge(W, H * 0.86f, H * 0.1f, 0.004f, seed + 41, false);
  // Middle-distance flora along the mid ridge, then the near hill and big plants at the edges.
  auto plant = [&](V2 base, float s, bool nearLayer) {
    const Col leaf = nearLayer ? scaleRgb(t.near, 0.85f) : scaleRgb(t.mid, 0.8f);
    switch (t.flora) {
      case Flora::Round: case Flora::Grass: drawRoundTree(img, base, s, mix(leaf, rgb(120, 190, 70), 0.4f)); break;
      case Flora::Pine: drawPine(img, base, s, scaleRgb(leaf, 0.8f), false); break;
      case Flora::SnowPine: drawPine(img, base, s, rgb(50, 95, 80), true); break;
      case Flora::Reeds: drawReeds(img, base, s, scaleRgb(leaf, 0.75f)); break;
      case Flora::Autumn: drawRoundTree(img, base, s, rng.uni() < 0.5f ? rgb(215, 110, 40) : rgb(190, 60, 40)); break;
      case Flora::Mesa: fillShape(img, around(base, s, s), [&](V2 p) { return sdEllipse(p, base, {s * 0.5f, s * 0.3f}); }, scaleRgb(t.mid, 0.7f)); break;
      case Flora::Night: drawPine(img, base, s, rgb(20, 30, 50), false); break;
      case Flora::Castle: case Flora::Sunset: drawPine(img, base, s, scaleRgb(t.near, 0.7f), false); break;
    }
  };
  for (int k = 0; k < 26; ++k) {
    const float x = rng.range(0, W);
    plant({x, midTop[std::clamp(int(x), 0, W - 1)] + rng.range(6, 30)}, rng.range(14, 24), false);
  }
  if (t.flora == Flora::Castle) drawCastle(img, {W * 0.78f, midTop[int(W * 0.78f)] + 10}, 46, rgb(60, 30, 60));
  fillBelow(img, nearTop, t.near, mix(t.near, rgb(255, 255, 220), 0.3f), 0.35f, seed + 42);
  for (int k = 0; k < 8; ++k) {
    const bool left = k % 2 == 0;
    const float x = left ? rng.range(-10, 90) : rng.range(W - 90.f, W + 10.f);
    plant({x, nearTop[std::clamp(int(x), 0, W - 1)] + rng.range(20, 60)}, rng.range(40, 62), true);
  }
  // Flowers or pebbles scattered on the near ground.
  for (int k = 0; k < 120; ++k) {
    const float x = rng.range(0, W);
    const float y = nearTop[std::clamp(int(x), 0, W - 1)] + rng.range(8, H * 0.14f);
    const Col c = stage == 9 ? rgb(150, 160, 220) : stage == 8 ? rgb(255, 255, 255)
                                                               : hsv(rng.range(0, 360), 0.5f, 1.f);
    fillShape(img, around({x, y}, 3, 3), [&](V2 p) { return sdCircle(p, {x, y}, rng.range(1.2f, 2.2f)); }, withAlpha(c, 0.8f));
  }
}

namespace {

Img stageBackground(int n) {
  Img img(1024, 768);
  // No numeral: boards reach every part of the screen between the bars.
  drawLandscape(img, n, 1000 + n * 17, 0.5f);
  return img;
}

Img loadingBackground() {
  Img img(1024, 768);
  // Shares stage 1's theme, but another seed and a lower horizon give it a different layout.
  drawLandscape(img, 1, 2024, 0.55f);
  // A calm dark strip at the bottom where the bar and its label sit.
  forPixels(img, {0, 640, 1024, 768}, [](float, float y, Col& c) { blend(c, rgb(18, 22, 34), smooth(640, 705, y) * 0.92f); });
  return img;
}

Img noProfileBackground() {
  Img img(1024, 768);
  drawLandscape(img, 9, 3033, 0.58f);
  // A flat dusk wash over the night scene gives this screen its own base hue.
  forPixels(img, whole(img), [](float, float, Col& c) { blend(c, rgb(70, 60, 120), 0.35f); });
  return img;
}

}  // namespace

// The stage jobs capture n by value, so a job stays valid when it runs after the loop has ended.
void addBackgroundArt(ArtList& list) {
  for (int n = 1; n <= 10; ++n) addJpeg(list, "bg/bg" + std::to_string(n) + ".jpg", [n] { return stageBackground(n); });
  addJpeg(list, "bg/loadbg1.jpg", loadingBackground);
  addJpeg(list, "bg/menubgalt.jpg", noProfileBackground);
}

}  // namespace kit::art
