// Interface pieces of data/UI: cursor, logo, loading bar, probes, popup frames, buttons, slider,
// check box, help-page pictures, and the level-start banner of data/texts.
#include <cmath>

#include "tools/datakit/art.h"
#include "tools/datakit/art_text.h"

namespace kit::art {
namespace {

// Draws the interface pictures in code and hands them to the kit's art list by file name. Each
// picture gets its own Img, and its outlines are distance functions that are negative inside, so
// one lambda can serve shadow, fill and bevel. Adding to such a distance shrinks the shape and
// subtracting grows it, which is how rims and insets stay parallel. Calls paint back to front, so
// their order decides what covers what. Pixels hold colour already multiplied by alpha. addUiArt
// at the end ties the drawing functions to their paths.
Img drawCursor() {
  Img img(54, 74);
  // Tip exactly on pixel (0, 0); the outline hugs the shape so the tip stays at the corner.
  const std::vector<V2> arrow{{0.2f, 0.2f}, {0.2f, 44}, {10, 35}, {17.5f, 50}, {25, 46.5f}, {17.5f, 32}, {31, 31}};
  // The first corner sits at 0.2 rather than 0, which keeps the tip inside the corner pixel.
  auto shape = [&](V2 p) { return sdPolygon(p, arrow); };
  softShadow(img, whole(img), shape, V2{3, 4}, 3, Col{0, 0, 0.05f, 0.4f});
  fillShape(img, whole(img), shape, rgb(60, 62, 70));
  // Two pixels of inset leave the dark fill showing as an outline. The gradient divides by 50
  // because the arrow's lowest corner is at y = 50.
  fillShape(img, whole(img), [&](V2 p) { return shape(p) + 2; },
            [](V2 p) { return mix(rgb(255, 255, 255), rgb(215, 222, 235), p.y / 50); });
  // The corner is thinly covered by the antialiased tip, so it is set by hand to an opaque value
  // close to the outline colour (60 / 255 is about 0.24).
  img.at(0, 0) = {0.24f, 0.24f, 0.27f, 1};
  return img;
}

// The bar rests centred on (512, 746) and the screen ends at row 767, so 42 rows show whole.
// The caption (top at 729, about 25 rows tall) sits on the plaque's upper half; the fill runs in
// the trough below it, clear of the caption's baseline.
Img drawLoadBar() {
  Img img(420, 42);
  auto plaque = [](V2 p) { return sdBox(p, {210, 21}, {207, 20}, 12); };
  Material body = slateMaterial(0, 42, 3);
  body.base = [](V2 p) { return mix(rgb(44, 52, 74), rgb(22, 26, 40), p.y / 42); };
  drawPlate(img, plaque, 3, body, 0);
  // Trough around the fill's rows 752..759 (local 27..34) and columns 335..689.
  drawWell(img, [](V2 p) { return sdBox(p, {210, 31}, {180, 6}, 5); }, rgb(12, 15, 24));
  return img;
}

// Eight rows centred on 756: rows 752..759, below the caption.
Img drawLoadFill() {
  Img img(354, 8);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    Col col = mix(rgb(60, 220, 255), rgb(110, 245, 120), x / 354);
    col = mix(col, rgb(255, 255, 255), y < 2 ? 0.55f : 0);
    col = scaleRgb(col, 1.05f - 0.35f * (y / 8));
    c = {clamp01(col.r), clamp01(col.g), clamp01(col.b), 1};
  });
  return img;
}

Img solidProbe(int w, int h) { return Img(w, h, rgb(255, 255, 255)); }

// Cell squares in the board's column look, for the help boards.
void drawCellSquare(Img& img, int x0, int y0, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Light falls from the top left: the factor starts at 1.06 and drops to just above 0.94 in
      // the opposite corner.
      Col c = scaleRgb(rgb(40, 48, 64), 1.06f - 0.12f * (x + y) / (2.f * size));
      if (x == 0 || y == 0) c = rgb(66, 78, 100);
      // Tested after the light edge, so the top right and bottom left corners, which belong to
      // both, end up dark.
      if (x == size - 1 || y == size - 1) c = rgb(27, 32, 44);
      const int tx = x0 + x, ty = y0 + y;
      // Squares may hang over the picture's edge; the part outside is dropped.
      if (tx >= 0 && ty >= 0 && tx < img.w && ty < img.h) img.at(tx, ty) = {c.r, c.g, c.b, 1};
    }
}

Img drawNiner() {
  Img img(160, 160);
  // The gold covers the whole picture. Three cells of 48 make 144, so 8 px of it stay visible on
  // each side.
  fillBevel(img, whole(img), [](V2 p) { return sdBox(p, {80, 80}, {80, 80}); }, goldMaterial(4));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) drawCellSquare(img, 8 + 48 * c, 8 + 48 * r, 48);
  return img;
}

Img drawTileBurst() {
  Img img(64, 64);
  // A constant seed, with random values drawn in a fixed order: adding or moving a range() call
  // changes the chips that follow.
  Rng rng(61);
  glowShape(img, whole(img), [](V2 p) { return sdBox(p, {32, 32}, {16, 16}, 3); }, -4, 10, rgb(255, 250, 210, 0.6f));
  // Nine chips 40 degrees apart, each shifted by up to 12, so neighbouring centres keep at least
  // 16 degrees between them. The farthest corner is 26 + 4.2 = 30.2 px from the centre, inside the
  // 32 px half width.
  for (int k = 0; k < 9; ++k) {
    const float a = (k * 40 + rng.range(-12, 12)) * kPi / 180, r = rng.range(17, 26);
    const V2 c{32 + r * std::cos(a), 32 + r * std::sin(a)};
    std::vector<V2> chip;
    // Corners are 60 degrees (1.05 rad) apart and move by at most 0.3 rad, so they stay in angular
    // order and the polygon cannot cross itself.
    for (int i = 0; i < 6; ++i) {
      const float b = i * kPi / 3 + rng.range(-0.3f, 0.3f), s = rng.range(2.2f, 4.2f);
      chip.push_back(c + V2{s * std::cos(b), s * std::sin(b)});
    }
    // Chips 0, 3 and 6 are green, the other six brown.
    Material m = plainMaterial(k % 3 ? rgb(110, 80, 45) : rgb(80, 150, 55), 2);
    m.outlineWidth = 0.8f;
    fillBevel(img, whole(img), [&](V2 p) { return sdPolygon(p, chip); }, m);
  }
  const auto star = starPoints({32, 32}, 14, 3, 4, 0);
  glowShape(img, whole(img), [&](V2 p) { return sdPolygon(p, star); }, 0, 5, rgb(255, 255, 255, 0.8f));
  // The star comes last so that it lies over the chips and its own glow.
  fillShape(img, whole(img), [&](V2 p) { return sdPolygon(p, star); }, rgb(255, 255, 250));
  return img;
}

Img drawStoneBurst() {
  Img img(64, 64);
  Rng rng(62);
  glowShape(img, whole(img), [](V2 p) { return sdCircle(p, {32, 32}, 6); }, 0, 16, rgb(230, 230, 240, 0.5f));
  // Seven fragments about 51 degrees apart. Their corners reach at most 20 + 7 = 27 px from the
  // centre, which keeps them inside the picture.
  for (int k = 0; k < 7; ++k) {
    const float a = (k * 360.f / 7 + rng.range(-10, 10)) * kPi / 180;
    const float r = rng.range(13, 20);
    const V2 c{32 + r * std::cos(a), 32 + r * std::sin(a)};
    std::vector<V2> frag;
    for (int i = 0; i < 5; ++i) {
      const float b = i * 2 * kPi / 5 + rng.range(-0.3f, 0.3f), s = rng.range(3.5f, 7);
      frag.push_back(c + V2{s * std::cos(b), s * std::sin(b)});
    }
    // One random factor scales all three channels, so fragments differ in brightness but stay
    // grey.
    Material m = plainMaterial(scaleRgb(rgb(125, 125, 130), rng.range(0.85f, 1.15f)), 3);
    m.outline = rgb(45, 45, 50);
    fillBevel(img, whole(img), [&](V2 p) { return sdPolygon(p, frag); }, m);
  }
  // Crack lines radiating from the centre.
  for (int k = 0; k < 5; ++k) {
    // The cracks point to 20, 92, 164, 236 and 308 degrees and are 11 px long.
    const float a = (k * 72 + 20) * kPi / 180;
    fillShape(img, whole(img), [a](V2 p) {
      return sdSegment(p, {32, 32}, {32 + 11 * std::cos(a), 32 + 11 * std::sin(a)}, 0.8f);
    }, rgb(60, 60, 66));
  }
  return img;
}

// Popup frame: dark blue-grey body in a gold rim, rounded, over a soft shadow.
Img drawPopup(int w, int h) {
  Img img(w, h);
  // The body keeps 7 px free at the sides. Its centre is 2 px above the middle, so there are 5 px
  // free above and 9 below, where the shadow needs more room.
  const float hw = w / 2.f - 7, hh = h / 2.f - 7;
  auto shape = [=](V2 p) { return sdBox(p, {w / 2.f, h / 2.f - 2}, {hw, hh}, 22); };
  // The gradient's end follows h, so popups of different heights run through the same range of
  // colours.
  Material body = gradientMaterial(rgb(54, 64, 88), rgb(34, 40, 58), 0, float(h), 5);
  body.light = 0.3f;
  body.gloss = 0.1f;
  drawPlate(img, shape, 8, body, 7);
  // Faint inner line under the rim.
  fillShape(img, whole(img), [&](V2 p) { return opRing(shape(p) + 11, 0.6f); }, rgb(140, 160, 200, 0.35f));
  return img;
}

Img drawTrack() {
  Img img(320, 24);
  // A corner radius equal to the half height of 7 gives the groove round ends.
  auto groove = [](V2 p) { return sdBox(p, {160, 12}, {156, 7}, 7); };
  // Grown by 2 px, the light shape shows as a rim once the well is drawn over its middle. It spans
  // x 2 to 318 and y 3 to 21, which still fits the picture.
  fillShape(img, whole(img), [&](V2 p) { return groove(p) - 2; }, rgb(230, 200, 130, 0.55f));
  drawWell(img, groove, rgb(20, 24, 34));
  return img;
}

Img drawLargeButton() {
  Img img(260, 88);
  auto plate = [](V2 p) { return sdBox(p, {130, 48}, {124, 36}, 14); };
  // Ring eyelets first, so the plate's top edge covers their lower half.
  for (float x : {60.f, 200.f})
    fillBevel(img, whole(img), [x](V2 p) { return opRing(sdCircle(p, {x, 11}, 7), 2.4f); }, goldMaterial(2));
  // The plate's top edge is at y = 12, just below the ring centres at y = 11.
  drawPlate(img, plate, 5, woodMaterial(6, 17), 5);
  // The studs sit on the plate directly under the rings, so they must follow it.
  for (float x : {60.f, 200.f})
    fillBevel(img, whole(img), [x](V2 p) { return sdCircle(p, {x, 17.5f}, 3.2f); }, goldMaterial(2));
  return img;
}

Img drawSmallButton() {
  Img img(150, 52);
  auto pill = [](V2 p) { return sdBox(p, {75, 26}, {72, 23}, 23); };
  softShadow(img, whole(img), pill, V2{0, 2}, 3, Col{0, 0, 0.05f, 0.5f});
  // This light fill covers the whole pill, but just its outer 2 px survive as a rim after the
  // inset body is drawn.
  fillShape(img, whole(img), pill, [](V2 p) { return mix(rgb(210, 225, 245), rgb(120, 140, 170), p.y / 52); });
  Material m = gradientMaterial(rgb(104, 124, 158), rgb(50, 62, 88), 4, 48, 6);
  // Without this the body would draw an outline of its own between itself and the light rim.
  m.outlineWidth = 0;
  m.gloss = 0.3f;
  fillBevel(img, whole(img), [&](V2 p) { return pill(p) + 2; }, m);
  return img;
}

Img drawCheckBox() {
  Img img(36, 36);
  auto box = [](V2 p) { return sdBox(p, {18, 18}, {14, 14}, 4); };
  fillBevel(img, whole(img), box, plainMaterial(rgb(215, 220, 232), 2.5f));
  // The inset of 3.5 px leaves the light box visible as a frame; the well runs from 7.5 to 28.5.
  drawWell(img, [&](V2 p) { return box(p) + 3.5f; }, rgb(26, 30, 44));
  return img;
}

Img drawTick() {
  Img img(36, 36);
  // The smaller of two distances is the union of both strokes. They share the point (14, 27), so
  // the joint has no gap.
  auto tick = [](V2 p) { return std::min(sdSegment(p, {7, 19}, {14, 27}, 3.2f), sdSegment(p, {14, 27}, {30, 6}, 3.2f)); };
  softShadow(img, whole(img), tick, V2{1, 2}, 2, Col{0, 0, 0.05f, 0.45f});
  Material m = gradientMaterial(rgb(140, 240, 110), rgb(40, 160, 50), 4, 30, 3);
  m.outline = rgb(20, 80, 25);
  fillBevel(img, whole(img), tick, m);
  return img;
}

Img drawKnob() {
  Img img(24, 40);
  // Opaque over the whole picture: the knob's hit shape is its full area.
  fillBevel(img, whole(img), [](V2 p) { return sdBox(p, {12, 20}, {12, 20}, 3); }, goldMaterial(4));
  // The rounded corners leave pixels with alpha below 1. Brown fills in the missing share: at
  // alpha 0.25, three quarters of it is added. The existing colour is added unscaled because it is
  // already multiplied by its alpha.
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    if (c.a < 1) {
      const Col edge = rgb(96, 62, 20);
      c = {edge.r * (1 - c.a) + c.r, edge.g * (1 - c.a) + c.g, edge.b * (1 - c.a) + c.b, 1};
    }
    (void)x, (void)y;
  });
  drawWell(img, [](V2 p) { return sdBox(p, {12, 20}, {1.6f, 12}, 1.5f); }, rgb(110, 70, 20));
  return img;
}

Img drawQuotaStrip() {
  Img img(340, 64);
  auto shape = [](V2 p) { return sdBox(p, {170, 32}, {166, 28}, 14); };
  drawPlate(img, shape, 4, slateMaterial(4, 60, 5), 3);
  for (int k = 0; k < 5; ++k) {
    // Slot centres run from 70 to 270 in steps of 50. Wells are 42 wide, which leaves 8 px between
    // them and 45 px to the plate's edge at both ends.
    const float x = 70.f + 50 * k;
    drawWell(img, [x](V2 p) { return sdBox(p, {x, 30}, {21, 22}, 8); }, rgb(24, 28, 40));
    // Item numbers start at 1, the loop at 0.
    drawImg(img, drawItem(k + 1, 48), x, 26, 0.8f);
    drawWell(img, [x](V2 p) { return sdBox(p, {x, 47}, {15, 2.5f}, 2.5f); }, rgb(12, 14, 22));
    // The sample bar starts 1 px inside its 30 px well and is 20 px long, so it reads as about two
    // thirds full.
    fillShape(img, whole(img), [x](V2 p) { return sdBox(p, {x - 4, 47}, {10, 1.5f}, 1.5f); }, rgb(110, 230, 140));
  }
  return img;
}

// The level-start banner: a gold-rimmed slate plaque on a red ribbon, a gold medallion with a
// play triangle in its middle and the five item kinds on the plaque's wings. Drawn from almost
// twice its size down to 480 x 160 at the screen centre.
Img drawBanner() {
  Img img(480, 160);
  const Box b = whole(img);
  // Ribbon tails with swallowtail notches, behind the plaque's ends.
  Material cloth = gradientMaterial(rgb(214, 64, 52), rgb(140, 30, 30), 50, 122, 4);
  cloth.outline = rgb(80, 16, 16);
  cloth.light = 0.5f;
  for (int side = -1; side <= 1; side += 2) {
    auto X = [side](float x) { return 240 + side * x; };
    const std::vector<V2> tail{{X(236), 60}, {X(178), 54}, {X(178), 116}, {X(236), 112}, {X(214), 85}};
    softShadow(img, b, [&](V2 p) { return sdPolygon(p, tail); }, V2{0, 3}, 4, Col{0.1f, 0, 0, 0.45f});
    fillBevel(img, b, [&](V2 p) { return sdPolygon(p, tail) - 1; }, cloth);
    // The fold where the ribbon turns under the plaque.
    const std::vector<V2> fold{{X(178), 104}, {X(160), 116}, {X(178), 116}};
    fillShape(img, b, [&](V2 p) { return sdPolygon(p, fold); }, rgb(96, 20, 22));
    // Gold hem lines along the tail.
    fillShape(img, b, [&](V2 p) { return std::min(sdSegment(p, {X(182), 62}, {X(228), 66}, 1.1f),
                                                  sdSegment(p, {X(182), 108}, {X(228), 105}, 1.1f)); },
              rgb(250, 210, 110, 0.8f));
  }
  // The plaque.
  auto plaque = [](V2 p) { return sdBox(p, {240, 82}, {172, 34}, 16); };
  drawPlate(img, plaque, 5, slateMaterial(48, 116, 6), 6);
  fillShape(img, b, [&](V2 p) { return opRing(plaque(p) + 9, 0.7f); }, rgb(150, 170, 210, 0.4f));
  // The wings: kinds 1 and 2 on the left, 4 and 5 on the right, kind 3 on the medallion's crest.
  drawImg(img, drawItem(1, 96), 116, 82, 0.46f, 1, -8);
  drawImg(img, drawItem(2, 96), 160, 82, 0.46f, 1, 6);
  drawImg(img, drawItem(4, 96), 320, 82, 0.46f, 1, -6);
  drawImg(img, drawItem(5, 96), 364, 82, 0.46f, 1, 8);
  // The medallion with its light behind.
  const V2 c{240, 80};
  glowShape(img, b, [&](V2 p) { return sdCircle(p, c, 50); }, 0, 26, rgb(255, 235, 150, 0.55f));
  softShadow(img, b, [&](V2 p) { return sdCircle(p, c, 56); }, V2{0, 4}, 6, Col{0.05f, 0.02f, 0, 0.5f});
  const auto rim = starPoints(c, 66, 55, 16, -90);
  Material goldRim = goldMaterial(4);
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, rim) - 2; }, goldRim);
  fillBevel(img, b, [&](V2 p) { return sdCircle(p, c, 50); }, goldMaterial(6));
  Material face = gradientMaterial(rgb(70, 150, 90), rgb(24, 90, 50), 36, 124, 6);
  face.outline = rgb(30, 50, 20);
  face.light = 0.5f;
  fillBevel(img, b, [&](V2 p) { return sdCircle(p, c, 41); }, face);
  // Play triangle, a little right of centre so it looks centred.
  const std::vector<V2> tri{{228, 56}, {266, 80}, {228, 104}};
  auto play = [&](V2 p) { return sdPolygon(p, tri) - 4; };
  softShadow(img, b, play, V2{2, 3}, 3, Col{0, 0.1f, 0, 0.5f});
  Material white = gradientMaterial(rgb(255, 255, 250), rgb(214, 226, 210), 50, 110, 6);
  white.outline = rgb(30, 70, 30);
  white.gloss = 0.5f;
  fillBevel(img, b, play, white);
  // A gloss arc over the medallion's face.
  fillShape(img, b, [&](V2 p) { return opSub(sdCircle(p, c, 37), sdCircle(p, c + V2{6, 12}, 38)); },
            rgb(255, 255, 255, 0.25f));
  drawImg(img, drawItem(3, 96), 240, 20, 0.36f);
  // Sparkles.
  for (V2 p : {V2{92, 46}, V2{392, 50}, V2{300, 126}, V2{176, 130}}) {
    const auto star = starPoints(p, 7, 1.6f, 4, 0);
    fillShape(img, b, [&](V2 q) { return sdPolygon(q, star); }, rgb(255, 250, 225, 0.9f));
  }
  return img;
}

}  // namespace

// Sizes and positions are fractions of w and h, so the logo can be drawn at another size. The glow
// goes first, then the items, then the wordmark over them.
Img drawLogo(int w, int h) {
  Img img(w, h);
  const float cx = w / 2.f;
  // The five item shapes on an arc above the wordmark.
  glowShape(img, whole(img), [&](V2 p) { return sdEllipse(p, {cx, h * 0.36f}, {w * 0.36f, h * 0.18f}); }, 0, h * 0.2f,
            rgb(255, 240, 190, 0.35f));
  const int order[5] = {3, 1, 5, 2, 4};
  for (int k = 0; k < 5; ++k) {
    // Angles run from -150 to -30 degrees. As y points down, the negative sine lifts the items:
    // the middle one lands at 0.24 h and the outer two at 0.43 h.
    const float a = (-150 + 30.f * k) * kPi / 180;
    const float x = cx + w * 0.33f * std::cos(a), y = h * 0.62f + h * 0.38f * std::sin(a);
    // The middle item is largest and the outer pair smallest. The scale is relative to a height of
    // 280, where the last factor is 1.
    const float s = (k == 2 ? 1.75f : k == 1 || k == 3 ? 1.5f : 1.3f) * h / 280;
    drawImg(img, drawItem(order[k], 96), x, y, s * 0.5f, 1, (k - 2) * 5.f);
  }
  // The wordmark takes the height it can while fitting the width with its outline.
  int size = int(h * 0.3f);
  // The padding grows with the letters and stays wider than the outline of 0.075 times the size:
  // at size 84 it is 16 px against 6.3.
  Mask text = textMask(dejavu("DejaVuSans-Bold.ttf"), "KORVALO", size, int(size * 0.12f) + 6, size * 0.02f);
  if (text.w > w * 0.98f) {
    // Width is taken as proportional to size. In a 400 px logo a mask 490 px wide would bring size
    // 84 down to 84 * 392 / 490, cut to 67, and the mask is then rendered again.
    size = int(size * w * 0.98f / text.w);
    text = textMask(dejavu("DejaVuSans-Bold.ttf"), "KORVALO", size, int(size * 0.12f) + 6, size * 0.02f);
  }
  WordmarkStyle st;
  st.face = [](float, float v) { return mix(rgb(255, 236, 140), rgb(215, 140, 30), clamp01(v * 1.1f)); };
  st.outline = rgb(70, 38, 14);
  // Outline and shadow are derived from the final size, so they have to be set after the shrinking
  // step.
  st.outlineWidth = size * 0.075f;
  st.shadowOffset = {size * 0.03f, size * 0.06f};
  st.shadowSoft = size * 0.06f;
  drawWordmark(img, text, {cx, h * 0.74f}, st);
  return img;
}

void addUiArt(ArtList& list) {
  addPng(list, "UI/cursor.png", drawCursor);
  addPng(list, "UI/logo3.png", [] { return drawLogo(400, 280); });
  addPng(list, "UI/loadbar.png", drawLoadBar);
  addPng(list, "UI/loadfill.png", drawLoadFill);
  addRawPng(list, "UI/coll.png", [] { return solidProbe(2, 2); });
  addRawPng(list, "UI/coll3.png", [] { return solidProbe(4, 4); });
  addPng(list, "UI/niner.png", drawNiner);
  addPng(list, "UI/helptileexpl.png", drawTileBurst);
  addPng(list, "UI/helpstoneexpl.png", drawStoneBurst);
  // 372 rows: the in-game menu, centred 15 px higher than the other small popups, keeps a
  // margin under its "continue" button (rows 473..525).
  addPng(list, "UI/popupsmall.png", [] { return drawPopup(440, 372); });
  addPng(list, "UI/popupmedium.png", [] { return drawPopup(640, 580); });
  addPng(list, "UI/popupbig.png", [] { return drawPopup(960, 620); });
  addPng(list, "UI/optionstrack.png", drawTrack);
  addPng(list, "UI/buttonlarge.png", drawLargeButton);
  addPng(list, "UI/buttonsmall.png", drawSmallButton);
  addPng(list, "UI/cb.png", drawCheckBox);
  addPng(list, "UI/h.png", drawTick);
  addRawPng(list, "UI/bnmove2.png", drawKnob);
  addPng(list, "UI/uitopfull.png", drawQuotaStrip);
  // Named by the loaders but never drawn.
  for (const char* name : {"UI/coll2.png", "UI/line.png", "UI/helparrow.png", "UI/scoresbar.png", "texts/quiet.png", "texts/loud.png"})
    addRawPng(list, name, [] { return Img(8, 8); });
  addPng(list, "texts/gameon.png", drawBanner);
}

}  // namespace kit::art
