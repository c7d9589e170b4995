// Story pages (wordless scenes of the beetles' journey through the stages) and the splash
// pages: the maker's wordmark and the title card.
#include <cmath>

#include "tools/datakit/art.h"
#include "tools/datakit/art_text.h"

namespace kit::art {
namespace {

// Paints the story pages and the two splash pages, and adds them to the kit's art list under their
// output names. A page function starts a fresh 1024 by 768 picture and works from back to front,
// backdrop first and then props, figures and lettering, because later blends cover earlier ones.
// The scene helpers paint straight into the picture they are handed and share no state. Those that
// need chance make their own generator from a fixed seed, so their layout does not depend on which
// pages were painted before.
void vignette(Img& img, float strength) {
  forPixels(img, whole(img), [&](float x, float y, Col& c) {
    // The squared distance is 0 at the centre, 1 at the middle of a side and 2 in a corner. Fading
    // from 0.6 to 2 leaves the centre untouched, darkens a side's middle by about 0.2 of the
    // strength and the corners by nearly all of it.
    const float vx = (x - img.w / 2.f) / (img.w / 2.f), vy = (y - img.h / 2.f) / (img.h / 2.f);
    blend(c, rgb(12, 10, 24), strength * smooth(0.6f, 2.0f, vx * vx + vy * vy));
  });
}

void pageNumeral(Img& img, int n) {
  const V2 c{78, 78};
  fillBevel(img, around(c, 52, 52), [&](V2 p) { return sdCircle(p, c, 46); }, goldMaterial(6));
  Material in = plainMaterial(rgb(245, 235, 205), 6);
  in.outlineWidth = 0;
  fillBevel(img, around(c, 52, 52), [&](V2 p) { return sdCircle(p, c, 38); }, in);
  // Two digits get the smaller size so that 10 to 12 still fit the inner disc, which is 76 px
  // across.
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

// Base is the middle of the ground line and s scales the whole house: the walls rise 0.9 s and the
// roof peaks at 1.6 s, so s = 120 gives a ridge 192 px up. Parts outside the box b are cut off, so
// it must grow with them.
void drawCottage(Img& img, V2 base, float s) {
  const Box b = around(base + V2{0, -s}, s * 1.6f, s * 1.4f);
  softShadow(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.45f}, {s * 0.9f, s * 0.45f}); }, V2{8, 6}, 10,
             Col{0, 0, 0.05f, 0.35f});
  Material wall = plainMaterial(rgb(235, 215, 175), 4);
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.45f}, {s * 0.9f, s * 0.45f}, 3); }, wall);
  // The eaves sit at 0.85 s, slightly below the wall top at 0.9 s, so the roof overlaps the wall
  // and leaves no gap.
  const std::vector<V2> roof{base + V2{-s * 1.1f, -s * 0.85f}, base + V2{0, -s * 1.6f}, base + V2{s * 1.1f, -s * 0.85f}};
  Material r = plainMaterial(rgb(190, 70, 50), 6);
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, roof) - 3; }, r);
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{-s * 0.35f, -s * 0.3f}, {s * 0.17f, s * 0.3f}, 3); },
            plainMaterial(rgb(120, 75, 40), 3));
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{s * 0.4f, -s * 0.5f}, {s * 0.2f, s * 0.16f}, 2); },
            plainMaterial(rgb(255, 220, 120), 2));
}

void drawSignpost(Img& img, V2 base, float s) {
  const Box b = around(base + V2{0, -s}, s * 1.2f, s * 1.2f);
  Material wood = woodMaterial(3, 9);
  fillBevel(img, b, [&](V2 p) { return sdBox(p, base + V2{0, -s * 0.9f}, {s * 0.07f, s * 0.9f}, 2); }, wood);
  const std::vector<V2> sign{base + V2{-s * 0.6f, -s * 1.6f}, base + V2{s * 0.55f, -s * 1.6f}, base + V2{s * 0.8f, -s * 1.4f},
                             base + V2{s * 0.55f, -s * 1.2f}, base + V2{-s * 0.6f, -s * 1.2f}};
  fillBevel(img, b, [&](V2 p) { return sdPolygon(p, sign) - 2; }, wood);
}

void drawFirework(Img& img, V2 c, float r, Col hue, std::uint32_t seed) {
  Rng rng(seed);
  glowShape(img, around(c, r * 1.5f, r * 1.5f), [&](V2 p) { return sdCircle(p, c, r * 0.2f); }, 0, r, withAlpha(hue, 0.35f), true);
  for (int k = 0; k < 18; ++k) {
    // Rays stand 20 degrees apart and the jitter is at most 0.1 radian, about 6 degrees, so
    // neighbours cannot swap places.
    const float a = k * 20 * kPi / 180 + rng.range(-0.1f, 0.1f);
    const V2 d{std::cos(a), std::sin(a)};
    const V2 p0 = c + d * (r * 0.25f), p1 = c + d * (r * rng.range(0.8f, 1.05f));
    fillShape(img, around(c, r * 1.2f, r * 1.2f), [&](V2 p) { return sdSegment(p, p0, p1, 1.6f); }, withAlpha(hue, 0.9f));
    glowShape(img, around(p1, 8, 8), [&](V2 p) { return sdCircle(p, p1, 1.5f); }, 0, 6, rgb(255, 255, 240, 0.9f), true);
  }
}

// The four beetles walking in a line, the leader in front.
void drawTravellers(Img& img, V2 lead, float size, float spacing) {
  // Counts down so that the leader, k = 0, is painted last and lies on top where beetles overlap.
  // With a spacing of 92 the last one walks 276 px behind.
  for (int k = 3; k >= 0; --k) {
    const Img b = drawBeetle(k + 1, int(size));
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
    // Taking the middle of each slot keeps items off the arc's ends. For three items t is 1/6, 1/2
    // and 5/6, so with yMax 420 they sit near x 333, 520 and 707 at y 335, 250 and 335 before the
    // jitter.
    const float t = (k + 0.5f) / count;
    const V2 p{240 + 560 * t + rng.range(-30, 30), yMax - 170 * std::sin(t * kPi) + rng.range(-25, 25)};
    glowShape(img, around(p, 40, 40), [&](V2 q) { return sdCircle(q, p, 14); }, 0, 34, rgb(255, 250, 220, 0.45f));
    drawImg(img, drawItem(kind, 96), p.x, p.y, rng.range(0.55f, 0.75f), 1, rng.range(-20, 20));
  }
}

Img storyPage(int p) {
  Img img(1024, 768);
  // Pages 1 and 2 share stage 1, and pages 3 to 11 show stages 2 to 10. Page 12 returns to stage
  // 10, as p - 1 would give 11.
  const int stage = p <= 2 ? 1 : p == 12 ? 10 : p - 1;
  drawLandscape(img, stage, 5000 + p * 31, 0.52f);
  if (p == 1) {
    drawCottage(img, {690, 600}, 120);
    drawTravellers(img, {560, 640}, 96, 92);
  } else if (p == 2) {
    drawSignpost(img, {760, 690}, 110);
    drawTravellers(img, {600, 630}, 96, 92);
    scatterItems(img, 90 + p, 3, 420);
  } else if (p == 12) {
    // Night has fallen over the last stage: fireworks for the journey's end.
    forPixels(img, whole(img), [](float, float y, Col& c) { blend(c, rgb(20, 14, 50), 0.45f * (1 - y / 768)); });
    // The bursts come after the night tint, which would otherwise dim them. Different seeds keep
    // their rays from matching.
    drawFirework(img, {260, 170}, 90, rgb(255, 200, 60), 1);
    drawFirework(img, {520, 110}, 70, rgb(90, 230, 120), 2);
    drawFirework(img, {420, 300}, 60, rgb(235, 90, 225), 3);
    drawFirework(img, {700, 220}, 80, rgb(90, 200, 255), 4);
    drawTravellers(img, {640, 630}, 100, 100);
  } else {
    drawTravellers(img, {360 + 40.f * (p % 3), 620}, 92, 88);
    scatterItems(img, 90 + p, 4, 450);
  }
  vignette(img, 0.6f);
  // Drawn after the vignette so that the badge in the corner is not darkened.
  pageNumeral(img, p);
  return img;
}

Img makerPage() {
  Img img(1024, 768);
  forPixels(img, whole(img), [](float x, float y, Col& c) {
    const float r = std::hypot((x - 512) / 512, (y - 384) / 384);
    const Col col = mix(rgb(40, 46, 70), rgb(12, 13, 22), clamp01(r));
    c = {col.r, col.g, col.b, 1};
  });
  // A small house-shaped mark above the wordmark.
  const std::vector<V2> house{{472, 300}, {512, 262}, {552, 300}, {552, 340}, {472, 340}};
  Material m = goldMaterial(5);
  fillBevel(img, whole(img), [&](V2 p) { return opSub(sdPolygon(p, house) - 2, sdBox(p, {512, 326}, {10, 15}, 2)); }, m);
  // The pad of 12 leaves room for the 3 px outline, the 4 px drop of the shadow and its blur of 5,
  // since drawWordmark paints nothing outside the mask.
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
  // Full strength starts 40 px inside the ellipse and fades to nothing 160 px outside it. The logo
  // goes on afterwards, so this stays a halo behind it.
  glowShape(img, whole(img), [](V2 p) { return sdEllipse(p, {512, 360}, {300, 180}); }, -40, 160, rgb(255, 250, 225, 0.55f));
  const Img logo = drawLogo(680, 476);
  drawImg(img, logo, 512, 360);
  vignette(img, 0.5f);
  return img;
}

}  // namespace

void addStoryArt(ArtList& list) {
  // The lambda copies p, so every entry keeps its own page number after the loop has moved on.
  for (int p = 1; p <= 12; ++p) addJpeg(list, "story/story" + std::to_string(p) + ".jpg", [p] { return storyPage(p); });
  addPng(list, kMakerPage, makerPage);
  addJpeg(list, kTitlePage, titlePage);
}

}  // namespace kit::art
