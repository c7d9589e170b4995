// Drawing toolkit: shapes, light model, noise and picture operations for the kit's art.
#include "tools/datakit/art_raster.h"

namespace kit::art {

// Implements the pixel, shape and noise layer under the art. Img stores colour already multiplied
// by alpha: pictures are filled, sampled, blended, tinted and blurred in that form, fromCanvas
// converts into it, and toCanvas divides it out again when not opaque. The shape functions return
// signed distances in pixels, negative inside, with y pointing down, and shadeBevel turns such a
// distance and its gradient into a lit colour. Noise depends just on coordinates and seed, while
// Rng advances its own state with each call.
Col hsv(float hDeg, float s, float v, float a) {
  hDeg = std::fmod(hDeg, 360.f);
  // fmod keeps the sign, so a hue of -30 has to be lifted to 330 before the sector tests.
  if (hDeg < 0) hDeg += 360;
  // c is the spread between the largest and smallest channel, x the middle one and m the base
  // added to all three. Hue 90 at full s and v gives c = 1, x = 0.5, m = 0, so (0.5, 1, 0).
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(hDeg / 60, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (hDeg < 60) r = c, g = x;
  else if (hDeg < 120) r = x, g = c;
  else if (hDeg < 180) g = c, b = x;
  else if (hDeg < 240) g = x, b = c;
  else if (hDeg < 300) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m, a};
}

Col desaturate(Col c, float amount) {
  // The weights add up to 1, so a grey keeps its value.
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return mix(c, Col{l, l, l, c.a}, amount);
}

Img::Img(int width, int height, Col fill) : w(width), h(height), p(static_cast<std::size_t>(width) * height) {
  const Col pm{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a};
  std::fill(p.begin(), p.end(), pm);
}

Col Img::sample(float x, float y) const {
  // Pixel centres lie at half coordinates. After this shift sample(0.5, 0.5) returns pixel (0, 0)
  // unmixed.
  x -= 0.5f;
  y -= 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto get = [&](int xx, int yy) -> Col {
    // Outside counts as fully transparent, so borders fade out. As colours are premultiplied, such
    // neighbours add no dark fringe of their own.
    if (xx < 0 || yy < 0 || xx >= w || yy >= h) return {};
    return at(xx, yy);
  };
  const Col a = get(x0, y0), b = get(x0 + 1, y0), c = get(x0, y0 + 1), d = get(x0 + 1, y0 + 1);
  auto l2 = [&](float p, float q, float r, float s) { return lerp(lerp(p, q, fx), lerp(r, s, fx), fy); };
  return {l2(a.r, b.r, c.r, d.r), l2(a.g, b.g, c.g, d.g), l2(a.b, b.b, c.b, d.b), l2(a.a, b.a, c.a, d.a)};
}

Material plainMaterial(Col base, float bevel) {
  Material m;
  m.base = [base](V2) { return base; };
  m.outline = scaleRgb(base, 0.35f);
  m.bevel = bevel;
  return m;
}

Material gradientMaterial(Col top, Col bottom, float y0, float y1, float bevel) {
  Material m;
  m.base = [=](V2 p) { return mix(top, bottom, smooth(y0, y1, p.y)); };
  m.outline = scaleRgb(bottom, 0.35f);
  m.bevel = bevel;
  return m;
}

// d is the signed distance at p and grad its direction of growth, pointing out of the shape. The
// material needs a base function and a bevel above zero, which is used as a divisor.
Col shadeBevel(const Material& m, float d, V2 grad, V2 p) {
  Col base = m.base(p);
  const float depth = -d;
  // Height profile: a quarter-round rim of width bevel, flat inside.
  const float t = clamp01(depth / m.bevel);
  // The tilt falls evenly from 2.2 at the edge to 0 at depth bevel, so the surface is flat from
  // there inward.
  const float slope = 2.2f * (1 - t);
  float gl = len(grad);
  // The gradient can vanish, as in the middle of a circle; dividing by 1 instead leaves the normal
  // pointing straight up.
  if (gl < 1e-4f) gl = 1;
  float nx = grad.x / gl * slope, ny = grad.y / gl * slope, nz = 1;
  const float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= nl, ny /= nl, nz /= nl;
  const float lx = -0.45f, ly = -0.62f, lz = 0.64f;
  const float diff = nx * lx + ny * ly + nz * lz;  // 0.64 on the flat top
  // Subtracting 0.64 makes the flat top exactly 1, so it keeps its base colour. With light 0.8, an
  // edge facing the light gets about 1.41, and the opposite edge would go below zero but stops at
  // 0.3.
  const float shade = std::max(0.3f, 1 + m.light * (diff - 0.64f) * 1.6f);
  // Blinn specular with the viewer straight above.
  float hx = lx, hy = ly, hz = lz + 1;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl, hy /= hl, hz /= hl;
  // The last factor leaves the flat inside 15 percent of the highlight, so the gloss gathers on
  // the rim.
  const float spec = std::pow(std::max(0.f, nx * hx + ny * hy + nz * hz), m.shininess) * m.gloss * (1 - t * 0.85f);
  Col c{base.r * shade + spec, base.g * shade + spec, base.b * shade + spec, base.a};
  c.r = clamp01(c.r), c.g = clamp01(c.g), c.b = clamp01(c.b);
  // At a depth equal to the outline width the mix is half and half, which softens the inner border
  // of the outline over 1 px.
  if (m.outlineWidth > 0) c = mix(m.outline, c, clamp01(depth - m.outlineWidth + 0.5f));
  return c;
}

float sdCircle(V2 p, V2 c, float r) { return len(p - c) - r; }

float sdBox(V2 p, V2 c, V2 half, float radius) {
  // The radius is taken out of half here and put back at the end, so rounding cuts the corners
  // without growing the box. It should not exceed the smaller half size.
  const float qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float sdSegment(V2 p, V2 a, V2 b, float r) {
  const V2 pa = p - a, ba = b - a;
  // h is the nearest place along the segment, from 0 to 1. The lower limit on the divisor turns a
  // segment of zero length into a plain circle.
  const float h = clamp01(dot(pa, ba) / std::max(1e-6f, dot(ba, ba)));
  return len(pa - ba * h) - r;
}

// The last point joins the first, and either winding direction works. The list must not be empty,
// and neighbouring points must differ because dot(e, e) is a divisor.
float sdPolygon(V2 p, const std::vector<V2>& v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const V2 e = v[j] - v[i], w = p - v[i];
    const V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge that crosses the ray from p flips the sign, so an odd count means inside. The
    // mixed comparisons, >= and <, keep a corner shared by two edges from being counted twice.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float sdEllipse(V2 p, V2 c, V2 r) {
  const V2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
  const float k = len(q);
  // The gradient is zero at the centre, so the formula below cannot be used there.
  if (k < 1e-5f) return -std::min(r.x, r.y);
  // Distance scaled by the local gradient length: good near the edge, where it matters.
  const V2 g{q.x / r.x, q.y / r.y};
  // For equal radii this is exactly len - r; for unequal ones it is an estimate.
  return (k - 1) * k / std::max(1e-5f, len(g));
}

std::vector<V2> starPoints(V2 c, float rOuter, float rInner, int points, float startDeg) {
  std::vector<V2> v;
  // Outer and inner corners alternate, beginning with an outer one at startDeg. Five points give
  // ten corners, 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    const float a = (startDeg + i * 180.f / points) * kPi / 180;
    const float r = (i % 2) ? rInner : rOuter;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

std::vector<V2> regularPolygon(V2 c, float r, int sides, float startDeg) {
  std::vector<V2> v;
  for (int i = 0; i < sides; ++i) {
    const float a = (startDeg + i * 360.f / sides) * kPi / 180;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

float sdArc(V2 p, V2 c, float r, float a0, float a1, float t) {
  const V2 q = p - c;
  float a = std::atan2(q.y, q.x) * 180 / kPi;
  while (a < a0) a += 360;
  while (a > a0 + 360) a -= 360;
  // The angle now lies between a0 and a0 + 360, so a1 may exceed 360. For an arc from 180 to 400,
  // a point at 20 degrees becomes 380 and counts as on the arc. t is half the stroke width.
  if (a <= a1) return std::fabs(len(q) - r) - t;
  const V2 e0{c.x + r * std::cos(a0 * kPi / 180), c.y + r * std::sin(a0 * kPi / 180)};
  const V2 e1{c.x + r * std::cos(a1 * kPi / 180), c.y + r * std::sin(a1 * kPi / 180)};
  // Beyond the ends, the distance to the nearer end point gives round caps.
  return std::min(len(p - e0), len(p - e1)) - t;
}

float smin(float a, float b, float k) {
  // Once a and b differ by k or more, h is 0 or 1 and the result is the plain minimum. Where they
  // are equal it is k / 4 lower, 2 px for k = 8, which fills the joint.
  const float h = clamp01(0.5f + 0.5f * (b - a) / k);
  return lerp(b, a, h) - k * h * (1 - h);
}

static float hash2(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic wraps without undefined behaviour, so negative cell coordinates are fine
  // here.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777215.f;
}

float noise2(float x, float y, std::uint32_t seed) {
  // floor rather than a plain cast keeps the cells equal in size across zero, where a cast would
  // round towards it.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  // The easing has zero slope at the cell borders, which hides the grid lines in the result.
  const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  const float a = hash2(xi, yi, seed), b = hash2(xi + 1, yi, seed), c = hash2(xi, yi + 1, seed),
              d = hash2(xi + 1, yi + 1, seed);
  return lerp(lerp(a, b, u), lerp(c, d, u), v);
}

float noise2p(float x, float y, int period, std::uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  // The second modulo handles negative cells: with period 8, -1 becomes 7. Wrapping the right and
  // lower neighbours as well makes the pattern repeat without a seam.
  auto w = [period](int i) { return ((i % period) + period) % period; };
  const float a = hash2(w(xi), w(yi), seed), b = hash2(w(xi + 1), w(yi), seed), c = hash2(w(xi), w(yi + 1), seed),
              d = hash2(w(xi + 1), w(yi + 1), seed);
  return lerp(lerp(a, b, u), lerp(c, d, u), v);
}

float fbm(float x, float y, std::uint32_t seed, int octaves, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise2(x, y, seed + i * 101);
    norm += amp;
    amp *= gain;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 9.7f;
  }
  // Dividing by the summed amplitudes keeps the result within 0 to 1 for any gain above zero; at
  // least one octave is needed.
  return sum / norm;
}

// This is a xorshift generator: a state of zero would stay zero forever, so s has to start at
// another value.
std::uint32_t Rng::next() {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}
// The divisor is one more than the largest 24-bit value, so the result stays below 1.
float Rng::uni() { return (next() & 0xffffff) / 16777216.f; }
// Both ends are included, and b must not be below a.
int Rng::irange(int a, int b) { return a + static_cast<int>(next() % static_cast<std::uint32_t>(b - a + 1)); }

void drawImg(Img& dst, const Img& src, float x, float y, float scale, float alpha, float rotDeg) {
  // (x, y) is where the source's centre lands. Strong shrinking first averages the source down.
  const Img* s = &src;
  Img small;
  if (std::fabs(scale) < 0.75f) {
    // Sampling reads four pixels at a time, so strong shrinking without this average would skip
    // source pixels and look ragged.
    small = resized(src, std::max(1, int(std::lround(src.w * std::fabs(scale)))),
                    std::max(1, int(std::lround(src.h * std::fabs(scale)))));
    s = &small;
  }
  // Rounding and the minimum of 1 px make the reduced size inexact, so these ratios map source
  // units to the picture really sampled.
  const float kx = float(s->w) / src.w, ky = float(s->h) / src.h;
  // Half the diagonal covers the picture at any angle.
  const float r = 0.5f * std::sqrt(float(src.w * src.w + src.h * src.h)) * std::fabs(scale);
  forPixels(dst, around({x, y}, r, r), [&](float px, float py, Col& d) {
    // Goes backwards from the target pixel by undoing the rotation, then the scale, so no holes
    // appear. The scale must not be zero.
    const V2 q = rot(V2{px - x, py - y}, -rotDeg) * (1 / scale);
    const Col c = s->sample(q.x * kx + s->w * 0.5f, q.y * ky + s->h * 0.5f);
    if (c.a <= 0) return;
    const float a = c.a * alpha;
    // c already contains its own alpha, so it is multiplied by the extra alpha alone; using a here
    // would darken soft edges.
    d.r = c.r * alpha + d.r * (1 - a);
    d.g = c.g * alpha + d.g * (1 - a);
    d.b = c.b * alpha + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
  });
}

void drawImgAdd(Img& dst, const Img& src, float x, float y, float scale, float alpha) {
  const Img s = std::fabs(scale - 1) < 1e-3f ? src
                                               : resized(src, std::max(1, int(std::lround(src.w * scale))),
                                                         std::max(1, int(std::lround(src.h * scale))));
  // Placement snaps to whole pixels, unlike in drawImg.
  const int ox = int(std::lround(x - s.w * 0.5f)), oy = int(std::lround(y - s.h * 0.5f));
  for (int yy = 0; yy < s.h; ++yy)
    for (int xx = 0; xx < s.w; ++xx) {
      const int tx = ox + xx, ty = oy + yy;
      if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
      const Col c = s.at(xx, yy);
      Col& d = dst.at(tx, ty);
      // Light adds up and stops at 1, and alpha grows with it, so a glow also shows on a
      // transparent target.
      d.r = std::min(1.f, d.r + c.r * alpha);
      d.g = std::min(1.f, d.g + c.g * alpha);
      d.b = std::min(1.f, d.b + c.b * alpha);
      d.a = std::min(1.f, d.a + c.a * alpha);
    }
}

Img resized(const Img& src, int w, int h) {
  Img out(w, h);
  const float fx = float(src.w) / w, fy = float(src.h) / h;
  // Bilinear sampling is used when neither side shrinks. If just one side does, the area average
  // below handles both.
  if (fx <= 1 && fy <= 1) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.at(x, y) = src.sample((x + 0.5f) * fx, (y + 0.5f) * fy);
    return out;
  }
  // Area average: each output pixel integrates its footprint on the source.
  for (int y = 0; y < h; ++y) {
    const float y0 = y * fy, y1 = (y + 1) * fy;
    for (int x = 0; x < w; ++x) {
      const float x0 = x * fx, x1 = (x + 1) * fx;
      Col acc{};
      float wsum = 0;
      for (int sy = int(y0); sy < std::min(src.h, int(std::ceil(y1))); ++sy) {
        // The weight is the share of the source row inside the footprint. Going from 3 rows to 2,
        // output row 0 covers 0 to 1.5 and takes weights 1 and 0.5.
        const float wy = std::min(y1, sy + 1.f) - std::max(y0, float(sy));
        for (int sx = int(x0); sx < std::min(src.w, int(std::ceil(x1))); ++sx) {
          const float wx = std::min(x1, sx + 1.f) - std::max(x0, float(sx));
          const float wgt = wx * wy;
          const Col& c = src.at(sx, sy);
          acc.r += c.r * wgt, acc.g += c.g * wgt, acc.b += c.b * wgt, acc.a += c.a * wgt;
          wsum += wgt;
        }
      }
      if (wsum > 0) acc = {acc.r / wsum, acc.g / wsum, acc.b / wsum, acc.a / wsum};
      out.at(x, y) = acc;
    }
  }
  return out;
}

static void boxBlurLine(float* v, int n, int stride, int r, std::vector<float>& tmp) {
  tmp.resize(n);
  // The line is overwritten as the window moves, so the old values are read from this copy. The
  // stride lets the same code walk rows and columns.
  for (int i = 0; i < n; ++i) tmp[i] = v[i * stride];
  float acc = 0;
  const float inv = 1.f / (2 * r + 1);
  auto get = [&](int i) { return (i < 0 || i >= n) ? 0.f : tmp[i]; };
  for (int i = -r; i <= r; ++i) acc += get(i);
  for (int i = 0; i < n; ++i) {
    v[i * stride] = acc * inv;
    // The window moves by one: a value enters on the right and one leaves on the left, so the cost
    // does not grow with r. Values past the ends count as 0, which fades the borders.
    acc += get(i + r + 1) - get(i - r);
  }
}

void blurAlpha(std::vector<float>& a, int w, int h, float radius) {
  // Three box passes come close to a Gaussian blur. Radius 6 gives r = 4, and even a radius of 0
  // blurs by 1 px.
  const int r = std::max(1, int(std::lround(radius / 1.7f)));
  std::vector<float> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) boxBlurLine(&a[static_cast<std::size_t>(y) * w], w, 1, r, tmp);
    for (int x = 0; x < w; ++x) boxBlurLine(&a[x], h, w, r, tmp);
  }
}

void blur(Img& img, float radius) {
  std::vector<float> ch(img.p.size());
  for (int c = 0; c < 4; ++c) {
    // Indexing from r relies on Col holding r, g, b and a as adjacent floats in that order.
    for (std::size_t i = 0; i < ch.size(); ++i) ch[i] = (&img.p[i].r)[c];
    blurAlpha(ch, img.w, img.h, radius);
    for (std::size_t i = 0; i < ch.size(); ++i) (&img.p[i].r)[c] = ch[i];
  }
}

void tint(Img& img, Col c, float amount) {
  for (auto& p : img.p) {
    // The target colour is scaled by the pixel's own alpha, so clear pixels stay clear and the
    // outline is unchanged.
    p.r = lerp(p.r, c.r * p.a, amount);
    p.g = lerp(p.g, c.g * p.a, amount);
    p.b = lerp(p.b, c.b * p.a, amount);
  }
}

static std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255)); }

Canvas toCanvas(const Img& img, bool opaque, int minChannel) {
  Canvas c(img.w, img.h);
  for (std::size_t i = 0; i < img.p.size(); ++i) {
    const Col& p = img.p[i];
    Rgba& o = c.px[i];
    if (opaque) {
      // Premultiplied colour is taken as it stands, so see-through parts come out as if laid over
      // black.
      o = {to8(p.r), to8(p.g), to8(p.b), 255};
    } else if (p.a <= 0.5f / 255) {
      // Alpha this low would round to 0. Leaving here avoids dividing by it, and the channel
      // minimum below does not touch clear pixels.
      o = {0, 0, 0, 0};
      continue;
    } else {
      o = {to8(p.r / p.a), to8(p.g / p.a), to8(p.b / p.a), to8(p.a)};
    }
    if (minChannel > 0) {
      // The cast needs a minimum of at most 255.
      const auto m = static_cast<std::uint8_t>(minChannel);
      o.r = std::max(o.r, m), o.g = std::max(o.g, m), o.b = std::max(o.b, m);
    }
  }
  return c;
}

Img fromCanvas(const Canvas& c) {
  Img img(c.width, c.height);
  for (std::size_t i = 0; i < c.px.size(); ++i) {
    const Rgba& s = c.px[i];
    const float a = s.a / 255.f;
    img.p[i] = {s.r / 255.f * a, s.g / 255.f * a, s.b / 255.f * a, a};
  }
  return img;
}

Col gradientAt(const std::vector<std::pair<float, Col>>& stops, float t) {
  // The stops must be in rising order and not empty; values outside their range take the end
  // colours.
  if (t <= stops.front().first) return stops.front().second;
  // Two stops may share a position for a hard step: the earlier one already catches that t, so the
  // division by their distance of zero is not reached.
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].first)
      return mix(stops[i - 1].second, stops[i].second,
                 smooth(0, 1, (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first)));
  return stops.back().second;
}

void verticalGradient(Img& img, const std::vector<std::pair<float, Col>>& stops) {
  for (int y = 0; y < img.h; ++y) {
    const Col c = gradientAt(stops, (y + 0.5f) / img.h);
    // Pixels are replaced, not blended, and the plain stop colours are premultiplied on the way
    // in.
    for (int x = 0; x < img.w; ++x) img.at(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  }
}

}  // namespace kit::art
