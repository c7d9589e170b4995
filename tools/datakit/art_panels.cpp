// The house style of the interface: gold rims, slate and wood bodies and recessed wells.
#include "tools/datakit/art.h"

namespace kit::art {

// Provides the shared materials and panel parts. Shapes come in as signed-distance functions,
// negative inside, so adding a number pulls an outline inward by that many pixels. drawPlate uses
// this to stack a gold rim and the caller's body from one shape, and drawWell probes the shape at
// shifted points to find its shaded and lit edges.
Material goldMaterial(float bevel) {
  Material m;
  m.base = [](V2) { return rgb(222, 170, 62); };
  m.outline = rgb(96, 62, 20);
  m.outlineWidth = 1.2f;
  m.bevel = bevel;
  m.light = 0.8f;
  m.gloss = 0.7f;
  m.shininess = 18;
  return m;
}

Material slateMaterial(float y0, float y1, float bevel) {
  Material m = gradientMaterial(rgb(70, 84, 110), rgb(36, 42, 60), y0, y1, bevel);
  m.outline = rgb(20, 24, 34);
  // A width of 0 makes shadeBevel skip the outline, so the colour above matters only if a caller
  // sets a width.
  m.outlineWidth = 0;
  m.light = 0.35f;
  m.gloss = 0.12f;
  return m;
}

Material woodMaterial(float bevel, std::uint32_t seed) {
  Material m;
  m.base = [seed](V2 p) {
    // The noise is scaled far less along x than along y, which stretches the grain sideways.
    const float ring = fbm(p.x * 0.012f, p.y * 0.09f, seed, 4);
    const float streak = 0.5f + 0.5f * std::sin((p.y * 0.35f + ring * 14) * 1.3f);
    return scaleRgb(rgb(150, 96, 50), 0.78f + 0.22f * streak + 0.18f * (ring - 0.5f));
  };
  m.outline = rgb(60, 34, 14);
  m.outlineWidth = 1.2f;
  m.bevel = bevel;
  m.light = 0.6f;
  m.gloss = 0.15f;
  return m;
}

void drawPlate(Img& img, const Sdf& shape, float rim, const Material& body, float shadow) {
  const Box b = whole(img);
  if (shadow > 0) softShadow(img, b, shape, V2{0, shadow * 0.5f}, shadow, Col{0.02f, 0.02f, 0.06f, 0.55f});
  fillBevel(img, b, shape, goldMaterial(std::max(2.f, rim * 0.7f)));
  // Works on a copy, so the caller's material keeps its outline.
  Material in = body;
  in.outlineWidth = 0;
  // A thin dark line separates the rim from the body.
  fillShape(img, b, [&](V2 p) { return shape(p) + rim - 1; }, rgb(70, 46, 16));
  // The body starts 1 px deeper than the dark fill, which leaves the separating line visible.
  fillBevel(img, b, [&](V2 p) { return shape(p) + rim; }, in);
}

void drawWell(Img& img, const Sdf& shape, Col floor) {
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const V2 p{x, y};
    const float d = shape(p);
    if (d > 0.5f) return;
    // Shadow cast by the upper edge, and a light lip along the lower edge.
    const float shadowed = smooth(-3.5f, 1.5f, shape(p - V2{1.2f, 3.f}));
    // The second factor compares the distance 2 px further down: it grows at a lower edge and
    // shrinks at an upper one, so the light stays low.
    const float lip = smooth(-1.5f, 0.f, d) * smooth(-0.5f, 1.5f, shape(p + V2{0, 2.f}) - d);
    Col col = mix(floor, scaleRgb(floor, 0.45f), shadowed * 0.8f);
    col = mix(col, rgb(235, 200, 130), lip * 0.55f);
    blend(c, col, cover(d));
  });
}

float sdArrowArc(V2 p, V2 c, float r, float a0, float a1, float thick, float head) {
  const float ae = a1 * kPi / 180;
  const V2 tip{c.x + r * std::cos(ae), c.y + r * std::sin(ae)};
  const V2 dir{-std::sin(ae), std::cos(ae)};  // tangent, clockwise
  const V2 side{std::cos(ae), std::sin(ae)};
  const std::vector<V2> tri{tip + dir * head, tip - dir * (head * 0.15f) + side * (head * 0.85f),
                            tip - dir * (head * 0.15f) - side * (head * 0.85f)};
  // Turns a length into degrees: head 7 on radius 14 gives about 26.
  const float back = head * 0.9f / r * 180 / kPi;  // the shaft stops inside the head
  return std::min(sdArc(p, c, r, a0, a1 - back, thick), sdPolygon(p, tri) - 0.5f);
}

}  // namespace kit::art
