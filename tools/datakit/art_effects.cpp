// Effect sprites: glows, sparkles, flares, debris chips and the thrown dynamite. Most are
// drawn additively by the game, so they fade to a transparent surround.
#include <cmath>

#include "tools/datakit/art.h"

namespace kit::art {

// Sparkle, glow disc and most dirt chips with the same index take their colour from here, so the
// three sprites numbered 3 share one cyan. Index 9 has no case of its own and gets the default
// orange, as would an index out of range.
Col effectHue(int i) {
  switch (i) {
    case 1: return rgb(190, 215, 255);
    case 2: return rgb(90, 230, 90);
    case 3: return rgb(60, 225, 240);
    case 4: return rgb(255, 200, 50);
    case 5: return rgb(235, 80, 225);
    case 6: return rgb(220, 150, 60);
    case 7: return rgb(175, 175, 185);
    case 8: return rgb(255, 140, 195);
    default: return rgb(255, 100, 40);
  }
}

namespace {

// Light of a given colour over a transparent surround: alpha carries the falloff.
void putLight(Col& px, Col c, float a) {
  // Callers pass plain sums, such as 1 + 0.55 for core and halo at the middle of the logo glow, so
  // the weight has to be brought back to 0..1 here.
  a = clamp01(a);
  blend(px, Col{c.r, c.g, c.b, 1}, a);
}

// Ray intensity around an angle: n rays whose lengths vary with a fixed pattern.
float rays(float angleDeg, float r, float radius, int n, const float* lengths, float width) {
  float best = 0;
  for (int i = 0; i < n; ++i) {
    // The table must hold at least 2n values: n reaches, then n angle offsets in units of 10
    // degrees. With kLen10 and n = 10, ray 1 points to 36 - 3 = 33 degrees.
    const float a = i * 360.f / n + lengths[n + i] * 10;
    // The remainder wraps the difference to -180..180, so a pixel at 179 degrees lies 2 degrees
    // from a ray at -179, not 358.
    float d = std::fabs(std::remainder(angleDeg - a, 360.f));
    const float reach = radius * lengths[i];
    // Falls from 1 at the centre to 0 at the ray's own tip and stays 0 beyond it. A reach of zero
    // would divide by zero, so the lengths must be positive.
    const float along = clamp01(1 - r / reach);
    // The ray tapers: full width at the centre, 30 percent of it at the tip.
    const float w = width * (0.3f + 0.7f * along);
    // Taking the strongest ray instead of the sum keeps the middle, where the rays overlap, from
    // growing brighter with n.
    best = std::max(best, along * along * std::exp(-d * d / (w * w)));
  }
  return best;
}

// Ten reaches as fractions of the radius, then ten offsets that shift the rays by at most 8
// degrees from their even 36-degree spacing.
const float kLen10[20] = {0.98f, 0.6f, 0.82f, 0.5f, 0.92f, 0.66f, 0.75f, 0.55f, 0.88f, 0.7f,
                          0.5f, -0.3f, 0.2f, 0.8f, -0.6f, 0.1f, 0.4f, -0.2f, 0.7f, -0.5f};
const float kUneven[20] = {0.95f, 0.62f, 0.85f, 0.55f, 0.99f, 0.7f, 0.9f, 0.6f, 0.8f, 0.66f,
                           0.3f, -0.4f, 0.6f, 0.1f, -0.7f, 0.5f, -0.2f, 0.8f, -0.5f, 0.2f};

Img drawLogoGlow() {
  Img img(256, 256);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    const float dx = x - 128, dy = y - 128, r = std::sqrt(dx * dx + dy * dy) / 128;
    const float ang = std::atan2(dy, dx) * 180 / kPi;
    const float core = std::exp(-r * r * 9);
    const float halo = std::exp(-r * r * 3.2f) * 0.55f;
    const float ray = rays(ang, r, 1.0f, 8, kUneven, 5.5f) * 0.55f;
    // The halo alone is still about 0.02 at r = 1, which would show as a faint square edge, so the
    // sum is faded out over the last fifth of the radius.
    const float a = (core + halo + ray) * (1 - smooth(0.8f, 1.0f, r));
    putLight(c, mix(rgb(255, 230, 140), rgb(255, 255, 245), core), a);
  });
  return img;
}

Img drawRays() {
  Img img(256, 256);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    const float dx = x - 128, dy = y - 128, r = std::sqrt(dx * dx + dy * dy) / 128;
    const float ang = std::atan2(dy, dx) * 180 / kPi;
    // The last factor dims the inner 15 percent, where the rays run together, so the sprite has an
    // open centre instead of a bright blob.
    const float ray = rays(ang, r, 1.0f, 10, kLen10, 5) * (1 - smooth(0.85f, 1.0f, r)) * smooth(0.0f, 0.15f, r);
    putLight(c, rgb(255, 255, 250), ray * 0.8f);
  });
  return img;
}

Img drawBombFlare() {
  Img img(160, 160);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float dx = x - 80, dy = y - 80, r = std::sqrt(dx * dx + dy * dy) / 80;
    const float ang = std::atan2(dy, dx) * 180 / kPi;
    const float ray = rays(ang, r, 1.0f, 10, kLen10, 7);
    const float core = std::exp(-r * r * 40);
    const float body = std::exp(-r * r * 7);
    // The factor 1.4 holds full yellow until body drops below about 0.71, which is at r = 0.22;
    // from there the colour runs to orange. The white core is mixed in afterwards so that it wins
    // in the middle.
    Col col = mix(rgb(255, 140, 30), rgb(255, 220, 70), clamp01(body * 1.4f));
    col = mix(col, rgb(255, 255, 245), core);
    const float a = clamp01(core + body * 0.8f + ray) * (1 - smooth(0.85f, 1.0f, r));
    putLight(c, col, a);
  });
  return img;
}

Img drawGlowStar() {
  Img img(64, 64);
  const auto star = starPoints({32, 32}, 30, 11, 5, -90);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float d = sdPolygon({x, y}, star);
    const float r = std::hypot(x - 32, y - 32) / 32;
    // The distance is negative inside the star. Strength is full until 4 px inside the outline,
    // then drops by a factor e for every 4 px, which leaves about 0.37 on the outline itself.
    const float a = clamp01(std::exp(-std::max(0.f, d + 4) / 4) * (1 - r * 0.6f)) * (1 - smooth(0.9f, 1.0f, r));
    putLight(c, mix(rgb(255, 215, 90), rgb(255, 255, 240), std::exp(-r * r * 12)), a);
  });
  return img;
}

Img drawSparkle(int i) {
  Img img(32, 32);
  const Col hue = effectHue(i);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    // Folding both axes with fabs makes the four quarters identical and keeps the linear streak
    // falloffs below from exceeding 1.
    const float dx = std::fabs(x - 16), dy = std::fabs(y - 16), r = std::hypot(dx, dy) / 16;
    // Four points: thin streaks along the axes, a round soft body and a white centre.
    const float streak = std::exp(-dy * dy / 2.2f) * (1 - dx / 16) + std::exp(-dx * dx / 2.2f) * (1 - dy / 16);
    const float body = std::exp(-r * r * 10);
    // The 0.75 moves the fade out to r between about 1.13 and 1.33, so it clears the corners but
    // leaves the streaks whole up to the picture's edge.
    const float a = clamp01(streak * 0.9f + body) * (1 - smooth(0.85f, 1.0f, r * 0.75f));
    putLight(c, mix(hue, rgb(255, 255, 255), clamp01(std::exp(-r * r * 30) + streak * 0.25f)), a);
  });
  return img;
}

Img drawGlowDisc(int i) {
  Img img(64, 64);
  const Col hue = effectHue(i);
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    const float dx = x - 32, dy = y - 32;
    const float ang = std::atan2(dy, dx);
    // Five soft lobes of different size, so a turning glow shows its turn.
    const float lobes = 1 + 0.09f * std::sin(5 * ang) + 0.05f * std::sin(ang + 1.3f);
    const float r = std::hypot(dx, dy) / (32 * lobes);
    const float a = std::exp(-r * r * 4.5f) * (1 - smooth(0.75f, 1.0f, r));
    putLight(c, mix(hue, rgb(255, 255, 255), std::exp(-r * r * 16) * 0.6f), a);
  });
  return img;
}

Img drawDirt(int i) {
  Img img(16, 16);
  // A fixed seed per index gives the same chip on each run. Adding, removing or reordering draws
  // from rng changes the shapes.
  Rng rng(900 + i);
  std::vector<V2> chip;
  const int n = i == 6 ? 4 : 7;
  for (int k = 0; k < n; ++k) {
    // With seven corners the spacing is 51 degrees and the jitter at most 15 either way, so
    // neighbours keep their order and the outline does not cross itself.
    const float a = (k * 360.f / n + rng.range(-15, 15)) * kPi / 180;
    float r = rng.range(4.2f, 6.8f);
    if (i == 6) r = (k % 2) ? 2.2f : 7.2f;  // splinter: long and thin
    chip.push_back({8 + r * std::cos(a), 8 + r * std::sin(a) * (i == 6 ? 0.9f : 1)});
  }
  Col base = i == 2 ? rgb(90, 120, 50) : i == 6 ? rgb(185, 120, 55) : i == 7 ? rgb(130, 130, 136) : effectHue(i);
  Material m = plainMaterial(base, 2.5f);
  m.outlineWidth = 0.8f;
  m.gloss = 0.2f;
  // Subtracting 0.6 grows and rounds the polygon. The splinter's tips then reach 7.2 + 0.6 = 7.8
  // px from the centre, just within the 8 px half-width.
  fillBevel(img, whole(img), [&](V2 p) { return sdPolygon(p, chip) - 0.6f; }, m);
  if (i == 2)
    fillShape(img, whole(img), [](V2 p) { return sdCircle(p, {7, 6}, 2.6f); }, rgb(110, 80, 45));
  return img;
}

Img drawDynamite() {
  Img img(48, 48);
  const Box b = whole(img);
  // Position and angle of the stick. The paper bands repeat the same offset and 35-degree turn, so
  // the two must be changed together.
  auto stick = [](V2 p) { return sdBox(rot(p - V2{22, 27}, 35), {0, 0}, {6.5f, 15}, 3); };
  softShadow(img, b, stick, V2{1, 2}, 2, Col{0, 0, 0.05f, 0.45f});
  Material m = plainMaterial(rgb(210, 40, 30), 5);
  m.gloss = 0.5f;
  fillBevel(img, b, stick, m);
  // Paper bands.
  for (float t : {-8.f, 8.f})
    fillShape(img, b, [t](V2 p) { return opInter(sdBox(rot(p - V2{22, 27}, 35), {0, t}, {7, 1.6f}), 0); },
              rgb(240, 215, 160, 0.9f));
  // Fuse out of the top end, curling to the spark.
  fillShape(img, b, [](V2 p) {
    return std::min(sdSegment(p, {30.5f, 14}, {34, 9}, 1.3f), sdSegment(p, {34, 9}, {38.5f, 8}, 1.2f));
  }, rgb(120, 100, 80));
  // The spark is layered from soft to hard: orange glow, yellow star, near-white dot. Another
  // order would bury the smaller shapes.
  glowShape(img, b, [](V2 p) { return sdCircle(p, {39.5f, 7.5f}, 1.5f); }, 0, 7, rgb(255, 160, 40));
  fillShape(img, b, [](V2 p) { return sdPolygon(p, starPoints({39.5f, 7.5f}, 6, 2, 4, 20)); }, rgb(255, 225, 120));
  fillShape(img, b, [](V2 p) { return sdCircle(p, {39.5f, 7.5f}, 1.6f); }, rgb(255, 255, 240));
  return img;
}

}  // namespace

void addEffectArt(ArtList& list) {
  addRawPng(list, "effects/logoglow.png", drawLogoGlow);
  addRawPng(list, "effects/rays2.png", drawRays);
  addRawPng(list, "effects/bombflare.png", drawBombFlare);
  addRawPng(list, "effects/glowstar.png", drawGlowStar);
  for (int i = 1; i <= 9; ++i) {
    const std::string n = std::to_string(i);
    // The index is captured by value because the callable is handed to the list and must not refer
    // to the loop variable.
    addRawPng(list, "effects/glb" + n + ".png", [i] { return drawSparkle(i); });
    addRawPng(list, "effects/glo" + n + ".png", [i] { return drawGlowDisc(i); });
    addPng(list, "effects/dirt" + n + ".png", [i] { return drawDirt(i); });
  }
  addPng(list, "effects/dynamite.png", drawDynamite);
}

}  // namespace kit::art
