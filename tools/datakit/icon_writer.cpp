// Draws the window icon (the red round item before a yellow square and a blue diamond) and writes
// it as icon32.ico: one 32x32 entry holding a 32-bit DIB with its AND mask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/datakit/canvas.h"
#include "tools/datakit/kit.h"

namespace kit {
namespace {

constexpr int kSize = 32;

struct Shade {
  float r, g, b, a;
};

// Source-over in straight alpha.
Shade over(Shade dst, Shade src) {
  const float a = src.a + dst.a * (1.f - src.a);
  if (a <= 0.f) return {0, 0, 0, 0};
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1.f - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// A shape: signed distance (negative inside) and its colour at a point, lit from the top left.
Shade paintShape(float dist, float light, Shade base, Shade rim) {
  if (dist > 0.f) return {0, 0, 0, 0};
  const bool onRim = dist > -1.3f;
  Shade c = onRim ? rim : base;
  if (!onRim) {
    const float k = std::clamp(light, -1.f, 1.f) * 0.35f;
    auto lit = [k](float v) { return k > 0 ? v + (1.f - v) * k : v * (1.f + k); };
    c = {lit(c.r), lit(c.g), lit(c.b), 1.f};
  }
  return c;
}

Shade sampleIcon(float x, float y) {
  Shade px{0, 0, 0, 0};
  // Blue diamond, back left.
  {
    const float cx = 10.f, cy = 11.f, r = 9.f;
    const float d = (std::fabs(x - cx) + std::fabs(y - cy) - r) * 0.7071f;
    px = over(px, paintShape(d, (cy - y + cx - x) / r, {0.20f, 0.45f, 0.95f, 1}, {0.05f, 0.12f, 0.35f, 1}));
  }
  // Yellow rounded square, back right.
  {
    const float cx = 22.f, cy = 10.f, half = 7.f, round = 2.5f;
    const float qx = std::fabs(x - cx) - (half - round), qy = std::fabs(y - cy) - (half - round);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    const float d = outside + std::min(std::max(qx, qy), 0.f) - round;
    px = over(px, paintShape(d, (cy - y + cx - x) / half, {0.98f, 0.82f, 0.15f, 1}, {0.40f, 0.28f, 0.02f, 1}));
  }
  // Red round item in front.
  {
    const float cx = 16.f, cy = 20.f, r = 11.f;
    const float d = std::hypot(x - cx, y - cy) - r;
    px = over(px, paintShape(d, (cy - y + cx - x) / r, {0.90f, 0.12f, 0.10f, 1}, {0.35f, 0.03f, 0.02f, 1}));
    // A small gloss spot.
    const float g = std::hypot(x - (cx - 4.f), y - (cy - 4.f)) - 2.6f;
    if (g < 0.f) px = over(px, {1, 1, 1, 0.75f});
  }
  return px;
}

Canvas drawIcon() {
  Canvas c(kSize, kSize);
  constexpr int kSub = 4;  // 4x4 samples per pixel for smooth edges
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const Shade s = sampleIcon(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub);
          r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
        }
      if (a <= 0.f) continue;
      auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
      c.at(x, y) = {byte(r / a), byte(g / a), byte(b / a), byte(a / (kSub * kSub))};
    }
  return c;
}

void put16(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::string encodeIco(const Canvas& c) {
  constexpr int kHeader = 40, kXor = kSize * kSize * 4, kAnd = kSize * 4;  // mask rows pad to 32 bits
  constexpr int kImage = kHeader + kXor + kAnd;
  std::string s;
  put16(s, 0), put16(s, 1), put16(s, 1);  // ICONDIR: reserved, type icon, one entry
  s.push_back(static_cast<char>(kSize)), s.push_back(static_cast<char>(kSize));
  s.push_back(0), s.push_back(0);  // no palette, reserved
  put16(s, 1), put16(s, 32);       // planes, bits per pixel
  put32(s, kImage), put32(s, 22);  // bytes in the image, its offset
  // BITMAPINFOHEADER: the height counts the colour and mask halves together.
  put32(s, kHeader), put32(s, kSize), put32(s, 2 * kSize);
  put16(s, 1), put16(s, 32);
  put32(s, 0), put32(s, kXor + kAnd);
  put32(s, 0), put32(s, 0), put32(s, 0), put32(s, 0);
  for (int y = kSize - 1; y >= 0; --y)  // bottom-up BGRA
    for (int x = 0; x < kSize; ++x) {
      const Rgba p = c.at(x, y);
      s.push_back(static_cast<char>(p.b)), s.push_back(static_cast<char>(p.g));
      s.push_back(static_cast<char>(p.r)), s.push_back(static_cast<char>(p.a));
    }
  for (int y = kSize - 1; y >= 0; --y)  // AND mask: 1 = transparent, for readers that ignore alpha
    for (int byteIndex = 0; byteIndex < 4; ++byteIndex) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (c.at(byteIndex * 8 + bit, y).a < 128) bits |= 0x80u >> bit;
      s.push_back(static_cast<char>(bits));
    }
  return s;
}

}  // namespace

void makeIcon(const Output& out) { writeFileBytes(out.programDir / "icon32.ico", encodeIco(drawIcon())); }

}  // namespace kit
