// The game screen's HUD: top bar with its wells, the menu button, the bottom plate and strip
// and the three game-type buttons.
#include <cmath>

#include "tools/datakit/art.h"

namespace kit::art {
namespace {

// A curved arrow along an arc with a head at its end angle.
void drawCurvedArrow(Img& img, V2 c, float r, float a0, float a1) {
  auto shape = [&](V2 p) { return sdArrowArc(p, c, r, a0, a1, 2.2f, 7); };
  // The same arrow grown by 1.5 px goes down first and remains visible as a dark rim around the
  // light one.
  fillShape(img, whole(img), [&](V2 p) { return shape(p) - 1.5f; }, rgb(30, 34, 48));
  // The gradient divides by 72, the height of the game-type button, so the arrow's shading is tied
  // to that picture size.
  fillShape(img, whole(img), shape, [](V2 p) { return mix(rgb(255, 255, 255), rgb(200, 215, 235), p.y / 72); });
}

Img drawTopBar() {
  Img img(1024, 88);
  auto shape = [](V2 p) {
    const float bar = sdBox(p, {512, 20}, {540, 42});
    const float bulge = sdBox(p, {512, 40}, {148, 44}, 18);
    return smin(bar, bulge, 10);
  };
  drawPlate(img, shape, 4, slateMaterial(0, 80, 6), 5);
  const Col floor = rgb(24, 28, 40);
  drawWell(img, [](V2 p) { return sdBox(p, {122, 28}, {68, 19}, 10); }, floor);
  // The clock "hh:mm:ss" starts at x 238 and runs about 104 px in the head-bar font.
  drawWell(img, [](V2 p) { return sdBox(p, {278, 28}, {80, 19}, 10); }, floor);
  for (int k = 0; k < 5; ++k) {
    const float x = 412.f + 50 * k;
    drawWell(img, [x](V2 p) { return sdBox(p, {x, 32}, {22, 28}, 9); }, floor);
  }
  drawWell(img, [](V2 p) { return sdBox(p, {818, 28}, {84, 19}, 10); }, floor);
  drawWell(img, [](V2 p) { return sdBox(p, {967, 29}, {51, 25}, 13); }, floor);
  // Moss icon: a small clod of earth with a moss cap.
  Material earth = plainMaterial(rgb(110, 80, 45), 3);
  fillBevel(img, whole(img), [](V2 p) { return sdEllipse(p, {88, 31}, {13, 9}); }, earth);
  Material moss = plainMaterial(rgb(80, 160, 60), 3);
  fillBevel(img, whole(img), [](V2 p) {
    return std::min({sdCircle(p, {82, 25}, 7), sdCircle(p, {92, 23}, 8), sdCircle(p, {99, 28}, 5)});
  }, moss);
  // Clock icon: a round face with two hands.
  Material face = plainMaterial(rgb(230, 225, 205), 2.5f);
  face.outline = rgb(80, 60, 30);
  fillBevel(img, whole(img), [](V2 p) { return sdCircle(p, {220, 28}, 12); }, goldMaterial(3));
  fillBevel(img, whole(img), [](V2 p) { return sdCircle(p, {220, 28}, 9); }, face);
  fillShape(img, whole(img), [](V2 p) {
    return std::min(sdSegment(p, {220, 28}, {220, 21.5f}, 1.1f), sdSegment(p, {220, 28}, {225, 30}, 1.1f));
  }, rgb(50, 40, 35));
  return img;
}

Img drawMenuButton(bool hover) {
  Img img(96, 44);
  auto shape = [](V2 p) { return sdBox(p, {48, 22}, {44, 19}, 12); };
  Material body = hover ? slateMaterial(4, 40, 5) : slateMaterial(4, 40, 5);
  // Hovering swaps only the base colours for a brighter gradient, scaled to the 44 px height; the
  // other material settings stay as they are.
  if (hover) body.base = [](V2 p) { return mix(rgb(120, 150, 195), rgb(66, 84, 122), p.y / 44); };
  drawPlate(img, shape, 3, body, 3);
  // Adding 2 to the distance shrinks the outline by 2 px, so the glowing ring sits just inside the
  // button's edge.
  if (hover) glowShape(img, whole(img), [&](V2 p) { return opRing(shape(p) + 2, 1); }, 0, 3, rgb(255, 250, 220, 0.7f));
  // Bars at y = 14, 22 and 30, each preceded by its own translucent shadow 1 px lower.
  for (int i = -1; i <= 1; ++i) {
    const float y = 22.f + 8 * i;
    fillShape(img, whole(img), [y](V2 p) { return sdSegment(p, {34, y + 1}, {62, y + 1}, 2.4f); }, Col{0, 0, 0.05f, 0.4f});
    fillShape(img, whole(img), [y](V2 p) { return sdSegment(p, {34, y}, {62, y}, 2.4f); },
              hover ? rgb(255, 255, 255) : rgb(225, 230, 240));
  }
  return img;
}

Img drawBottomPlate() {
  Img img(380, 84);
  auto shape = [](V2 p) {
    const float dx = (p.x - 190) / 190;
    // The upper edge is a parabola: y = 4 in the middle, 20 at the left and right ends.
    const float top = 4 + 16 * dx * dx;
    const float slope = 32 * dx / 190;
    // A vertical gap overstates the distance to a sloping edge. Dividing by the length of (1,
    // slope) corrects this to first order, so the rim keeps an even width along the curve.
    const float curve = (top - p.y) / std::sqrt(1 + slope * slope);
    // The box ends at y = 118, below the 84 px picture, so its rounded lower corners are cut away.
    // The maximum keeps only what lies inside the box and below the curve.
    return std::max(sdBox(p, {190, 60}, {188, 58}, 14), curve);
  };
  drawPlate(img, shape, 4, slateMaterial(0, 84, 6), 0);
  for (float x : {80.f, 192.f, 304.f})
    drawWell(img, [x](V2 p) { return sdBox(p, {x, 45}, {48, 33}, 14); }, rgb(24, 28, 40));
  return img;
}

Img drawLongBar() {
  Img img(1024, 20);
  forPixels(img, whole(img), [](float, float y, Col& c) {
    Col col = mix(rgb(44, 50, 68), rgb(22, 25, 36), y / 20);
    // The tests run from the top down and overwrite the slate gradient: a dark line, 3 px of gold,
    // another dark line. Their order matters because each bound relies on the one before.
    if (y < 1) col = rgb(110, 72, 26);
    else if (y < 4) col = mix(rgb(250, 215, 120), rgb(190, 140, 55), (y - 1) / 3);
    else if (y < 5) col = rgb(90, 60, 22);
    c = {col.r, col.g, col.b, 1};
  });
  return img;
}

// The current type is shown by drawing its picture once more with light blending at up to 0.6,
// which brightens each colour by up to 60 %. Dark slate would hardly change and white not at
// all, so the plate and its floor are mid tones that light up clearly.
Img drawGameTypeButton(int type) {
  Img img(100, 72);
  auto shape = [](V2 p) { return sdBox(p, {50, 36}, {46, 32}, 14); };
  Material body = gradientMaterial(rgb(120, 140, 176), rgb(70, 86, 120), 4, 68, 5);
  body.light = 0.45f;
  body.gloss = 0.2f;
  drawPlate(img, shape, 4, body, 3);
  auto floor = [&](V2 p) { return shape(p) + 8; };
  drawWell(img, floor, rgb(66, 88, 128));
  // A soft lamp glow in the floor's middle, under the icon.
  glowShape(img, whole(img), [](V2 p) { return sdEllipse(p, {50, 37}, {18, 12}); }, 0, 22, rgb(120, 150, 200, 0.5f));
  if (type == 1) {
    drawImg(img, drawItem(1, 28), 31, 37);
    drawImg(img, drawItem(2, 28), 69, 37);
    drawCurvedArrow(img, {50, 42}, 22, 205, 335);
    drawCurvedArrow(img, {50, 32}, 22, 25, 155);
  } else if (type == 2) {
    const V2 pts[3] = {{25, 47}, {50, 27}, {75, 47}};
    auto path = [&](V2 p) { return std::min(sdSegment(p, pts[0], pts[1], 3), sdSegment(p, pts[1], pts[2], 3)); };
    fillShape(img, whole(img), [&](V2 p) { return path(p) - 1.2f; }, rgb(30, 40, 60));
    fillShape(img, whole(img), path, rgb(140, 240, 255));
    for (V2 p : pts) drawImg(img, drawItem(3, 26), p.x, p.y);
  } else {
    for (V2 p : {V2{39, 25}, V2{61, 25}, V2{39, 47}, V2{61, 47}}) drawImg(img, drawItem(4, 24), p.x, p.y);
  }
  return img;
}

}  // namespace

void addHudArt(ArtList& list) {
  addPng(list, "match3/m3uiup.png", drawTopBar);
  addPng(list, "match3/menu.png", [] { return drawMenuButton(false); });
  addPng(list, "match3/menuhover.png", [] { return drawMenuButton(true); });
  addPng(list, "match3/m3uidown.png", drawBottomPlate);
  addPng(list, "match3/m3uilongbar.png", drawLongBar);
  // Type 3 has no test of its own in the drawing function and takes the final else branch.
  for (int t = 1; t <= 3; ++t) addPng(list, "match3/gtbutt" + std::to_string(t) + ".png", [t] { return drawGameTypeButton(t); });
}

}  // namespace kit::art
