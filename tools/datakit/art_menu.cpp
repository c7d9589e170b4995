// Main-menu and roadmap pictures: the sign's chains, the champions table, the screen bands,
// the profile list pieces, the roadmap landscape and its waypoint markers.
#include <cmath>

#include "frontend/roadmap_waypoints.h"
#include "tools/datakit/art.h"

namespace kit::art {
namespace {

// Two vertical chains at x 20 and 160. For one k the thin link is drawn first and the ring over
// it, so rings cover the ends of the thin links on both sides.
Img drawChains() {
  Img img(180, 380);
  Material metal = gradientMaterial(rgb(205, 210, 220), rgb(110, 115, 128), 0, 0, 2.2f);
  // Replaces the gradient set just above. The sine repeats about every 24 px (2 pi / 0.26), close
  // to the 24 px link pitch, so the links are shaded nearly alike all the way down.
  metal.base = [](V2 p) { return mix(rgb(200, 205, 215), rgb(120, 125, 138), 0.5f + 0.5f * std::sin(p.y * 0.26f)); };
  metal.outline = rgb(45, 48, 58);
  metal.outlineWidth = 1;
  metal.gloss = 0.6f;
  for (float x : {20.f, 160.f}) {
    // Alternating links: an open ring facing us, then a thin link seen edge on.
    for (int k = -1; k < 17; ++k) {
      // y runs from -24 to 384 on a 380 px picture, so links are cut by the top and bottom edges
      // and the chain seems to run on past both.
      const float y = k * 24.f;
      fillBevel(img, whole(img), [x, y](V2 p) { return sdBox(p, {x, y + 12}, {2.2f, 14}, 2.2f); }, metal);
      fillBevel(img, whole(img), [x, y](V2 p) { return opRing(sdEllipse(p, {x, y}, {8, 13}), 2.4f); }, metal);
    }
  }
  return img;
}

Img drawScores() {
  Img img(440, 326);
  for (int r = 0; r < 7; ++r) {
    // Each row is a 44 px band on a 46 px pitch, leaving a 2 px gap. The seventh ends at 5 + 46 *
    // 6 + 44 = 325, just inside the 326 px height; a change of pitch or row count needs a new
    // height.
    const float y0 = 5.f + 46 * r;
    const Col band = r % 2 ? Col{0.02f, 0.03f, 0.08f, 0.32f} : Col{0.85f, 0.9f, 1.f, 0.14f};
    fillShape(img, whole(img), [y0](V2 p) { return sdBox(p, {220, y0 + 22}, {216, 22}, 10); }, band);
    // Dividers midway between the columns' widest texts, the "---" placeholders included: rank
    // (up to x 330) | names and "---" (from 358), seven-digit points and "---" (to 666) | level
    // (from 679). The picture's left edge lies at screen x 292.
    for (float x : {52.f, 380.f})
      fillShape(img, whole(img), [x, y0](V2 p) { return sdBox(p, {x, y0 + 22}, {0.6f, 16}); }, rgb(230, 200, 130, 0.45f));
  }
  return img;
}

// Pixel centres put edge at 0.5, 1.5, 2.5 and so on. That gives one dark line, three gold lines,
// another dark line, then the blue body, whose gradient spans the full height h.
Img drawBand(int h, bool goldBelow) {
  Img img(1024, h);
  forPixels(img, whole(img), [&](float, float y, Col& c) {
    const float edge = goldBelow ? h - y : y;  // distance from the gold edge
    Col col = mix(rgb(36, 42, 60), rgb(16, 19, 30), clamp01(edge / h));
    // Only the body lets the background through; the three edge cases raise this to 1.
    float a = 0.8f;
    if (edge < 1) col = rgb(110, 72, 26), a = 1;
    else if (edge < 4) col = mix(rgb(250, 215, 120), rgb(190, 140, 55), (edge - 1) / 3), a = 1;
    else if (edge < 5) col = rgb(90, 60, 22), a = 1;
    blend(c, col, a);
  });
  return img;
}

Img drawRowBar() {
  Img img(500, 28);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    // The second call passes its edges in descending order, which turns the ramp round: 1 up to x
    // 440, falling to 0 at x 500.
    const float ends = smooth(0, 60, x) * smooth(500, 440, x);
    // v is 1 on the middle line and 0 at the top and bottom. Opacity reaches its peak of 0.47 once
    // v passes 0.35, which is within about 9 px of the middle.
    const float v = 1 - std::fabs(y - 14) / 14;
    blend(c, mix(rgb(255, 215, 110), rgb(255, 245, 200), v * 0.5f), 0.47f * ends * smooth(0, 0.35f, v));
  });
  return img;
}

Img drawNameField() {
  Img img(320, 64);
  auto field = [](V2 p) { return sdBox(p, {160, 32}, {154, 26}, 12); };
  // Growing the field by 3 px makes the frame. It is filled solid, not as a ring, so the well has
  // to be drawn after it.
  fillShape(img, whole(img), [&](V2 p) { return field(p) - 3; }, rgb(220, 200, 150, 0.9f));
  drawWell(img, field, rgb(18, 22, 34));
  return img;
}

Img drawProfileList() {
  Img img(520, 280);
  auto inset = [](V2 p) { return sdBox(p, {260, 140}, {256, 136}, 16); };
  fillShape(img, whole(img), inset, Col{0.05f, 0.06f, 0.12f, 0.55f});
  // Shifting the distance by 1 before taking the ring keeps the 2 px border wholly inside the
  // panel's edge.
  fillShape(img, whole(img), [&](V2 p) { return opRing(inset(p) + 1, 1); }, rgb(200, 210, 235, 0.4f));
  return img;
}


// Levels count from 1 and the table holds x, y pairs: level 1 reads entries 0 and 1, level 100
// reads 198 and 199. Nothing is checked here, so callers must stay within 1..100.
V2 waypoint(int level) { return {float(kRoadmapWaypoints[2 * (level - 1)]), float(kRoadmapWaypoints[2 * level - 1])}; }

// Catmull-Rom spline: yields p1 at t = 0 and p2 at t = 1. p0 and p3 only steer the direction at
// the ends, so consecutive pieces join without a kink.
V2 catmull(V2 p0, V2 p1, V2 p2, V2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Paints in layers, each over the last: tinted ground, landmarks, path dots, level discs. Moving
// the landmarks later would let them cover the path.
Img drawRoadmap() {
  const int W = 1024, H = 768, G = 4;
  // Region tint on a coarse grid: each place takes the colours of the stages whose levels lie near.
  const int gw = W / G + 1, gh = H / G + 1;
  // One node more than there are cells each way (257 x 193), so the last cell also has a right and
  // a lower neighbour to blend with.
  std::vector<Col> grid(static_cast<std::size_t>(gw) * gh);
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx) {
      const V2 p{float(gx * G), float(gy * G)};
      float wsum = 0;
      Col acc{};
      for (int l = 1; l <= 100; ++l) {
        const V2 d = p - waypoint(l);
        // Gaussian weight with a 70 px spread. The small constant keeps wsum above zero far from
        // every waypoint, where the exponential can vanish and the division below would fail.
        const float w = std::exp(-dot(d, d) / (2 * 70.f * 70.f)) + 1e-7f;
        // Ten levels to a stage: level 10 gives stage 1, level 11 gives stage 2, level 100 gives
        // stage 10.
        const Col t = stageTint((l - 1) / 10 + 1);
        acc = {acc.r + t.r * w, acc.g + t.g * w, acc.b + t.b * w, 1};
        wsum += w;
      }
      grid[static_cast<std::size_t>(gy) * gw + gx] = {acc.r / wsum, acc.g / wsum, acc.b / wsum, 1};
    }
  Img img(W, H);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float fx = x / G, fy = y / G;
    // The cap keeps ix + 1 and iy + 1 on the grid. The last pixel centre, x 1023.5, gives fx
    // 255.875, so ix is 255 and tx 0.875.
    const int ix = std::min(gw - 2, int(fx)), iy = std::min(gh - 2, int(fy));
    const float tx = fx - ix, ty = fy - iy;
    auto g = [&](int a, int b) { return grid[static_cast<std::size_t>(b) * gw + a]; };
    Col col = mix(mix(g(ix, iy), g(ix + 1, iy), tx), mix(g(ix, iy + 1), g(ix + 1, iy + 1), tx), ty);
    col = mix(rgb(228, 214, 178), col, 0.62f);  // tinted parchment
    // Relief shading from a height field, lit from the top left.
    auto height = [](float a, float b) { return fbm(a * 0.005f, b * 0.005f, 303, 3); };
    const float relief = (height(x - 3, y - 3) - height(x + 3, y + 3)) * 6;
    const float fine = noise2(x * 0.2f, y * 0.2f, 304);
    col = scaleRgb(col, 0.95f + relief + 0.04f * fine);
    // Paper vignette towards the edges.
    const float vx = (x - 512) / 512, vy = (y - 384) / 384;
    // Works on the squared distance, scaled to the half sizes: the middle of an edge (1) darkens
    // by about 16 %, a corner (2) by the full 28 %.
    col = scaleRgb(col, 1 - 0.28f * smooth(0.5f, 1.4f, vx * vx + vy * vy));
    // Written directly, not blended, so the ground is opaque; relief and noise can push channels
    // out of range, hence the clamps.
    c = {clamp01(col.r), clamp01(col.g), clamp01(col.b), 1};
  });
  // Landmarks scattered in each region: small trees, rocks, ripples and stars by stage.
  Rng rng(77);
  for (int k = 0; k < 520; ++k) {
    // Both numbers are drawn before any skip, so changing the filters below doesn't move the
    // landmarks that remain.
    const V2 p{rng.range(0, W), rng.range(0, H)};
    if (p.x < 200 && p.y > 565) continue;  // keep the buttons' corner calm
    int best = 1;
    float bd = 1e9f, second = 1e9f;
    for (int l = 1; l <= 100; ++l) {
      const float d = len(p - waypoint(l));
      if (d < bd) second = bd, bd = d, best = l;
      else if (d < second) second = d;
    }
    if (bd < 22 || bd > 120) continue;  // off the path, not too far out
    const int stage = (best - 1) / 10 + 1;
    const Col t = stageTint(stage);
    // Bounds the pixels visited for each landmark. The pieces must fit within 12 px of p; the
    // tree's shadow, the widest, reaches 11 px down.
    const Box b = around(p, 12, 12);
    switch (stage) {
      case 1: case 2: case 4: case 7: {
        const Col leaf = stage == 7 ? rgb(200, 90, 40) : scaleRgb(t, 0.7f);
        softShadow(img, b, [p](V2 q) { return sdCircle(q, p + V2{0, 1}, 6); }, V2{2, 2}, 2, Col{0, 0, 0, 0.35f});
        fillShape(img, b, [p](V2 q) { return sdSegment(q, p + V2{0, 3}, p + V2{0, 9}, 1.3f); }, rgb(90, 60, 35));
        fillBevel(img, b, [p](V2 q) { return sdCircle(q, p, 6); }, plainMaterial(leaf, 3.5f));
        break;
      }
      case 3: case 5:
        fillShape(img, b, [p](V2 q) { return sdArc(q, p, 5, 200, 340, 0.8f); }, rgb(220, 240, 255, 0.6f));
        break;
      case 6: case 8:
        fillBevel(img, b, [p](V2 q) { return sdPolygon(q, {p + V2{-6, 4}, p + V2{0, -6}, p + V2{6, 4}}); },
                  plainMaterial(stage == 8 ? rgb(235, 240, 250) : rgb(160, 95, 60), 2.5f));
        break;
      // Stages 9 and 10.
      default:
        fillShape(img, b, [p](V2 q) { return sdPolygon(q, starPoints(p, 3.5f, 1.2f, 4, 0)); }, rgb(255, 250, 220, 0.8f));
        break;
    }
  }
  // The path: a smooth curve through the waypoints, drawn as light dots over a dark edge.
  std::vector<V2> path;
  for (int l = 1; l < 100; ++l) {
    // Clamping repeats the first and last waypoints, giving the end pieces the outer neighbours
    // they lack.
    const V2 p0 = waypoint(std::max(1, l - 1)), p1 = waypoint(l), p2 = waypoint(l + 1), p3 = waypoint(std::min(100, l + 2));
    for (int s = 0; s < 24; ++s) path.push_back(catmull(p0, p1, p2, p3, s / 24.f));
  }
  // Each piece stops at t = 23/24 because the next one starts on its end point; the last piece has
  // no successor, so its end is added here.
  path.push_back(waypoint(100));
  float run = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    // A dot goes on the first sample at least 9 px along from the previous dot. With 2 px steps
    // that means every 10 px, as the surplus is dropped.
    run += len(path[i] - path[i - 1]);
    if (run < 9) continue;
    run = 0;
    const V2 p = path[i];
    fillShape(img, around(p, 5, 5), [p](V2 q) { return sdCircle(q, p, 3.2f); }, rgb(60, 40, 25, 0.7f));
    fillShape(img, around(p, 5, 5), [p](V2 q) { return sdCircle(q, p, 2.1f); }, rgb(250, 235, 195));
  }
  for (int l = 1; l <= 100; ++l) {
    const V2 p = waypoint(l);
    fillShape(img, around(p, 9, 9), [p](V2 q) { return sdCircle(q, p, 7.5f); }, rgb(60, 40, 25, 0.55f));
    fillShape(img, around(p, 9, 9), [p](V2 q) { return sdCircle(q, p, 6); }, rgb(235, 225, 200, 0.75f));
  }
  return img;
}

Img drawWaypoint(bool current) {
  Img img(28, 28);
  auto disc = [](V2 p) { return sdCircle(p, {14, 14}, 12.5f); };
  Material m = current ? goldMaterial(5) : plainMaterial(rgb(150, 100, 55), 5);
  // Swaps only the body colour for a flat yellow; the other gold settings stay, apart from the
  // outline and gloss set next.
  if (current) m.base = [](V2) { return rgb(255, 205, 60); };
  m.outline = current ? rgb(110, 70, 15) : rgb(70, 45, 22);
  m.gloss = current ? 0.9f : 0.4f;
  fillBevel(img, whole(img), disc, m);
  // The highlight is full within 2 px of its centre and fades out at 6 px.
  glowShape(img, whole(img), [](V2 p) { return sdCircle(p, {10, 9}, 2); }, 0, 4, rgb(255, 255, 255, current ? 0.9f : 0.5f));
  return img;
}

Img drawStageWaypoint(bool current) {
  Img img(40, 40);
  // A shield on a short pole with a pennant.
  const std::vector<V2> shield{{8, 8}, {32, 8}, {32, 20}, {20, 36}, {8, 20}};
  // Taking 2.5 off the distance grows the shield by that much and rounds its corners; the tip then
  // reaches y 38.5 of 40.
  auto shape = [&](V2 p) { return sdPolygon(p, shield) - 2.5f; };
  softShadow(img, whole(img), shape, V2{1, 2}, 2, Col{0, 0, 0.05f, 0.45f});
  Material m = current ? goldMaterial(5) : plainMaterial(rgb(150, 100, 55), 5);
  if (current) m.base = [](V2) { return rgb(255, 205, 60); };
  m.outline = current ? rgb(110, 70, 15) : rgb(70, 45, 22);
  fillBevel(img, whole(img), shape, m);
  // Built once, outside the fill, because the shape function runs for every pixel. Starting at -90
  // degrees points the star upwards.
  const auto star = starPoints({20, 18}, 7, 3, 5, -90);
  fillShape(img, whole(img), [&](V2 p) { return sdPolygon(p, star); }, current ? rgb(255, 255, 245) : rgb(215, 180, 130));
  return img;
}

}  // namespace

// Pairs each picture's path with a function that takes no arguments, so variants are wrapped in
// lambdas. The two bands have their gold on opposite sides: the 56 px one at the bottom, the 64 px
// one at the top.
void addMenuArt(ArtList& list) {
  addPng(list, "UI/kette.png", drawChains);
  addPng(list, "UI/scores.png", drawScores);
  addPng(list, "UI/menuborderup.png", [] { return drawBand(56, true); });
  addPng(list, "UI/menuborderdown.png", [] { return drawBand(64, false); });
  addPng(list, "UI/bar.png", drawRowBar);
  addPng(list, "UI/createplayer.png", drawNameField);
  addPng(list, "UI/playermenu.png", drawProfileList);
  addPng(list, "roadmap/roadmap.png", drawRoadmap);
  addPng(list, "roadmap/waypoint-aktiv.png", [] { return drawWaypoint(true); });
  addPng(list, "roadmap/waypoint-inaktiv.png", [] { return drawWaypoint(false); });
  addPng(list, "roadmap/stage-waypoint-aktiv.png", [] { return drawStageWaypoint(true); });
  addPng(list, "roadmap/stage-waypoint-inaktiv.png", [] { return drawStageWaypoint(false); });
}

}  // namespace kit::art
