// The board's items (five kinds, their variants, stone, bomb, wildcard, door), the beetles,
// chain arrows and the cell overlays (hover glow, selection mark, pick mask, moss).
#include <cmath>

#include "tools/datakit/art.h"

namespace kit::art {
namespace {

// Item shapes are designed on a 48-unit square and drawn at any size.
struct Design {
  float s;  // pixels per unit
  V2 o;     // picture position of the design's origin
  // Inverse of placing the design: a picture position p becomes (p - o) / s. At 28 pixels s is
  // about 0.583 and o is zero, so the picture's middle (14, 14) maps to the design's middle (24,
  // 24). s must not be zero.
  V2 unit(V2 p) const { return (p - o) * (1 / s); }
};

using UnitSdf = std::function<float(V2)>;  // distance in design units

// Kinds 1 to 5 have their own hue and any other number falls back to grey. Variants pass the
// number of the kind they belong to, and the wildcard walks through 1 to 5 for its segments, so
// changing a hue here changes all of them together.
Col hueOf(int kind) {
  switch (kind) {
    case 1: return rgb(220, 40, 40);
    case 2: return rgb(40, 110, 235);
    case 3: return rgb(50, 190, 70);
    case 4: return rgb(245, 205, 40);
    case 5: return rgb(165, 70, 210);
    default: return rgb(125, 125, 130);
  }
}

// The white it mixes towards carries c's own alpha, so lightening leaves the transparency alone.
Col lighter(Col c, float t) { return mix(c, Col{1, 1, 1, c.a}, t); }

// A glossy, bevelled token: drop shadow, lit rim, dark outline and a top-left highlight.
void drawToken(Img& img, const Design& ds, const UnitSdf& shape, Col hue, float bevel = 6, float gloss = 0.6f) {
  // The shape is evaluated in design units and the result is multiplied back to pixels. Without
  // that factor the edge, bevel and outline widths, which are given in pixels, would not match the
  // distance at sizes other than 48.
  auto px = [&](V2 p) { return shape(ds.unit(p)) * ds.s; };
  const Box b = whole(img);
  // The shadow goes down first so that the body painted next covers its inner part.
  softShadow(img, b, px, V2{1.f * ds.s, 2.f * ds.s}, 2.2f * ds.s, Col{0.05f, 0.04f, 0.08f, 0.45f});
  // The gradient's ends are picture rows, so they need the origin and scale: design rows 4 and 44
  // are rows 2.3 and 25.7 of a 28 pixel picture.
  Material m = gradientMaterial(lighter(hue, 0.28f), scaleRgb(hue, 0.72f), ds.o.y + 4 * ds.s, ds.o.y + 44 * ds.s, bevel * ds.s);
  m.outline = scaleRgb(hue, 0.3f);
  m.outlineWidth = 1.3f * ds.s;
  m.gloss = 0.5f;
  fillBevel(img, b, px, m);
  // Soft window highlight, kept inside the shape.
  forPixels(img, b, [&](float x, float y, Col& c) {
    const V2 u = ds.unit({x, y});
    const float d = shape(u);
    // Pixels outside the token, or less than 1.5 units inside its edge, are left alone, which
    // keeps the highlight off the outline.
    if (d > -1.5f) return;
    const V2 q = rot(u - V2{17, 14}, 35);
    // An ellipse with half axes 8 and 4 units, since 64 and 16 are their squares; e is 0 at its
    // middle and 1 on its edge.
    const float e = (q.x * q.x) / 64 + (q.y * q.y) / 16;
    // Two fades multiply: one towards the ellipse's edge, one towards the token's edge. The second
    // is 0 at 1.5 units deep, 0.5 at 2.5 and 1 from 3.5 on, so narrow shapes such as the star get
    // a weaker highlight near their sides.
    const float a = (1 - smooth(0.45f, 1.0f, e)) * gloss * clamp01((-d - 1.5f) / 2);
    blend(c, Col{1, 1, 1, 1}, a);
  });
}

// Subtracting r pushes the outline out by r and rounds its corners, so the drawn shape is larger
// than its points. The diamond's top point is at y 4, but with r = 2 the shape reaches y 2.
float roundedPoly(V2 u, const std::vector<V2>& v, float r) { return sdPolygon(u, v) - r; }

// Scales the points about c, so k is a ratio and not a margin in units. With k = 0.42 the
// diamond's top point (24, 4) moves to (24, 15.6).
std::vector<V2> inset(const std::vector<V2>& v, V2 c, float k) {
  std::vector<V2> o;
  for (V2 p : v) o.push_back(c + (p - c) * k);
  return o;
}

const V2 kC{24, 24};
const std::vector<V2> kDiamond{{24, 4}, {41, 24}, {24, 44}, {7, 24}};
const std::vector<V2> kTriangle{{24, 7.5f}, {42, 39}, {6, 39}};

float shapeCircle(V2 u) { return sdCircle(u, kC, 20); }
float shapeDiamond(V2 u) { return roundedPoly(u, kDiamond, 2); }
float shapeTriangle(V2 u) { return roundedPoly(u, kTriangle, 3.5f); }
float shapeSquare(V2 u) { return sdBox(u, kC, {18, 18}, 7); }
float shapeStar(V2 u) {
  // Static because this function runs for each sampled point and the points never change. The
  // centre is 1.5 units low to balance the star: its top ray reaches 21 units up, while the two
  // lower rays reach only about 17 down.
  static const auto pts = starPoints({24, 25.5f}, 21, 9.5f, 5, -90);
  return roundedPoly(u, pts, 1.8f);
}

void drawKind(Img& img, const Design& ds, int kind) {
  switch (kind) {
    case 1: drawToken(img, ds, shapeCircle, hueOf(1), 7); break;
    case 2: {
      drawToken(img, ds, shapeDiamond, hueOf(2), 5);
      // A lighter table facet gives the diamond its cut.
      const auto facet = inset(kDiamond, kC, 0.42f);
      // The facet uses the same middle as the diamond and is partly transparent, so the token's
      // shading still shows through. Its colour is lightest at the top: the mix towards white
      // falls from about 0.52 at y 15.6 to 0.18 at y 32.4.
      fillShape(img, whole(img), [&](V2 p) { return sdPolygon(ds.unit(p), facet) * ds.s; },
                [&](V2 p) { return withAlpha(lighter(hueOf(2), 0.35f + 0.2f * (24 - ds.unit(p).y) / 10), 0.55f); });
      break;
    }
    case 3: drawToken(img, ds, shapeTriangle, hueOf(3), 5); break;
    case 4: drawToken(img, ds, shapeSquare, hueOf(4), 6); break;
    case 5: drawToken(img, ds, shapeStar, hueOf(5), 4); break;
  }
}

// A variant keeps its kind's hue and silhouette and is cut into facets instead: each facet runs
// from the centre to one edge of the outline and is lit by how it faces the top-left light, so
// the board and the quota icon still read as the same kind at a glance.
void drawFacetedVariant(Img& img, const Design& ds, const UnitSdf& shape, const std::vector<V2>& outline, V2 centre,
                        Col hue, float bevel) {
  // The token is complete before the facets tint it; its highlight is weaker than the default 0.6,
  // as the facets add their own light.
  drawToken(img, ds, shape, hue, bevel, 0.35f);
  const Box b = whole(img);
  // Points from the token towards the light, up and to the left as y grows downwards. Its length
  // is close to 1, so the dot product below stays at about -1 to 1.
  const V2 light = V2{-0.55f, -0.84f};
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const V2 a = outline[i], z = outline[(i + 1) % n];
    const std::vector<V2> tri{centre, a, z};
    // The direction from the centre to the middle of the edge stands for the way the facet faces.
    // The lower limit on the length avoids a division by zero if that middle falls on the centre.
    V2 m = (a + z) * 0.5f - centre;
    m = m * (1 / std::max(1e-3f, std::sqrt(dot(m, m))));
    const float lit = dot(m, light);
    // Facets turned to the light get white, the others a dark shade of the hue, each stronger the
    // more directly it faces to or away. For the diamond variant the upper left facet has lit of
    // about 0.98 and a white alpha of 0.29, the upper right one 0.17 and 0.05, and the lower right
    // one about -1 and a dark alpha of 0.32.
    const Col tint = lit > 0 ? withAlpha(rgb(255, 255, 255), 0.3f * lit) : withAlpha(scaleRgb(hue, 0.3f), -0.32f * lit);
    // The intersection stops each tint 2.2 units inside the outline, so the token's rim and dark
    // edge stay visible.
    fillShape(img, b, [&](V2 p) { return opInter(sdPolygon(ds.unit(p), tri), shape(ds.unit(p)) + 2.2f) * ds.s; }, tint);
  }
  // Light ridges where the facets meet, ending inside the rim.
  for (V2 v : outline)
    fillShape(img, b, [&](V2 p) { return opInter(sdSegment(ds.unit(p), centre, v, 0.45f), shape(ds.unit(p)) + 2.2f) * ds.s; },
              withAlpha(lighter(hue, 0.6f), 0.55f));
}

void drawRoundVariant(Img& img, const Design& ds) {
  // The ten-sided outline only cuts the facets; the silhouette stays the circle. Its edges come no
  // closer than 19 units to the centre, beyond the 17.8 where the tints stop, so no untinted
  // slivers remain between them.
  drawFacetedVariant(img, ds, shapeCircle, regularPolygon(kC, 20, 10, -90), kC, hueOf(1), 7);
}

void drawDiamondVariant(Img& img, const Design& ds) {
  // The facets meet two units above the middle, which makes the upper pair smaller than the lower
  // pair.
  drawFacetedVariant(img, ds, shapeDiamond, kDiamond, {24, 22}, hueOf(2), 5);
}

void drawPointedVariant(Img& img, const Design& ds) {
  // The facets meet at the triangle's centroid: (7.5 + 39 + 39) / 3 = 28.5.
  drawFacetedVariant(img, ds, shapeTriangle, kTriangle, {24, 28.5f}, hueOf(3), 5);
}

void drawStarVariant(Img& img, const Design& ds) {
  // These points and the centre must stay equal to those in shapeStar, or the facets and ridges
  // would no longer meet the star's tips and notches. Ten points give ten facets, two for each
  // ray.
  drawFacetedVariant(img, ds, shapeStar, starPoints({24, 25.5f}, 21, 9.5f, 5, -90), {24, 25.5f}, hueOf(5), 4);
}

// The wildcard: a burst of rays in the five item hues around a white star core.
void drawWildcard(Img& img, const Design& ds) {
  const Box b = whole(img);
  auto burst = [](V2 u) { return roundedPoly(u, starPoints(kC, 22, 12, 10, -90), 1); };
  softShadow(img, b, [&](V2 p) { return burst(ds.unit(p)) * ds.s; }, V2{ds.s, 2 * ds.s}, 2.2f * ds.s,
             Col{0.05f, 0.04f, 0.08f, 0.4f});
  Material m;
  m.base = [&](V2 p) {
    const V2 u = ds.unit(p) - kC;
    const float a = std::atan2(u.y, u.x) * 180 / kPi + 90 + 18;  // segments centred on the rays
    // a starts at 0 in the notch just before the top ray and grows clockwise. Straight up gives 18
    // and segment 0, to the right gives 108 and segment 1. Rays are 36 degrees apart, so each 72
    // degree segment holds two whole rays and colours change in the notches. The modulo catches a
    // rounding up to exactly 360.
    const int seg = int(std::floor((a < 0 ? a + 360 : a) / 72)) % 5;
    return lighter(hueOf(seg + 1), 0.15f);
  };
  m.outline = rgb(60, 40, 70);
  m.outlineWidth = 1.3f * ds.s;
  m.bevel = 4 * ds.s;
  fillBevel(img, b, [&](V2 p) { return burst(ds.unit(p)) * ds.s; }, m);
  // The core is painted over the burst and the glow over both, so this order has to stay.
  const auto core = starPoints(kC, 11, 5, 5, -90);
  Material w = plainMaterial(rgb(255, 250, 230), 3 * ds.s);
  w.outline = rgb(200, 170, 90);
  w.outlineWidth = 0.9f * ds.s;
  fillBevel(img, b, [&](V2 p) { return roundedPoly(ds.unit(p), core, 1) * ds.s; }, w);
  glowShape(img, b, [&](V2 p) { return sdCircle(ds.unit(p), kC, 3) * ds.s; }, 0, 6 * ds.s, Col{1, 1, 0.9f, 0.8f});
}

void drawStone(Img& img, const Design& ds) {
  auto rock = [](V2 u) {
    const std::vector<V2> v{{9, 6}, {27, 4}, {42, 9}, {45, 27}, {40, 43}, {21, 45}, {6, 40}, {3, 22}};
    return roundedPoly(u, v, 2.5f);
  };
  const Box b = whole(img);
  softShadow(img, b, [&](V2 p) { return rock(ds.unit(p)) * ds.s; }, V2{ds.s, 2 * ds.s}, 2.2f * ds.s, Col{0, 0, 0.05f, 0.5f});
  Material m;
  m.base = [&](V2 p) {
    const V2 u = ds.unit(p);
    // The noise is sampled in design units, so the stone shows the same pattern at any size.
    const float n = fbm(u.x * 0.18f, u.y * 0.18f, 77, 4);
    // Height adds up to 0.12 of brightness at the top and takes the same away at the bottom, on
    // top of the noise.
    return scaleRgb(rgb(125, 125, 130), 0.8f + 0.45f * n + 0.12f * (24 - u.y) / 24);
  };
  m.outline = rgb(45, 45, 50);
  m.outlineWidth = 1.4f * ds.s;
  m.bevel = 7 * ds.s;
  m.gloss = 0.15f;
  fillBevel(img, b, [&](V2 p) { return rock(ds.unit(p)) * ds.s; }, m);
  // Cracks: dark lines with a light lip below them.
  auto cracks = [](V2 u) {
    float d = sdSegment(u, {14, 12}, {21, 21}, 0.6f);
    d = std::min(d, sdSegment(u, {21, 21}, {19, 31}, 0.6f));
    d = std::min(d, sdSegment(u, {21, 21}, {30, 24}, 0.5f));
    d = std::min(d, sdSegment(u, {30, 24}, {37, 20}, 0.45f));
    d = std::min(d, sdSegment(u, {33, 34}, {38, 39}, 0.45f));
    return d;
  };
  // Shifting the sample point back moves the drawn cracks right and down by (0.6, 0.8). The light
  // copy must come before the dark one, which covers it except for the thin lip.
  fillShape(img, b, [&](V2 p) { return cracks(ds.unit(p) - V2{0.6f, 0.8f}) * ds.s; }, Col{0.85f, 0.85f, 0.88f, 0.45f});
  fillShape(img, b, [&](V2 p) { return cracks(ds.unit(p)) * ds.s; }, Col{0.15f, 0.15f, 0.18f, 0.9f});
}

void drawBomb(Img& img, const Design& ds) {
  const Box b = whole(img);
  const V2 c{22, 27};
  // Fuse first, so the cap sits over its end.
  auto fuse = [&](V2 p) {
    const V2 u = ds.unit(p);
    // The fuse starts at (30, 13), under the cap centred at (29.5, 13.5), and its end at (39, 6)
    // lies close to the spark.
    float d = sdSegment(u, {30, 13}, {35, 8}, 1.4f);
    d = std::min(d, sdSegment(u, {35, 8}, {39, 6}, 1.3f));
    return d * ds.s;
  };
  fillShape(img, b, fuse, rgb(150, 100, 50));
  softShadow(img, b, [&](V2 p) { return sdCircle(ds.unit(p), c, 16.5f) * ds.s; }, V2{ds.s, 2 * ds.s}, 2.2f * ds.s,
             Col{0, 0, 0.05f, 0.5f});
  Material m = gradientMaterial(rgb(80, 82, 108), rgb(45, 45, 60), ds.o.y + 10 * ds.s, ds.o.y + 44 * ds.s, 9 * ds.s);
  m.outline = rgb(20, 20, 30);
  m.gloss = 0.8f;
  m.shininess = 40;
  fillBevel(img, b, [&](V2 p) { return sdCircle(ds.unit(p), c, 16.5f) * ds.s; }, m);
  Material cap = plainMaterial(rgb(120, 120, 140), 2 * ds.s);
  // The cap's centre is about 15.4 units from the body's centre, just inside the radius of 16.5,
  // so the cap straddles the rim. The turn lays its long side along the rim.
  fillBevel(img, b, [&](V2 p) { return sdBox(rot(ds.unit(p) - V2{29.5f, 13.5f}, -45), {0, 0}, {4.5f, 3}, 1) * ds.s; }, cap);
  // Highlight and the spark.
  glowShape(img, b, [&](V2 p) { return sdEllipse(ds.unit(p), {16, 20}, {4.5f, 3}) * ds.s; }, -2 * ds.s, 2 * ds.s,
            Col{1, 1, 1, 0.75f});
  // The spark is built from large to small, halo, four-pointed star and pale core, since each
  // layer covers the middle of the one before.
  glowShape(img, b, [&](V2 p) { return sdCircle(ds.unit(p), {40.5f, 5.5f}, 1) * ds.s; }, 0, 6 * ds.s, rgb(255, 140, 30));
  fillShape(img, b, [&](V2 p) { return roundedPoly(ds.unit(p), starPoints({40.5f, 5.5f}, 5, 1.6f, 4, 10), 0.2f) * ds.s; },
            rgb(255, 220, 120));
  fillShape(img, b, [&](V2 p) { return sdCircle(ds.unit(p), {40.5f, 5.5f}, 1.3f) * ds.s; }, rgb(255, 255, 235));
}

void drawDoor(Img& img, const Design& ds) {
  const Box b = whole(img);
  auto door = [](V2 u) { return sdBox(u, {24, 24}, {19, 20}, 3); };
  softShadow(img, b, [&](V2 p) { return door(ds.unit(p)) * ds.s; }, V2{ds.s, 2 * ds.s}, 2.2f * ds.s, Col{0, 0, 0.05f, 0.5f});
  Material m;
  m.base = [&](V2 p) {
    const V2 u = ds.unit(p);
    // The door runs from x 5 to 43, which is four planks of 9.5 units. The floor gives x 14 plank
    // 0 and x 15 plank 1.
    const int plank = int(std::floor((u.x - 5) / 9.5f));
    // The plank number moves each plank to another part of the noise, so the grain breaks at the
    // seams. The much lower frequency in y stretches it into streaks along the planks.
    const float grain = fbm(u.x * 0.5f + plank * 13, u.y * 0.08f, 31, 3);
    // Distance from the plank's left edge, dark up to 0.2 units and full brightness from 1.2. The
    // added 95 is ten whole planks: it does not change the remainder but keeps it from turning
    // negative left of the door, because fmod takes the sign of its first argument.
    const float seam = smooth(0.2f, 1.2f, std::fabs(std::fmod(u.x - 5 + 95, 9.5f) - 0.0f));
    return scaleRgb(rgb(140, 90, 45), (0.75f + 0.4f * grain + 0.06f * (plank % 2)) * (0.55f + 0.45f * seam));
  };
  m.outline = rgb(60, 35, 15);
  m.outlineWidth = 1.3f * ds.s;
  m.bevel = 3.5f * ds.s;
  m.gloss = 0.15f;
  fillBevel(img, b, [&](V2 p) { return door(ds.unit(p)) * ds.s; }, m);
  Material iron = gradientMaterial(rgb(150, 155, 165), rgb(75, 78, 88), 0, 0, 1.8f * ds.s);
  iron.base = [](V2) { return rgb(120, 124, 134); };
  iron.outline = rgb(40, 42, 48);
  iron.outlineWidth = 0.9f * ds.s;
  for (float yb : {13.f, 35.f}) {
    // The bands are half a unit wider than the door on each side, so they appear to wrap round it.
    // The rivets follow inside the loop to lie on top of their band.
    fillBevel(img, b, [&](V2 p) { return sdBox(ds.unit(p), {24, yb}, {19.5f, 3.2f}, 0.8f) * ds.s; }, iron);
    for (float xr : {10.f, 24.f, 38.f})
      fillBevel(img, b, [&](V2 p) { return sdCircle(ds.unit(p), {xr, yb}, 1.3f) * ds.s; }, plainMaterial(rgb(190, 190, 200), 1));
  }
  // Ring handle.
  fillShape(img, b, [&](V2 p) { return opRing(sdCircle(ds.unit(p), {35, 24.5f}, 2.6f), 0.9f) * ds.s; }, rgb(60, 60, 70));
}

void drawPlaceholder(Img& img, const Design& ds, int dots, bool cross) {
  drawToken(img, ds, [](V2 u) { return sdCircle(u, kC, 17); }, rgb(140, 140, 148), 5, 0.3f);
  const Box b = whole(img);
  if (cross) {
    fillShape(img, b, [&](V2 p) {
      const V2 u = ds.unit(p);
      return std::min(sdSegment(u, {17, 17}, {31, 31}, 2), sdSegment(u, {31, 17}, {17, 31}, 2)) * ds.s;
    }, rgb(60, 60, 66));
  }
  for (int i = 0; i < dots; ++i) {
    // Dots are spread evenly on a ring of radius 7, starting at the top: two dots land at (24, 17)
    // and (24, 31). With dots = 0 the loop does not run, so the division is never reached.
    const float a = (i * 360.f / dots - 90) * kPi / 180;
    const V2 c{24 + 7 * std::cos(a), 24 + 7 * std::sin(a)};
    fillShape(img, b, [&](V2 p) { return sdCircle(ds.unit(p), c, 3) * ds.s; }, rgb(60, 60, 66));
  }
}

}  // namespace

Img drawItem(int n, int size) {
  Img img(size, size);
  const Design ds{size / 48.f, {0, 0}};
  // Variants 11, 12, 13 and 15 belong to kinds 1, 2, 3 and 5; kind 4 has none. A number without a
  // case, such as 16 or 17, returns the picture with nothing drawn on it.
  switch (n) {
    case 1: case 2: case 3: case 4: case 5: drawKind(img, ds, n); break;
    case 6: drawPlaceholder(img, ds, 0, true); break;
    case 7: drawStone(img, ds); break;
    case 8: drawPlaceholder(img, ds, 2, false); break;
    case 9: drawPlaceholder(img, ds, 3, false); break;
    case 10: drawBomb(img, ds); break;
    case 11: drawRoundVariant(img, ds); break;
    case 12: drawDiamondVariant(img, ds); break;
    case 13: drawPointedVariant(img, ds); break;
    case 14: drawWildcard(img, ds); break;
    case 15: drawStarVariant(img, ds); break;
    case 18: drawDoor(img, ds); break;
    default: break;
  }
  return img;
}

// Separate from the item hues, with its own numbering; 4 and any number outside 1 to 3 get the
// last colour.
Col beetleHue(int n) {
  switch (n) {
    case 1: return rgb(255, 200, 40);
    case 2: return rgb(70, 200, 80);
    case 3: return rgb(215, 140, 50);
    default: return rgb(220, 70, 210);
  }
}

// The power-up creature on foot: the glossy body of its holder in its colour, the holder's
// emblem on its back and the holder's eyes, with six legs and two feelers under it.
Img drawBeetle(int colour, int size) {
  Img img(size, size);
  // The beetle is designed on a 56-unit square, not the items' 48, so positions cannot be copied
  // between the two without rescaling.
  const Design ds{size / 56.f, {0, 0}};
  const Box b = whole(img);
  const Col hue = beetleHue(colour);
  const Col leg = rgb(55, 40, 45);
  auto at = [&](V2 p) { return ds.unit(p); };
  auto legs = [&](V2 p) {
    const V2 u = at(p);
    float d = 1e9f;
    // Each part is written once as an offset from the middle line x = 28 and mirrored by the sign.
    // The minimum joins front, middle and hind leg and the knobbed feeler into one shape, so
    // overlapping joints show no edges.
    for (int side : {-1, 1}) {
      const float sx = float(side);
      d = std::min(d, sdSegment(u, {28 + 12 * sx, 22}, {28 + 21 * sx, 16}, 1.6f));
      d = std::min(d, sdSegment(u, {28 + 21 * sx, 16}, {28 + 23 * sx, 10}, 1.4f));
      d = std::min(d, sdSegment(u, {28 + 15 * sx, 32}, {28 + 25 * sx, 33}, 1.6f));
      d = std::min(d, sdSegment(u, {28 + 12 * sx, 42}, {28 + 20 * sx, 49}, 1.6f));
      d = std::min(d, sdSegment(u, {28 + 20 * sx, 49}, {28 + 20 * sx, 53}, 1.4f));
      d = std::min(d, sdSegment(u, {28 + 4 * sx, 12}, {28 + 9 * sx, 4}, 1.2f));
      d = std::min(d, sdCircle(u, {28 + 9.5f * sx, 3.5f}, 1.8f));
    }
    return d * ds.s;
  };
  auto body = [&](V2 p) { return sdEllipse(at(p), {28, 31}, {17.5f, 19.5f}) * ds.s; };
  softShadow(img, b, body, V2{ds.s, 2 * ds.s}, 2.5f * ds.s, Col{0, 0, 0.05f, 0.45f});
  // Legs go before the body, which hides their inner ends: the front leg starts at (40, 22),
  // inside the body's ellipse.
  fillShape(img, b, legs, leg);
  // Lit like the holder's glass: bright towards the top-left, the colour deepening to the rim.
  Material m;
  const V2 core{22, 22};
  m.base = [&](V2 p) {
    // Measured from a point up and to the left of the body's middle, so the bright spot sits off
    // centre; the colour is fully deepened 26 units away.
    const float r = len(at(p) - core) / 26;
    return mix(mix(hue, rgb(255, 255, 240), 0.45f), scaleRgb(hue, 0.8f), clamp01(r));
  };
  m.outline = scaleRgb(hue, 0.3f);
  m.outlineWidth = 1.3f * ds.s;
  m.bevel = 5 * ds.s;
  m.gloss = 0.8f;
  m.shininess = 30;
  fillBevel(img, b, body, m);
  const float k = 0.42f * ds.s;
  // The emblem helpers are given picture positions, not design units, so the mark's place and size
  // are scaled here.
  const V2 mark = V2{29, 35} * ds.s;
  auto emblem = [&](V2 p) { return powerEmblem(colour, p, mark, k); };
  // The same emblem grown by 1.2 units and painted dark first leaves a border around the pale one
  // drawn over it.
  fillShape(img, b, [&](V2 p) { return emblem(p) - 1.2f * ds.s; }, withAlpha(scaleRgb(hue, 0.35f), 0.8f));
  fillShape(img, b, emblem, withAlpha(rgb(255, 255, 250), 0.92f));
  paintEmblemColour(img, colour, mark, k);
  fillShape(img, b, [&](V2 p) { return sdArc(at(p), {28, 31}, 14.5f, 200, 250, 1.6f) * ds.s; }, rgb(255, 255, 255, 0.55f));
  for (int side : {-1, 1}) drawFriendlyEye(img, V2{28 + 6.5f * side, 16.5f} * ds.s, 0.62f * ds.s);
  return img;
}

namespace {

Img drawArrow(int dir) {
  Img img(24, 24);
  // Chevron pointing right, turned for the other directions.
  const float turn[] = {0, 0, 180, 90, -90};
  auto chevron = [&](V2 p) {
    // Turning the sample point by the opposite angle turns the drawn chevron by the wanted one.
    const V2 u = rot(p - V2{12, 12}, -turn[dir]);
    return std::min(sdSegment(u, {-4, -7}, {4, 0}, 2.6f), sdSegment(u, {4, 0}, {-4, 7}, 2.6f));
  };
  fillShape(img, whole(img), [&](V2 p) { return chevron(p) - 1.6f; }, rgb(40, 40, 55));
  fillShape(img, whole(img), chevron, [](V2 p) { return mix(rgb(255, 255, 255), rgb(215, 225, 240), p.y / 24); });
  return img;
}

// Hover glint: a soft rounded-square glow, brightest near the rim, for additive drawing.
Img drawCellGlow() {
  Img img(48, 48);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    const float d = sdBox({x, y}, {24, 24}, {19, 19}, 8);
    // Outside the rim the light falls off from 0.9 as a bell curve.
    float a = std::exp(-d * d / 18) * 0.9f;
    // Inside, the light falls more slowly and never below 0.25. Both formulas give 0.9 at d = 0,
    // so no step shows at the rim.
    if (d < 0) a = std::max(a, 0.25f + 0.65f * std::exp(-d * d / 40));
    // Fades the light to nothing between 18 and 24 pixels from the middle along either axis, so
    // the glow is not cut off at the picture's border.
    a *= 1 - smooth(18, 24, std::max(std::fabs(x - 24), std::fabs(y - 24)));
    addLight(c, rgb(255, 240, 185), a);
  });
  return img;
}

Img drawCellMark() {
  Img img(48, 48);
  // The glow and the ring use the same shape and must be changed together; the glow comes first so
  // that the ring stays crisp on top.
  glowShape(img, whole(img), [](V2 p) { return opRing(sdBox(p, {24, 24}, {20, 20}, 7), 2); }, 0, 3.5f, rgb(120, 230, 255, 0.8f));
  fillShape(img, whole(img), [](V2 p) { return opRing(sdBox(p, {24, 24}, {20, 20}, 7), 2); },
            [](V2 p) { return mix(rgb(240, 255, 255), rgb(110, 220, 250), p.y / 48); });
  return img;
}

// Pick mask: hard-edged white disc of diameter 40, nothing else.
Img drawCellMask() {
  Img img(48, 48);
  // Squared distances are compared with 20 * 20 = 400, with no coverage step, so a pixel is either
  // fully white or untouched.
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    if ((x - 24) * (x - 24) + (y - 24) * (y - 24) <= 400) c = {1, 1, 1, 1};
  });
  return img;
}

// Noise that wraps every 48 px, so neighbouring moss cells meet without a seam in the texture.
float tileNoise(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Octaves have 4, 8, 16 and 32 noise cells across the 48 pixels. As these are whole numbers, x
    // = 48 lands exactly one period after x = 0, which is what makes each octave wrap.
    const int period = 4 << o;
    sum += amp * noise2p(x * period / 48, y * period / 48, period, seed + o);
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights, 1.875 for four octaves, keeps the result in the range of a
  // single octave, so thresholds need not depend on the octave count. At least one octave is
  // needed, or this is 0 / 0.
  return sum / norm;
}

Img drawMoss() {
  Img img(48, 48);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    const float earth = tileNoise(x, y, 11, 4);
    // The shift and the other seed keep the moss from following the earth's pattern; the shifted
    // noise still wraps, as it repeats every 48 pixels.
    const float moss = tileNoise(x + 7, y + 3, 23, 4);
    Col col = scaleRgb(rgb(110, 80, 45), 0.75f + 0.5f * earth);
    // Below 0.46 bare earth shows, above 0.56 full moss. The light tips start at 0.62, so they
    // appear only where the moss is already solid.
    const float m = smooth(0.46f, 0.56f, moss);
    const Col green = scaleRgb(rgb(70, 140, 50), 0.7f + 0.6f * tileNoise(x, y, 41, 3));
    col = mix(col, green, m);
    // Little light tips on the moss blobs.
    col = mix(col, rgb(150, 200, 90), smooth(0.62f, 0.72f, moss) * 0.5f);
    c = {col.r, col.g, col.b, 1};
  });
  return img;
}

}  // namespace

void addItemArt(ArtList& list) {
  // The list skips 16 and 17, for which drawItem has no drawing. A new item needs both a case
  // there and its number here.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18})
    addPng(list, "match3/item1-" + std::to_string(n) + ".png", [n] { return drawItem(n, 48); });
  for (int d = 1; d <= 4; ++d) addPng(list, "match3/arrow" + std::to_string(d) + ".png", [d] { return drawArrow(d); });
  addRawPng(list, "match3/cell.png", drawCellGlow);
  addPng(list, "match3/cellmark.png", drawCellMark);
  addRawPng(list, "match3/cellmask.png", drawCellMask);
  addPng(list, "match3/moss.png", drawMoss);
}

}  // namespace kit::art
