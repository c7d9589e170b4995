// The drawing toolkit the kit's art is made with: float pictures, shapes as signed distances
// with analytic anti-aliasing, a bevel light model, soft shadows, glows, noise and resampling.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/datakit/canvas.h"

namespace kit::art {

constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline V2 rot(V2 p, float deg) {
  const float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smooth(float e0, float e1, float v) {
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Straight (not premultiplied) colour, channels 0..1.
struct Col {
  float r = 0, g = 0, b = 0, a = 0;
};
inline Col rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Col mix(Col p, Col q, float t) {
  return {lerp(p.r, q.r, t), lerp(p.g, q.g, t), lerp(p.b, q.b, t), lerp(p.a, q.a, t)};
}
inline Col scaleRgb(Col c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
inline Col withAlpha(Col c, float a) { return {c.r, c.g, c.b, a}; }
Col hsv(float hDeg, float s, float v, float a = 1);
Col desaturate(Col c, float amount);

// A picture under construction, premultiplied alpha.
struct Img {
  int w = 0, h = 0;
  std::vector<Col> p;
  Img() = default;
  Img(int width, int height, Col fill = {});
  Col& at(int x, int y) { return p[static_cast<std::size_t>(y) * w + x]; }
  const Col& at(int x, int y) const { return p[static_cast<std::size_t>(y) * w + x]; }
  Col sample(float x, float y) const;  // bilinear, premultiplied, outside is transparent
};

// Source-over of a straight colour at coverage cov.
inline void blend(Col& dst, Col c, float cov) {
  const float a = clamp01(c.a * cov);
  dst.r = c.r * a + dst.r * (1 - a);
  dst.g = c.g * a + dst.g * (1 - a);
  dst.b = c.b * a + dst.b * (1 - a);
  dst.a = a + dst.a * (1 - a);
}
// Additive light (premultiplied add), for glows drawn into a picture.
inline void addLight(Col& dst, Col c, float cov) {
  const float a = clamp01(c.a * cov);
  dst.r += c.r * a;
  dst.g += c.g * a;
  dst.b += c.b * a;
  dst.a = std::min(1.f, dst.a + a);
}

struct Box {
  int x0, y0, x1, y1;  // half-open
};

// Runs f(x, y, Col&) over the pixel centres of a box clipped to the picture.
template <class F>
void forPixels(Img& img, Box b, F f) {
  b.x0 = std::max(b.x0, 0);
  b.y0 = std::max(b.y0, 0);
  b.x1 = std::min(b.x1, img.w);
  b.y1 = std::min(b.y1, img.h);
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) f(x + 0.5f, y + 0.5f, img.at(x, y));
}
inline Box whole(const Img& img) { return {0, 0, img.w, img.h}; }
inline Box around(V2 c, float rx, float ry) {
  return {static_cast<int>(std::floor(c.x - rx)) - 1, static_cast<int>(std::floor(c.y - ry)) - 1,
          static_cast<int>(std::ceil(c.x + rx)) + 2, static_cast<int>(std::ceil(c.y + ry)) + 2};
}

// Anti-aliased coverage of a signed distance in pixels (negative inside).
inline float cover(float d) { return clamp01(0.5f - d); }

using Sdf = std::function<float(V2)>;

// Fills a shape with a paint function of the pixel position.
template <class S, class P>
void fillShape(Img& img, Box b, S sdf, P paint) {
  forPixels(img, b, [&](float x, float y, Col& px) {
    const float d = sdf(V2{x, y});
    if (d > 0.5f) return;
    blend(px, paint(V2{x, y}), cover(d));
  });
}
template <class S>
void fillShape(Img& img, Box b, S sdf, Col c) {
  fillShape(img, b, sdf, [c](V2) { return c; });
}

// Soft shadow of a shape: coverage falls off over `soft` px around the edge.
template <class S>
void softShadow(Img& img, Box b, S sdf, V2 offset, float soft, Col c) {
  forPixels(img, b, [&](float x, float y, Col& px) {
    const float d = sdf(V2{x - offset.x, y - offset.y});
    if (d > soft) return;
    blend(px, c, 1 - smooth(-soft, soft, d));
  });
}

// Glow with a falloff by signed distance: full at `inner`, zero at `outer`.
template <class S>
void glowShape(Img& img, Box b, S sdf, float inner, float outer, Col c, bool additive = false) {
  forPixels(img, b, [&](float x, float y, Col& px) {
    const float d = sdf(V2{x, y});
    if (d >= outer) return;
    float t = 1 - clamp01((d - inner) / (outer - inner));
    t = t * t;
    if (additive) addLight(px, c, t);
    else blend(px, c, t);
  });
}

// Bevelled material: a rounded rim of width `bevel` lit from the top left, a dark outline of
// `outline` px, optional gloss. `base` gives the body colour per position.
struct Material {
  std::function<Col(V2)> base;
  Col outline{0.1f, 0.1f, 0.12f, 1};
  float outlineWidth = 1.2f;
  float bevel = 5;
  float light = 0.55f;   // strength of the rim lighting
  float gloss = 0.45f;   // strength of the specular
  float shininess = 24;
};
Material plainMaterial(Col base, float bevel = 5);
Material gradientMaterial(Col top, Col bottom, float y0, float y1, float bevel = 5);
Col shadeBevel(const Material& m, float d, V2 grad, V2 p);

template <class S>
void fillBevel(Img& img, Box b, S sdf, const Material& m) {
  forPixels(img, b, [&](float x, float y, Col& px) {
    const V2 p{x, y};
    const float d = sdf(p);
    if (d > 0.5f) return;
    const float e = 0.5f;
    const V2 g{(sdf(V2{x + e, y}) - sdf(V2{x - e, y})) / (2 * e), (sdf(V2{x, y + e}) - sdf(V2{x, y - e})) / (2 * e)};
    blend(px, shadeBevel(m, d, g, p), cover(d));
  });
}

// Shape helpers (pixel space, negative inside).
float sdCircle(V2 p, V2 c, float r);
float sdBox(V2 p, V2 c, V2 half, float radius = 0);  // rounded box
float sdSegment(V2 p, V2 a, V2 b, float r);            // capsule
float sdPolygon(V2 p, const std::vector<V2>& v);       // any simple polygon
float sdEllipse(V2 p, V2 c, V2 r);                     // close approximation
// Arc of radius r around c from a0 to a1 degrees (clockwise on screen), half thickness t.
float sdArc(V2 p, V2 c, float r, float a0, float a1, float t);
std::vector<V2> starPoints(V2 c, float rOuter, float rInner, int points, float startDeg);
std::vector<V2> regularPolygon(V2 c, float r, int sides, float startDeg);
inline float opUnion(float a, float b) { return std::min(a, b); }
inline float opSub(float a, float b) { return std::max(a, -b); }
inline float opInter(float a, float b) { return std::max(a, b); }
inline float opRound(float d, float r) { return d - r; }
inline float opRing(float d, float t) { return std::fabs(d) - t; }
float smin(float a, float b, float k);

// Deterministic value noise and fractal sums; seed picks the pattern.
float noise2(float x, float y, std::uint32_t seed);
float fbm(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f);
float noise2p(float x, float y, int period, std::uint32_t seed);  // wraps every period lattice steps
struct Rng {
  std::uint32_t s;
  explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  std::uint32_t next();
  float uni();                      // 0..1
  float range(float a, float b) { return a + (b - a) * uni(); }
  int irange(int a, int b);         // both included
};

// Picture operations.
void drawImg(Img& dst, const Img& src, float x, float y, float scale = 1, float alpha = 1, float rotDeg = 0);
void drawImgAdd(Img& dst, const Img& src, float x, float y, float scale = 1, float alpha = 1);
Img resized(const Img& src, int w, int h);  // area average when shrinking, bilinear when growing
void blurAlpha(std::vector<float>& a, int w, int h, float radius);
void blur(Img& img, float radius);
void tint(Img& img, Col c, float amount);
Canvas toCanvas(const Img& img, bool opaque = false, int minChannel = 0);
Img fromCanvas(const Canvas& c);

// Vertical gradient fill of a whole picture (sky and backdrops).
void verticalGradient(Img& img, const std::vector<std::pair<float, Col>>& stops);
Col gradientAt(const std::vector<std::pair<float, Col>>& stops, float t);

}  // namespace kit::art
