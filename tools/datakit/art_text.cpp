// FreeType rasterising of wordmark letters and labels.
#include "tools/datakit/art_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace kit::art {

// Turns strings into coverage masks with FreeType and paints those masks into pictures. A caller
// makes a mask with textMask, then hands it to drawWordmark for a shadowed, outlined and embossed
// title, or to drawText for one flat colour. The mask's padding matters to both steps: outline and
// shadow are computed on a grid of the mask's size, so whatever does not fit in the padding is cut
// off.
std::string dejavu(const std::string& file) { return "/usr/share/fonts/truetype/dejavu/" + file; }

// Lays the glyphs out along a baseline first, collecting their bounds, and only then sizes the
// mask to the ink plus pad on every side. Text is read byte by byte as character codes, so it
// should be plain ASCII. Throws if FreeType or the font cannot be opened.
Mask textMask(const std::string& fontFile, const std::string& text, int pxSize, int pad, float tracking) {
  // A library per call: FreeType objects are not shared between the kit's threads.
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("freetype init failed");
  FT_Face face;
  if (FT_New_Face(lib, fontFile.c_str(), 0, &face)) {
    FT_Done_FreeType(lib);
    throw std::runtime_error("cannot open font " + fontFile);
  }
  FT_Set_Pixel_Sizes(face, 0, pxSize);
  struct Glyph {
    int x, y, w, h;
    std::vector<unsigned char> bits;
  };
  std::vector<Glyph> glyphs;
  float penX = 0;
  FT_UInt prev = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
  for (unsigned char ch : text) {
    const FT_UInt gi = FT_Get_Char_Index(face, ch);
    // Index 0 stands for no previous glyph or one the font lacks, so neither is kerned. FreeType
    // gives the distance in 1/64 px.
    if (prev && gi && FT_HAS_KERNING(face)) {
      FT_Vector k;
      FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
      penX += k.x / 64.f;
    }
    if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER)) continue;
    const FT_GlyphSlot g = face->glyph;
    // FreeType measures bitmap_top upwards from the baseline while mask rows grow downwards, hence
    // the minus: a top of 40 becomes y = -40. The pen stays fractional and is rounded only here,
    // so rounding errors do not add up along the line.
    Glyph out{int(std::lround(penX)) + g->bitmap_left, -g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows), {}};
    // The bits are copied because the next load reuses the glyph slot.
    for (int r = 0; r < out.h; ++r)
      for (int c = 0; c < out.w; ++c) out.bits.push_back(g->bitmap.buffer[r * g->bitmap.pitch + c]);
    // A space has no bitmap, so it leaves the bounds alone but still moves the pen.
    if (out.w > 0 && out.h > 0) {
      minX = std::min(minX, out.x), minY = std::min(minY, out.y);
      maxX = std::max(maxX, out.x + out.w), maxY = std::max(maxY, out.y + out.h);
    }
    glyphs.push_back(std::move(out));
    penX += g->advance.x / 64.f + tracking;
    prev = gi;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  Mask m;
  // Without any ink the bounds keep their inverted start values, and the result is an empty mask.
  if (maxX <= minX) return m;
  m.w = maxX - minX + 2 * pad;
  m.h = maxY - minY + 2 * pad;
  m.a.assign(static_cast<std::size_t>(m.w) * m.h, 0.f);
  for (const auto& g : glyphs)
    for (int r = 0; r < g.h; ++r)
      for (int c = 0; c < g.w; ++c) {
        float& v = m.a[static_cast<std::size_t>(g.y - minY + pad + r) * m.w + (g.x - minX + pad + c)];
        // Glyph boxes may overlap after kerning, so coverage is added and capped: 200 and 100 out
        // of 255 give 1, not 1.18.
        v = std::min(1.f, v + g.bits[r * g.w + c] / 255.f);
      }
  return m;
}

// Each pixel takes the strongest neighbour, weighted by a disc with a soft edge. For radius 1.5 a
// neighbour 1 px away counts fully, a diagonal one about 0.59 and one 2 px away not at all.
Mask dilate(const Mask& m, float radius) {
  Mask out = m;
  const int r = int(std::ceil(radius));
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r && best < 1; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const float w = clamp01(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
          if (w <= 0) continue;
          best = std::max(best, m.at(x + dx, y + dy) * w);
        }
      out.a[static_cast<std::size_t>(y) * m.w + x] = best;
    }
  return out;
}

// Centres the whole mask, padding included, on c, then paints shadow, outline and face in that
// order so each covers the one before.
void drawWordmark(Img& img, const Mask& text, V2 c, const WordmarkStyle& st) {
  const int ox = int(std::lround(c.x - text.w * 0.5f)), oy = int(std::lround(c.y - text.h * 0.5f));
  const Mask outl = dilate(text, st.outlineWidth);
  // Shadow from the outlined shape.
  std::vector<float> sh = outl.a;
  blurAlpha(sh, outl.w, outl.h, st.shadowSoft);
  auto put = [&](int x, int y, Col col, float cov) {
    const int tx = ox + x, ty = oy + y;
    if (tx < 0 || ty < 0 || tx >= img.w || ty >= img.h || cov <= 0) return;
    blend(img.at(tx, ty), col, cov);
  };
  const int sx = int(std::lround(st.shadowOffset.x)), sy = int(std::lround(st.shadowOffset.y));
  for (int y = 0; y < text.h; ++y)
    for (int x = 0; x < text.w; ++x) {
      // Looks back from the target pixel to its source in the unshifted shadow.
      const int qx = x - sx, qy = y - sy;
      if (qx >= 0 && qy >= 0 && qx < text.w && qy < text.h) put(x, y, st.shadow, sh[static_cast<std::size_t>(qy) * text.w + qx]);
    }
  for (int y = 0; y < text.h; ++y)
    for (int x = 0; x < text.w; ++x) put(x, y, st.outline, outl.at(x, y));
  // Emboss: light from the top left on a blurred height of the letters.
  std::vector<float> hgt = text.a;
  blurAlpha(hgt, text.w, text.h, 2.5f);
  auto H = [&](int x, int y) {
    x = std::clamp(x, 0, text.w - 1), y = std::clamp(y, 0, text.h - 1);
    return hgt[static_cast<std::size_t>(y) * text.w + x];
  };
  // Bounds of the letters without their padding, so that the face function's 0 to 1 range spans
  // the visible letters. The max with 1 below prevents a division by zero when they are a single
  // pixel wide or high.
  int x0 = text.w, x1 = 0, y0 = text.h, y1 = 0;
  for (int y = 0; y < text.h; ++y)
    for (int x = 0; x < text.w; ++x)
      if (text.at(x, y) > 0.5f) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  for (int y = 0; y < text.h; ++y)
    for (int x = 0; x < text.w; ++x) {
      const float a = text.at(x, y);
      if (a <= 0) continue;
      const float gx = H(x + 1, y) - H(x - 1, y), gy = H(x, y + 1) - H(x, y - 1);
      const float lit = (gx * 0.6f + gy * 0.8f) * 2.2f * st.emboss;  // facing top-left is negative grad
      Col f = st.face(float(x - x0) / std::max(1, x1 - x0), float(y - y0) / std::max(1, y1 - y0));
      const float k = 1 - lit;
      f = {clamp01(f.r * k), clamp01(f.g * k), clamp01(f.b * k), f.a};
      put(x, y, f, a);
    }
}

// Here x and y are the mask's top left corner, so the ink starts one pad further in.
void drawText(Img& img, const Mask& text, int x, int y, Col c) {
  for (int yy = 0; yy < text.h; ++yy)
    for (int xx = 0; xx < text.w; ++xx) {
      const int tx = x + xx, ty = y + yy;
      if (tx < 0 || ty < 0 || tx >= img.w || ty >= img.h) continue;
      blend(img.at(tx, ty), c, text.at(xx, yy));
    }
}

}  // namespace kit::art
