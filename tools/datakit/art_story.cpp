// Story pages (wordless scenes of the beetles' journey through the stages) and the splash
// pages: the maker's wordmark and the title card.
#include <cmath>

#include "tools/datakit/art.h"
#include "tools/datakit/art_text.h"

namespace kit::art {
namespace {

// Darkens the picture toward its corners. Offsets from the centre are scaled by each half size, so
// their squared sum is 0 in the middle, 1 at the midpoint of an edge and 2 at a corner, whatever
// the aspect ratio. Darkening starts at 0.6, which on the middle row of a 1024-wide page is about
// 397 px from the centre, and reaches strength at the corners.
void vignette(Img& img, float strength) {
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float vx = (x - img.w / 2.f) / (img.w / 2.f), vy = (y - img.h / 2.f) / (img.h / 2.f);
    blend(c, rgb(12, 10, 24), strength * smooth(0.6f, 2.0f, vx * vx + vy * vy));
  });
}

}  // namespace

// Stacks three layers, each covering the middle of the last: a gold disc of radius 46, a cream
// disc of radius 38 that leaves an 8 px gold rim, and the number. The boxes reach 52 from c,
// leaving 6 px around the gold disc for its edge. The function stands between two unnamed
// namespaces because it needs external linkage, unlike the helpers around it.
void drawStageMedallion(Img& img, int n, V2 c) {
  fillBevel(img, around(c, 52, 52), [&](V2 p) { return sdCircle(p, c, 46); }, goldMaterial(6));
  Material in = plainMaterial(rgb(245, 235, 205), 6);
  // Without this the cream disc would get its own outline against the gold rim.
  in.outlineWidth = 0;
  fillBevel(img, around(c, 52, 52), [&](V2 p) { return sdCircle(p, c, 38); }, in);
  // Two digits are set at 38 px instead of 48 so that a number such as 10 still fits the cream
  // disc.
  const Mask m = textMask(dejavu("DejaVuSerif-Bold.ttf"), std::to_string(n), n >= 10 ? 38 : 48, 4);
  WordmarkStyle st;
  st.face = [](float, float v) { return mix(rgb(120, 70, 30), rgb(80, 40, 20), v); };
  st.outline = rgb(255, 250, 235);
  st.outlineWidth = 1.5f;
  st.shadow = Col{0, 0, 0, 0.25f};
  st.shadowOffset = {1, 2};
  st.shadowSoft = 2;
  drawWordmark(img, m, c, st);
}

namespace {

// A matte surface with grain: plaster, wood, cloth, snow. Light comes from the bevel only.
Material matte(Col base, float bevel, float grain, std::uint32_t seed, float scale = 0.08f) {
  Material m = plainMaterial(base, bevel);
  // The lambda captures by value because the material is returned and outlives these parameters. A
  // noise value of 0.5 leaves the base colour as it is; with grain 0.2, a value of 0.75 gives a
  // factor of 1 + 0.2 * 0.5 = 1.1.
  m.base = [=](V2 p) {
    const float n = fbm(p.x * scale, p.y * scale, seed, 4);
    return scaleRgb(base, 1 + grain * (2 * n - 1));
  };
  m.outline = scaleRgb(base, 0.3f);
  // Sets the alpha explicitly, so a translucent base still gets an opaque outline.
  m.outline.a = 1;
  m.outlineWidth = 1.2f;
  m.light = 0.45f;
  m.gloss = 0.06f;
  return m;
}

// The soft dark patch where something stands on the ground.
void contactShadow(Img& img, V2 c, float rx, float ry) {
  // The box has to hold the ellipse and its blur. Vertically it leaves 2 * ry beyond the ellipse
  // for a blur of 1.5 * ry; sideways it leaves 0.6 * rx, which is enough while ry is at most 0.4 *
  // rx. The zero offset keeps the shadow directly under the object.
  softShadow(img, around(c, rx * 1.6f, ry * 3), [&](V2 p) { return sdEllipse(p, c, {rx, ry}); }, V2{0, 0}, ry * 1.5f,
             Col{0.02f, 0.04f, 0.02f, 0.4f});
}

// A lit window: wooden frame, warm panes with a cross, a glow around it.
void drawWindow(Img& img, V2 c, V2 half, float glow) {
  // The margin of 30 px leaves room for the 18 px glow outside the panes.
  const Box b = around(c, half.x + 30, half.y + 30);
  if (glow > 0)
    glowShape(img, b, [&](V2 p) { return sdBox(p, c, half); }, 0, 18, rgb(255, 210, 120, 0.35f * glow), true);
  // The frame is the pane rectangle grown by 3 px on each side. It goes down first, so the panes
  // cover its middle and leave a border.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, c, half + V2{3, 3}, 2); }, matte(rgb(235, 228, 210), 2, 0.05f, 3));
  fillShape(img, b, [&](V2 p) { return sdBox(p, c, half); },
            [&](V2 p) { return mix(rgb(255, 236, 160), rgb(240, 170, 70), (p.y - c.y + half.y) / (2 * half.y)); });
  // Taking the smaller of two distances joins the shapes, here an upright and a crossbar, each 2.8
  // px thick.
  fillShape(img, b, [&](V2 p) { return std::min(sdBox(p, c, {1.4f, half.y}), sdBox(p, c, {half.x, 1.4f})); },
            rgb(120, 80, 45));
  // A sky reflection across the upper panes.
  fillShape(img, b, [&](V2 p) { return std::max(sdBox(p, c, half), -(p.y - c.y + half.y * 0.3f + (p.x - c.x) * 0.6f)); },
            rgb(255, 255, 255, 0.25f));
}

// A half-timbered cottage in three-quarter view: gable front to the left, long side to the
// right, tiled roof, chimney with smoke, lit windows, a door and a path to it.
void drawCottage(Img& img, V2 base, float s) {
  // Base is the point on the ground and s the scale of the whole house. The box runs from 2.0 * s
  // above base to 0.4 * s below it. The smoke and the stepping stones reach beyond that, so they
  // bring boxes of their own. The parts are painted from back to front, and their order decides
  // what hides what.
  const Box b = around(base + V2{0, -s * 0.8f}, s * 1.6f, s * 1.2f);
  // On page 1, with base (690, 600) and s = 120, this gives gl = 576, gr = 678 and sr = 798; the
  // eave is at 506.4, the ridge at 434.4 and the gable's apex at x = 627.
  const float gl = base.x - s * 0.95f, gr = base.x - s * 0.1f, sr = base.x + s * 0.9f;  // gable left/right, side right
  const float eave = base.y - s * 0.78f, ridge = base.y - s * 1.38f, apexX = (gl + gr) / 2;
  contactShadow(img, base + V2{-s * 0.02f, 2}, s * 1.05f, s * 0.07f);
  // Stepping stones from the door toward the viewer, larger as they come nearer.
  for (int k = 0; k < 5; ++k) {
    const float t = k / 4.f;
    // The k * t term widens the gaps toward the viewer: the stones lie 0.14, 0.455, 0.8, 1.175 and
    // 1.58 times s below base. The sine gives a fixed sideways wobble, so the path comes out the
    // same on each run.
    const V2 c{apexX + s * (0.1f * std::sin(k * 1.9f) + 0.15f * t), base.y + s * (0.14f + 0.3f * k + 0.06f * k * t)};
    const V2 r{s * (0.17f + 0.1f * t), s * (0.055f + 0.04f * t)};
    contactShadow(img, c + V2{0, r.y * 0.6f}, r.x, r.y * 0.6f);
    fillBevel(img, around(c, r.x + 4, r.y + 4), [&](V2 p) { return sdEllipse(p, c, r); },
              matte(rgb(176, 170, 156), r.y * 0.8f, 0.18f, 7 + k, 0.15f));
  }
  // Long side wall, in the sun.
  const std::vector<V2> side{{gr, eave}, {sr, eave + s * 0.03f}, {sr, base.y}, {gr, base.y}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, side); }, matte(rgb(240, 226, 196), 3, 0.06f, 11));
  // Gable front, a little in shade.
  const std::vector<V2> gable{{gl, base.y}, {gl, eave}, {apexX, ridge + s * 0.06f}, {gr, eave}, {gr, base.y}};
  // Painted after the side wall, so the shared corner at gr belongs to the gable. The apex stops
  // 0.06 * s below the ridge, where the verge boards later cover the gap.
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, gable); }, matte(rgb(214, 198, 166), 3, 0.06f, 12));
  // Timber frame on both walls.
  const Col beam = rgb(98, 62, 36);
  // Joins the beams into one shape by taking the smallest distance. Filled in a single pass, they
  // share one outline and one bevel; filled one by one, each crossing would show the outline of
  // the later beam.
  auto timber = [&](V2 p) {
    float d = std::min({sdSegment(p, {gl, eave}, {gr, eave}, 3.2f), sdSegment(p, {gl + 2, eave}, {gl + 2, base.y}, 3.2f),
                        sdSegment(p, {gr, eave}, {gr, base.y}, 3.2f), sdSegment(p, {sr - 2, eave}, {sr - 2, base.y}, 3.2f),
                        sdSegment(p, {gr, eave + 2}, {sr, eave + s * 0.03f + 2}, 3.2f)});
    d = std::min({d, sdSegment(p, {gl, eave}, {apexX, ridge + s * 0.08f}, 2.6f), sdSegment(p, {apexX, ridge + s * 0.08f}, {gr, eave}, 2.6f),
                  sdSegment(p, {apexX, ridge + s * 0.1f}, {apexX, eave}, 2.4f)});
    // These fractions put the posts between the windows at 0.2 and 0.84. With s = 120 the posts
    // stand at x = 721.2 and 759.6, while the window frames span 687 to 717 and 763.8 to 793.8.
    for (float t : {0.36f, 0.68f}) {
      const float x = gr + (sr - gr) * t;
      d = std::min({d, sdSegment(p, {x, eave + 3}, {x, base.y}, 2.6f), sdSegment(p, {x - s * 0.14f, eave + 4}, {x, eave + s * 0.3f}, 2.2f)});
    }
    return d;
  };
  fillBevel(img, b, timber, matte(beam, 1.5f, 0.2f, 13, 0.3f));
  // Foundation stones along the bottom.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, {(gl + sr) / 2, base.y - 4}, {(sr - gl) / 2 + 2, 5}, 2); },
            matte(rgb(140, 134, 124), 2, 0.25f, 14, 0.2f));
  // Door in the gable front with planks and a knob.
  const V2 door{apexX, base.y - s * 0.24f};
  // Comes after the foundation, so the door interrupts the row of stones instead of standing
  // behind it.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, door, {s * 0.12f, s * 0.23f}, s * 0.05f); }, matte(rgb(130, 78, 42), 3, 0.2f, 15, 0.4f));
  fillShape(img, b, [&](V2 p) { return sdBox(p, door, {0.8f, s * 0.2f}); }, rgb(80, 46, 24, 0.8f));
  fillBevel(img, b, [&](V2 p) { return sdCircle(p, door + V2{s * 0.07f, 0}, 2.2f); }, goldMaterial(1));
  drawWindow(img, {apexX, eave - s * 0.22f}, {s * 0.07f, s * 0.07f}, 0.6f);
  // The middle position is skipped, which leaves windows at 0.2 and 0.84. The flower boxes below
  // repeat these two fractions, so move both together.
  for (float t : {0.2f, 0.52f, 0.84f})
    if (t != 0.52f) drawWindow(img, {gr + (sr - gr) * t, base.y - s * 0.42f}, {s * 0.1f, s * 0.1f}, 1);
  // Flower boxes under the side windows.
  Rng rng(17);
  for (float t : {0.2f, 0.84f}) {
    const V2 c{gr + (sr - gr) * t, base.y - s * 0.29f};
    fillBevel(img, b, [&](V2 p) { return sdBox(p, c, {s * 0.12f, 3.5f}, 1.5f); }, matte(rgb(120, 74, 40), 1.5f, 0.1f, 16));
    for (int k = 0; k < 6; ++k) {
      // Subtracting 2.5 centres the six flowers: they run from -0.1 * s to 0.1 * s, inside the
      // box's half width of 0.12 * s. The random part lifts each by up to 3 px, and the generator
      // runs on from the first box into the second.
      const V2 f = c + V2{(k - 2.5f) * s * 0.04f, -5 - rng.range(0, 3)};
      fillBevel(img, b, [&](V2 p) { return sdCircle(p, f, 3); }, plainMaterial(k % 2 ? rgb(230, 70, 90) : rgb(250, 200, 60), 1.5f));
    }
  }
  // Chimney, behind the roof's ridge.
  const V2 ch{base.x + s * 0.5f, ridge - s * 0.02f};
  // The chimney reaches from 0.22 * s above the ridge to 0.18 * s below it. It must be painted
  // before the roof, which then hides its foot.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, ch, {s * 0.08f, s * 0.2f}, 1); }, matte(rgb(170, 92, 70), 2, 0.2f, 18, 0.25f));
  fillBevel(img, b, [&](V2 p) { return sdBox(p, ch + V2{0, -s * 0.2f}, {s * 0.1f, 3}, 1); }, matte(rgb(120, 110, 100), 1.5f, 0.1f, 19));
  for (int k = 0; k < 5; ++k) {
    // Each puff is further right, higher and larger than the one before. The radius grows from
    // 0.05 * s to 0.138 * s while the alpha falls from 0.55 to 0.23, so the smoke thins out as it
    // rises.
    const V2 puff = ch + V2{k * s * 0.09f + 4, -s * 0.32f - k * s * 0.13f};
    const float r = s * (0.05f + 0.022f * k);
    glowShape(img, around(puff, r * 3, r * 3), [&](V2 p) { return sdCircle(p, puff, r); }, -r * 0.5f, r * 1.2f,
              rgb(245, 245, 248, 0.55f - 0.08f * k));
  }
  // Roof over the long side: tiles in rows, darker at each row's lower edge, staggered joints.
  const V2 ridgeL{apexX, ridge}, ridgeR{sr + s * 0.08f, ridge}, eaveR{sr + s * 0.14f, eave + s * 0.05f}, eaveL{gr + s * 0.02f, eave + s * 0.05f};
  const std::vector<V2> roof{ridgeL, ridgeR, eaveR, eaveL};
  const Col tile = rgb(188, 74, 52);
  fillShape(img, b, [&](V2 p) { return sdPolygon(p, roof); }, [&](V2 p) {
    // Runs from 0 at the ridge to 6 at the roof's lower edge, which makes six rows. With s = 120
    // the roof is 78 px high and a row 13 px, so a point 26 px below the ridge has v = 2 and
    // begins row 2.
    const float v = (p.y - ridge) / (eave + s * 0.05f - ridge) * 6;
    // Floor, not truncation: a sample just above the ridge has a negative v, and floor still
    // leaves t between 0 and 1.
    const int row = int(std::floor(v));
    const float t = v - row;
    // Tiles are 0.11 * s wide and a joint lies wherever u is a whole number. The 0.9 term makes
    // the joints lean to the right on the way down, and half a tile per row staggers them.
    const float u = (p.x - (p.y - ridge) * 0.9f) / (s * 0.11f) + row * 0.5f;
    const float joint = smooth(0.08f, 0.0f, std::fabs(u - std::round(u)));
    const float n = fbm(p.x * 0.2f, p.y * 0.2f, 21 + row, 3);
    // Within a row the brightness climbs from 0.78 to 1.08, so the next row starts dark again and
    // the rows seem to overlap. The mix that follows draws the dark lower edge over the last 15
    // percent.
    Col c = scaleRgb(tile, (0.78f + 0.3f * t) * (0.9f + 0.2f * n) * (1 - 0.35f * joint));
    return mix(c, rgb(90, 30, 24), smooth(0.85f, 1.0f, t) * 0.6f);
  });
  // The gable's verge boards and the ridge cap.
  auto verge = [&](V2 p) {
    return std::min({sdSegment(p, {gl - s * 0.06f, eave + s * 0.06f}, {apexX, ridge - 2}, 4),
                     sdSegment(p, {apexX, ridge - 2}, {gr + s * 0.04f, eave + s * 0.06f}, 4),
                     sdSegment(p, {apexX, ridge - 1}, {sr + s * 0.08f, ridge - 1}, 3.5f)});
  };
  // Has to follow the roof and the gable, since the boards cover the seam where the two meet.
  fillBevel(img, b, verge, matte(rgb(150, 60, 44), 2.5f, 0.1f, 22));
  // The side in the sun gets a warm light, the gable a cool shade.
  forPixels(img, b, [&](float x, float y, Col& c) {
    // A negative distance means inside the polygon. The tint lands on whatever is already painted
    // there, door, window and beams included, so it has to stay the last step.
    if (sdPolygon({x, y}, gable) < 0) blend(c, rgb(60, 70, 120), 0.1f);
  });
}

// A signpost with two boards pointing on, each painted with an item kind.
void drawSignpost(Img& img, V2 base, float s) {
  const Box b = around(base + V2{0, -s}, s * 1.3f, s * 1.3f);
  contactShadow(img, base + V2{s * 0.1f, 0}, s * 0.35f, s * 0.05f);
  Material post = matte(rgb(126, 84, 50), 3, 0.18f, 9, 0.15f);
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.9f}, {s * 0.07f, s * 0.9f}, 2); }, post);
  // The height y is in units of s above base, dir is 1 for a board pointing right and -1 for left,
  // and tilt is in degrees.
  struct Board { float y, dir, tilt; int kind; };
  for (const Board& k : {Board{1.55f, 1, -4, 1}, Board{1.2f, -1, 5, 3}}) {
    const float y = base.y - s * k.y, d = k.dir;
    std::vector<V2> sign{{base.x - d * s * 0.5f, y - s * 0.15f}, {base.x + d * s * 0.55f, y - s * 0.15f},
                         {base.x + d * s * 0.8f, y}, {base.x + d * s * 0.55f, y + s * 0.15f}, {base.x - d * s * 0.5f, y + s * 0.15f}};
    // Turns the board about the foot of the post, not about its own middle, so a tilt also shifts
    // it. At s = 110 the upper board is 170.5 px up, and 4 degrees move its middle line by about
    // 12 px.
    for (V2& v : sign) v = base + rot(v - base, k.tilt);
    softShadow(img, b, [&](V2 p) { return sdPolygon(p, sign); }, V2{3, 4}, 4, Col{0, 0, 0.05f, 0.35f});
    // Subtracting 2 from the distance grows the shape by 2 px and rounds its corners.
    fillBevel(img, b, [&](V2 p) { return sdPolygon(p, sign) - 2; }, woodMaterial(3, 9 + k.kind));
    // A 96 px item at 0.34 is about 33 px, the height of the board's outline at s = 110.
    drawImg(img, drawItem(k.kind, 96), base.x + d * s * 0.1f, y + k.tilt * 0.1f, 0.34f);
    for (float t : {-0.38f, 0.5f})
      fillBevel(img, b, [&](V2 p) { return sdCircle(p, {base.x + d * s * t, y}, 2.4f); }, plainMaterial(rgb(170, 170, 175), 1));
  }
  // Grass tufts at the foot of the post.
  for (int k = -3; k <= 3; ++k)
    fillShape(img, b, [&](V2 p) { return sdSegment(p, base + V2{k * 4.f, 2}, base + V2{k * 7.f, -14 - 5.f * (k % 2)}, 1.4f); },
              rgb(70, 130, 50));
}

// The travellers' camp: a canvas tent and a small fire.
void drawCamp(Img& img, V2 base, float s, Col canvas, std::uint32_t seed) {
  const Box b = around(base + V2{0, -s * 0.5f}, s * 1.8f, s * 1.2f);
  contactShadow(img, base + V2{0, 2}, s * 0.9f, s * 0.08f);
  const V2 apex{base.x - s * 0.05f, base.y - s * 0.95f};
  const std::vector<V2> front{{base.x - s * 0.75f, base.y}, apex, {base.x + s * 0.15f, base.y}};
  const std::vector<V2> side{apex, {apex.x + s * 0.75f, apex.y + s * 0.08f}, {base.x + s * 0.85f, base.y - s * 0.02f}, {base.x + s * 0.15f, base.y}};
  // The side goes first and the front over it, so the edge they share is drawn by the front. The
  // parts use seed to seed + 3, which gives each its own grain.
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, side); }, matte(canvas, 4, 0.08f, seed, 0.05f));
  // Seams down the sunlit side.
  for (float t : {0.33f, 0.66f}) {
    // The same fraction t is taken along the ridge and along the ground edge, so the seams spread
    // with the slanted side.
    const V2 top = apex + V2{s * 0.75f * t, s * 0.08f * t}, bottom{base.x + s * (0.15f + 0.7f * t), base.y - s * 0.01f * t};
    fillShape(img, b, [&](V2 p) { return sdSegment(p, top, bottom, 0.8f); }, withAlpha(scaleRgb(canvas, 0.6f), 0.7f));
  }
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, front); }, matte(scaleRgb(canvas, 0.82f), 4, 0.08f, seed + 1, 0.05f));
  // The opening, with a flap folded back.
  const std::vector<V2> door{{base.x - s * 0.32f, base.y}, {apex.x, apex.y + s * 0.28f}, {base.x - s * 0.08f, base.y}};
  fillShape(img, b, [&](V2 p) { return sdPolygon(p, door); }, rgb(40, 30, 28));
  // The first two points are also the right edge of the opening, which makes the flap look hinged
  // there.
  const std::vector<V2> flap{{apex.x, apex.y + s * 0.28f}, {base.x - s * 0.08f, base.y}, {base.x + s * 0.06f, base.y - s * 0.12f}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, flap); }, matte(mix(canvas, rgb(255, 250, 235), 0.3f), 2, 0.05f, seed + 2));
  // Ridge pole, guy ropes and pegs.
  fillShape(img, b, [&](V2 p) { return sdSegment(p, apex, apex + V2{s * 0.75f, s * 0.08f}, 2); }, rgb(110, 70, 40));
  for (V2 peg : {V2{base.x - s * 1.05f, base.y + 4}, V2{base.x + s * 1.15f, base.y + 2}}) {
    // The left peg's rope starts at the front apex, the right one's at the far end of the ridge
    // pole.
    const V2 from = peg.x < base.x ? apex : apex + V2{s * 0.75f, s * 0.08f};
    fillShape(img, b, [&](V2 p) { return sdSegment(p, from, peg, 0.7f); }, rgb(230, 220, 190, 0.8f));
    fillShape(img, b, [&](V2 p) { return sdSegment(p, peg, peg + V2{0, -6}, 1.5f); }, rgb(100, 70, 40));
  }
  // The fire: crossed logs, flames and their light on the ground.
  const V2 fire{base.x + s * 1.15f, base.y + s * 0.28f};
  // The ellipse is 0.25 * s wide to each side and the glow adds 0.6 * s; together that is 0.85 *
  // s, within the box's s. This light goes under the logs and flames, while the second glow below
  // is laid over them.
  glowShape(img, around(fire, s, s), [&](V2 p) { return sdEllipse(p, fire, {s * 0.25f, s * 0.08f}); }, 0, s * 0.6f,
            rgb(255, 170, 70, 0.35f), true);
  for (float a : {-20.f, 20.f})
    fillBevel(img, b, [&](V2 p) { return sdSegment(p, fire + rot({-s * 0.2f, 0}, a), fire + rot({s * 0.2f, 0}, a), s * 0.035f); },
              matte(rgb(110, 70, 40), 2, 0.2f, seed + 3, 0.3f));
  for (int k = 0; k < 3; ++k) {
    // Each flame is narrower and lower than the one before: widths of 0.13, 0.095 and 0.06 and
    // heights of 0.36, 0.28 and 0.2 times s. The large red one must come first, or it would cover
    // the lighter ones.
    const float w = s * (0.13f - 0.035f * k), h = s * (0.36f - 0.08f * k);
    const std::vector<V2> flame{fire + V2{-w, 0}, fire + V2{-w * 0.3f, -h * 0.6f}, fire + V2{w * 0.15f, -h},
                                fire + V2{w * 0.5f, -h * 0.45f}, fire + V2{w, 0}};
    const Col c = k == 0 ? rgb(240, 90, 30) : k == 1 ? rgb(255, 170, 40) : rgb(255, 240, 160);
    fillShape(img, b, [&](V2 p) { return sdPolygon(p, flame) - 2; }, c);
  }
  glowShape(img, around(fire, s, s), [&](V2 p) { return sdCircle(p, fire + V2{0, -s * 0.15f}, s * 0.08f); }, 0, s * 0.5f,
            rgb(255, 200, 110, 0.35f), true);
}

// A windmill on the stage of the grass hills.
void drawWindmill(Img& img, V2 base, float s) {
  const Box b = around(base + V2{0, -s}, s * 1.4f, s * 1.5f);
  contactShadow(img, base, s * 0.45f, s * 0.05f);
  const std::vector<V2> tower{{base.x - s * 0.32f, base.y}, {base.x - s * 0.2f, base.y - s * 1.1f},
                              {base.x + s * 0.2f, base.y - s * 1.1f}, {base.x + s * 0.32f, base.y}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, tower); }, matte(rgb(236, 226, 204), 8, 0.06f, 31));
  const std::vector<V2> cap{{base.x - s * 0.26f, base.y - s * 1.08f}, {base.x, base.y - s * 1.35f}, {base.x + s * 0.26f, base.y - s * 1.08f}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, cap) - 2; }, matte(rgb(120, 70, 45), 4, 0.1f, 32));
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.14f}, {s * 0.07f, s * 0.14f}, 3); }, matte(rgb(110, 66, 38), 2, 0.1f, 33));
  drawWindow(img, base + V2{0, -s * 0.7f}, {s * 0.05f, s * 0.06f}, 0);
  const V2 hub{base.x, base.y - s * 1.05f};
  for (int k = 0; k < 4; ++k) {
    const float a = 25 + 90.f * k;
    // A pair of axes at right angles, turned with the blade: dir points outward along the spar and
    // sideV across it. The rest of the loop is written in these, so one description serves the
    // four blades at 25, 115, 205 and 295 degrees.
    const V2 dir = rot({0, -1}, a), sideV = rot({1, 0}, a);
    const std::vector<V2> sail{hub + dir * (s * 0.12f), hub + dir * (s * 0.9f), hub + dir * (s * 0.9f) + sideV * (s * 0.18f),
                               hub + dir * (s * 0.2f) + sideV * (s * 0.18f)};
    fillShape(img, b, [&](V2 p) { return sdSegment(p, hub, hub + dir * (s * 0.95f), 2.2f); }, rgb(100, 64, 36));
    fillBevel(img, b, [&](V2 p) { return sdPolygon(p, sail); }, matte(rgb(245, 240, 228), 2, 0.04f, 34 + k));
    for (int l = 1; l <= 4; ++l) {
      // The crossbars sit at 0.3, 0.48, 0.66 and 0.84 times s from the hub, inside the sail, which
      // ends at 0.9.
      const V2 q = hub + dir * (s * (0.12f + 0.18f * l));
      fillShape(img, b, [&](V2 p) { return sdSegment(p, q, q + sideV * (s * 0.18f), 0.7f); }, rgb(150, 120, 90, 0.8f));
    }
  }
  // Painted last to cover the point where the four spars meet.
  fillBevel(img, b, [&](V2 p) { return sdCircle(p, hub, s * 0.05f); }, goldMaterial(2));
}

// A snowman on the snow stage.
void drawSnowman(Img& img, V2 base, float s) {
  const Box b = around(base + V2{0, -s}, s, s * 1.4f);
  contactShadow(img, base, s * 0.45f, s * 0.06f);
  Material snow = matte(rgb(246, 250, 255), s * 0.25f, 0.03f, 41);
  snow.light = 0.6f;
  const float r[3] = {s * 0.42f, s * 0.32f, s * 0.23f};
  float y = base.y;
  V2 c[3];
  // Stacks the balls from the ground up. Stepping by 1.7 radii instead of 2 sinks each ball into
  // the one below. With base.y = 660 and s = 110 the radii are 46.2, 35.2 and 25.3, and the
  // centres lie at y = 613.8, 546.3 and 496.3.
  for (int k = 0; k < 3; ++k) {
    c[k] = {base.x, y - r[k]};
    y -= r[k] * 1.7f;
  }
  for (int k = 0; k < 3; ++k) {
    fillBevel(img, b, [&](V2 p) { return sdCircle(p, c[k], r[k]); }, snow);
    forPixels(img, around(c[k], r[k], r[k]), [&](float x, float yy, Col& px) {
      // The shade depends on the distance to a point moved right and down from the ball's centre:
      // there is none within 0.4 radii of that point, and it is full from 1 radius on. The first
      // test below keeps the tint on the ball, since the box is square.
      const float d = sdCircle({x, yy}, c[k] + V2{r[k] * 0.3f, r[k] * 0.2f}, r[k]);
      if (sdCircle({x, yy}, c[k], r[k]) < 0 && d > -r[k] * 0.6f) blend(px, rgb(150, 170, 210), 0.25f * smooth(-r[k] * 0.6f, 0, d));
    });
  }
  for (int k = 0; k < 2; ++k)
    fillShape(img, b, [&](V2 p) { return sdCircle(p, c[2] + V2{(k ? 1 : -1) * r[2] * 0.35f, -r[2] * 0.15f}, 2.6f); }, rgb(30, 30, 40));
  const std::vector<V2> nose{c[2] + V2{0, -2}, c[2] + V2{r[2] * 0.9f, 2}, c[2] + V2{0, 4}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, nose); }, plainMaterial(rgb(245, 130, 40), 2));
  for (int k = 0; k < 3; ++k)
    fillShape(img, b, [&](V2 p) { return sdCircle(p, c[1] + V2{0, -r[1] * 0.4f + k * r[1] * 0.4f}, 2.8f); }, rgb(40, 40, 50));
  // Scarf and stick arms.
  fillBevel(img, b, [&](V2 p) { return sdBox(p, c[2] + V2{0, r[2] * 0.95f}, {r[2] * 0.95f, 4}, 3); }, matte(rgb(200, 50, 50), 2, 0.1f, 42));
  for (int k = -1; k <= 1; k += 2)
    fillShape(img, b, [&](V2 p) { return sdSegment(p, c[1] + V2{k * r[1] * 0.9f, -r[1] * 0.1f}, c[1] + V2{k * r[1] * 2.f, -r[1] * 0.8f}, 1.8f); },
              rgb(100, 70, 45));
}

// Draws a burst of 18 rays with a spark at each tip. The seed fixes the jitter, so the same
// arguments give the same burst. Rays end between 0.8 and 1.05 times r, inside their box of 1.2 *
// r.
void drawFirework(Img& img, V2 c, float r, Col hue, std::uint32_t seed) {
  Rng rng(seed);
  glowShape(img, around(c, r * 1.5f, r * 1.5f), [&](V2 p) { return sdCircle(p, c, r * 0.2f); }, 0, r, withAlpha(hue, 0.35f), true);
  for (int k = 0; k < 18; ++k) {
    // Rays are 20 degrees apart and the jitter is at most 0.1 radian, about 5.7 degrees either
    // way, so neighbours stay apart and keep their order.
    const float a = k * 20 * kPi / 180 + rng.range(-0.1f, 0.1f);
    const V2 d{std::cos(a), std::sin(a)};
    const V2 p0 = c + d * (r * 0.25f), p1 = c + d * (r * rng.range(0.8f, 1.05f));
    fillShape(img, around(c, r * 1.2f, r * 1.2f), [&](V2 p) { return sdSegment(p, p0, p1, 1.6f); }, withAlpha(hue, 0.9f));
    glowShape(img, around(p1, 8, 8), [&](V2 p) { return sdCircle(p, p1, 1.5f); }, 0, 6, rgb(255, 255, 240, 0.9f), true);
  }
}

// The four beetles walking in a line, the leader in front.
void drawTravellers(Img& img, V2 lead, float size, float spacing) {
  // Counts down so that the leader, k = 0, is painted last and overlaps those behind. The
  // followers trail to the left of lead by spacing each.
  for (int k = 3; k >= 0; --k) {
    const Img b = drawBeetle(k + 1, int(size));
    // The sine makes the line uneven: the beetles stand 0, 9.9, -2.6 and -9.3 px off the leader's
    // height, counted from the leader back.
    const V2 p = lead + V2{-spacing * k, 10.f * std::sin(k * 1.7f)};
    softShadow(img, around(p, size, size), [&](V2 q) { return sdEllipse(q, p + V2{0, size * 0.38f}, {size * 0.35f, size * 0.09f}); },
               V2{0, 0}, 8, Col{0, 0, 0.05f, 0.35f});
    drawImg(img, b, p.x, p.y, 1, 1, 90 - 8.f * (k % 2));  // heading right
  }
}

// Items floating in a loose arc over the scene, as if carried along by the journey.
void scatterItems(Img& img, std::uint32_t seed, int count, float yMax) {
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    const int kind = rng.irange(1, 5);
    // Takes the middle of each of count equal parts, which keeps items away from the ends of the
    // arc. For three items t is 1/6, 1/2 and 5/6, so before the jitter x is about 333, 520 and
    // 707.
    const float t = (k + 0.5f) / count;
    // The arc rises 170 px at its middle: with yMax = 420 the centre item floats around y = 250
    // and the outer two around 335, each up to 25 px off.
    const V2 p{240 + 560 * t + rng.range(-30, 30), yMax - 170 * std::sin(t * kPi) + rng.range(-25, 25)};
    glowShape(img, around(p, 40, 40), [&](V2 q) { return sdCircle(q, p, 14); }, 0, 34, rgb(255, 250, 220, 0.45f));
    drawImg(img, drawItem(kind, 96), p.x, p.y, rng.range(0.55f, 0.75f), 1, rng.range(-20, 20));
  }
}

// Where each page's camp stands and in which cloth; pages 3..11 are the evenings after stages.
struct Camp {
  V2 base;
  Col canvas;
};
// Odd pages put the tent on the right, even ones on the left. p must be at least 3, as a smaller
// page would give a negative index; pages 3 to 11 then use the nine cloths once each.
Camp campOf(int p) {
  const Col cloth[] = {rgb(200, 170, 110), rgb(150, 170, 120), rgb(210, 110, 80), rgb(120, 150, 200), rgb(220, 190, 120),
                       rgb(190, 100, 70), rgb(200, 60, 60), rgb(120, 110, 170), rgb(210, 160, 90)};
  return {{p % 2 ? 670.f : 300.f, 648}, cloth[(p - 3) % 9]};
}

Img storyPage(int p) {
  Img img(1024, 768);
  // Pages 1 and 2 share stage 1, pages 3 to 11 show stages 2 to 10, and page 12 stays at stage 10.
  // The page number also goes into the landscape's seed, so pages of one stage are still seeded
  // differently.
  const int stage = p <= 2 ? 1 : p == 12 ? 10 : p - 1;
  drawLandscape(img, stage, 5000 + p * 31, 0.52f);
  if (p == 1) {
    drawCottage(img, {690, 600}, 120);
    drawTravellers(img, {520, 650}, 96, 92);
  } else if (p == 2) {
    drawSignpost(img, {790, 690}, 110);
    drawTravellers(img, {600, 640}, 96, 92);
    scatterItems(img, 90 + p, 3, 420);
  } else if (p == 12) {
    // Night has fallen over the last stage: fireworks for the journey's end.
    forPixels(img, whole(img), [](float, float y, Col& c) { blend(c, rgb(20, 14, 50), 0.45f * (1 - y / 768)); });
    // The night tint, strongest at the top and fading to nothing at the bottom, is already down,
    // so it does not dim the fireworks or the travellers.
    drawFirework(img, {260, 170}, 90, rgb(255, 200, 60), 1);
    drawFirework(img, {520, 110}, 70, rgb(90, 230, 120), 2);
    drawFirework(img, {420, 300}, 60, rgb(235, 90, 225), 3);
    drawFirework(img, {700, 220}, 80, rgb(90, 200, 255), 4);
    drawTravellers(img, {640, 640}, 100, 100);
  } else {
    const Camp camp = campOf(p);
    // The extra prop goes on the side away from the tent. Stage 4 is page 5, whose tent stands at
    // x = 670, so the windmill lands at 250.
    if (stage == 4) drawWindmill(img, {camp.base.x > 512 ? 250.f : 800.f, 600}, 130);
    if (stage == 8) drawSnowman(img, {camp.base.x > 512 ? 200.f : 830.f, 660}, 110);
    drawCamp(img, camp.base, 104, camp.canvas, 70 + p);
    // Keeps the line of beetles clear of the tent. The last one walks 252 px behind the leader, so
    // the line covers x = 288 to 540 beside a tent at 670, and 518 to 770 beside one at 300.
    const float lead = camp.base.x > 512 ? 540 : 770;
    drawTravellers(img, {lead, 686}, 88, 84);
    scatterItems(img, 90 + p, 4, 430);
  }
  // Runs after the scene but before the medallion, which therefore keeps its full brightness.
  vignette(img, 0.6f);
  // The stage whose landscape this is, as the roadmap numbers it and its levels show it.
  drawStageMedallion(img, stage, kStoryMedallion);
  return img;
}

Img makerPage() {
  Img img(1024, 768);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    // The distance is 1 at the middle of each edge and about 1.41 in the corners; the clamp gives
    // everything beyond 1 the same darkest colour.
    const float r = std::hypot((x - 512) / 512, (y - 384) / 384);
    const Col col = mix(rgb(40, 46, 70), rgb(12, 13, 22), clamp01(r));
    // Writes the pixel directly instead of blending, with alpha 1, so the page is opaque before
    // anything is drawn on it.
    c = {col.r, col.g, col.b, 1};
  });
  // A small house-shaped mark above the wordmark.
  const std::vector<V2> house{{472, 300}, {512, 262}, {552, 300}, {552, 340}, {472, 340}};
  Material m = goldMaterial(5);
  // Cuts the door out of the house, so the background shows through it.
  fillBevel(img, whole(img), [&](V2 p) { return opSub(sdPolygon(p, house) - 2, sdBox(p, {512, 326}, {10, 15}, 2)); }, m);
  const Mask text = textMask(dejavu("DejaVuSans-Bold.ttf"), "VANTOHAUS", 64, 12, 10);
  WordmarkStyle st;
  st.face = [](float, float v) { return mix(rgb(250, 250, 255), rgb(185, 195, 215), v); };
  st.outline = rgb(20, 22, 34);
  st.outlineWidth = 3;
  st.shadowOffset = {2, 4};
  st.shadowSoft = 5;
  drawWordmark(img, text, {512, 410}, st);
  fillShape(img, whole(img), [](V2 p) { return sdBox(p, {512, 462}, {170, 1.2f}); }, rgb(222, 170, 62, 0.8f));
  return img;
}

Img titlePage() {
  Img img(1024, 768);
  drawLandscape(img, 1, 7077, 0.58f);
  // Lies between landscape and logo and shares the logo's centre, to set the letters off from the
  // scenery.
  glowShape(img, whole(img), [](V2 p) { return sdEllipse(p, {512, 360}, {300, 180}); }, -40, 160, rgb(255, 250, 225, 0.55f));
  // Has the same proportions as the 400 x 280 logo of the interface, so drawLogo, which works from
  // w and h, lays it out alike at 1.7 times the size.
  const Img logo = drawLogo(680, 476);
  drawImg(img, logo, 512, 360);
  vignette(img, 0.5f);
  return img;
}

}  // namespace

void addStoryArt(ArtList& list) {
  // Captures p by value, so each callable keeps its own page number after the loop variable has
  // moved on.
  for (int p = 1; p <= 12; ++p) addJpeg(list, "story/story" + std::to_string(p) + ".jpg", [p] { return storyPage(p); });
  addPng(list, kMakerPage, makerPage);
  addJpeg(list, kTitlePage, titlePage);
}

}  // namespace kit::art
