// FreeType rasterising and the outline/shadow layers of the game's bitmap fonts.
#include "tools/datakit/glyph_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kit {
namespace {

// Renders single characters with FreeType and splits them into the three layers of a font record.
// GlyphRasteriser owns the library and face handles and returns plain copies of the grey bitmaps.
// buildLayeredGlyph places such ink in a cell of the line's height and colours it as the face. It
// then widens that coverage into the border and blurs the border into the shadow, so each layer
// depends on the one before. Offsets stored with the layers keep the three aligned at the pen.
FT_Face asFace(void* p) { return static_cast<FT_Face>(p); }

// FreeType measures in 1/64 px; adding 32 before the shift rounds to nearest, so 100 (1.56 px)
// becomes 2.
int roundedPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Each face pixel's colour comes from one gradient over the whole cell, so all glyphs of a line
// share it.
Rgba gradientAt(const FontStyle& s, int y) {
  // Runs from 0 on the top row to 1 on the last. A single-row line would divide by zero, hence the
  // test.
  const float t = s.lineHeight > 1 ? static_cast<float>(y) / (s.lineHeight - 1) : 0.f;
  auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  return {mix(s.faceTop.r, s.faceBottom.r), mix(s.faceTop.g, s.faceBottom.g),
          mix(s.faceTop.b, s.faceBottom.b), 255};
}

// Grey-level dilation by a disc of radius r, anti-aliased at its rim.
std::vector<float> dilate(const std::vector<float>& src, int w, int h, int r, int& outW, int& outH) {
  outW = w + 2 * r;
  outH = h + 2 * r;
  std::vector<float> dst(static_cast<std::size_t>(outW) * outH, 0.f);
  struct Tap { int dx, dy; float weight; };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Full weight up to r - 0.5, then a one pixel ramp. For r = 2, distance 1 weighs 1, distance
      // 2 weighs 0.5, and the corner at 2.83 drops out.
      const float weight = std::clamp(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
      if (weight > 0.f) taps.push_back({dx, dy, weight});
    }
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      float best = 0.f;
      for (const Tap& t : taps) {
        // The output is r larger on each side, so subtracting r leads back to source coordinates.
        const int sx = x - r + t.dx, sy = y - r + t.dy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        // Taking the maximum rather than a sum keeps coverage at 1 or below where taps overlap.
        best = std::max(best, src[static_cast<std::size_t>(sy) * w + sx] * t.weight);
      }
      dst[static_cast<std::size_t>(y) * outW + x] = best;
    }
  return dst;
}

// Pads by `pad` and applies two 3x3 box passes: a cheap, soft blur of about 2 px.
std::vector<float> blurPadded(const std::vector<float>& src, int w, int h, int pad, int& outW, int& outH) {
  outW = w + 2 * pad;
  outH = h + 2 * pad;
  std::vector<float> a(static_cast<std::size_t>(outW) * outH, 0.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y + pad) * outW + x + pad] = src[static_cast<std::size_t>(y) * w + x];
  std::vector<float> b(a.size());
  // Each pass spreads ink by one pixel, so a padding of 2 holds both without cutting the blur.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < outH; ++y)
      for (int x = 0; x < outW; ++x) {
        float sum = 0.f;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < outW && sy < outH) sum += a[static_cast<std::size_t>(sy) * outW + sx];
          }
        // Always divides by 9: neighbours outside the picture count as empty.
        b[static_cast<std::size_t>(y) * outW + x] = sum / 9.f;
      }
    // After the swap a holds the newest result, ready for the next pass or the return.
    a.swap(b);
  }
  return a;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

GlyphRasteriser::GlyphRasteriser(const std::string& ttfPath, int pixelSize) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("fonts: FreeType failed to start");
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, ttfPath.c_str(), 0, &face)) {
    // The destructor does not run when a constructor throws, so the library has to be closed here.
    FT_Done_FreeType(lib);
    throw std::runtime_error("fonts: cannot open " + ttfPath);
  }
  face_ = face;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  ascender_ = roundedPixels(face->size->metrics.ascender);
  // FreeType gives the descender as negative below the baseline. It is stored positive so that
  // ascender plus descender is the box height.
  descender_ = -roundedPixels(face->size->metrics.descender);
}

GlyphRasteriser::~GlyphRasteriser() {
  // The face goes first, since it belongs to the library closed next.
  FT_Done_Face(asFace(face_));
  FT_Done_FreeType(static_cast<FT_Library>(library_));
}

GlyphInk GlyphRasteriser::render(int code) {
  GlyphInk ink;
  FT_Face face = asFace(face_);
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  // Index 0 means the font lacks the character. That and a failed load both return the default
  // ink, which is drawn as a blank.
  if (!index || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return ink;
  const FT_GlyphSlot g = face->glyph;
  ink.advance = roundedPixels(g->advance.x);
  ink.left = g->bitmap_left;
  ink.top = g->bitmap_top;
  ink.width = static_cast<int>(g->bitmap.width);
  ink.rows = static_cast<int>(g->bitmap.rows);
  ink.alpha.resize(static_cast<std::size_t>(ink.width) * ink.rows);
  for (int y = 0; y < ink.rows; ++y)
    for (int x = 0; x < ink.width; ++x)
      ink.alpha[static_cast<std::size_t>(y) * ink.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
  return ink;
}

// Measured from a rendered H, so it matches the hinted pixels.
int GlyphRasteriser::capHeight() { return render('H').top; }

int GlyphRasteriser::widestDigit() {
  int widest = 0;
  for (int c = '0'; c <= '9'; ++c) widest = std::max(widest, render(c).advance);
  return widest;
}

LayeredGlyph buildLayeredGlyph(const FontStyle& style, const GlyphInk& ink, int baseline, int fixedAdvance) {
  LayeredGlyph out;
  const int H = style.lineHeight, b = style.border;
  // At least 1, so the pen moves on even for a character without an advance.
  const int advance = std::max(1, fixedAdvance > 0 ? fixedAdvance : ink.advance);
  int inkX = std::max(0, ink.left);  // the face picture may not start left of the pen
  // Digits are centred in their common width: 8 px of ink in an advance of 14 starts at 3. Ink
  // wider than the advance starts at 0.
  if (fixedAdvance > 0) inkX = std::max(0, (fixedAdvance - ink.width) / 2);
  // FreeType counts top upwards from the baseline while rows run downwards.
  const int inkY = baseline - ink.top;

  // Coverage in the cell; ink that would poke out above or below the cell is clipped.
  const int cellW = std::max(1, ink.width > 0 ? inkX + ink.width : advance);
  std::vector<float> cover(static_cast<std::size_t>(cellW) * H, 0.f);
  int inkRight = 0;
  for (int y = 0; y < ink.rows; ++y) {
    const int cy = inkY + y;
    if (cy < 0 || cy >= H) continue;
    for (int x = 0; x < ink.width; ++x) {
      const unsigned char a = ink.alpha[static_cast<std::size_t>(y) * ink.width + x];
      if (!a) continue;
      cover[static_cast<std::size_t>(cy) * cellW + inkX + x] = a / 255.f;
      // Tracks the column after the last visible pixel; if it stays 0, nothing was drawn and the
      // character counts as blank.
      inkRight = std::max(inkRight, inkX + x + 1);
    }
  }

  const bool blank = inkRight == 0;
  // A narrow digit's picture is widened to the full advance, so digits that fit it measure alike.
  const int faceW = blank ? advance : std::max(inkRight, fixedAdvance);
  out.face.picture = Canvas(faceW, H);
  for (int y = 0; y < H; ++y) {
    const Rgba colour = gradientAt(style, y);
    for (int x = 0; x < faceW; ++x) {
      if (x >= cellW) {
        // These columns right of the ink exist in widened digits; they carry colour with zero
        // alpha.
        if (!blank) out.face.picture.at(x, y) = {colour.r, colour.g, colour.b, 0};
        continue;
      }
      // Colour under zero alpha too, so filtered sampling never pulls dark fringes in.
      const float a = cover[static_cast<std::size_t>(y) * cellW + x];
      if (!blank) out.face.picture.at(x, y) = {colour.r, colour.g, colour.b, toByte(a)};
    }
  }
  // A blank's measured width is its advance, so "points + one space" right-aligns as intended.
  out.face.place = {0, 0, blank ? advance : faceW, H, advance};

  if (blank) {
    // Blank layers still need a real picture, or their pass would stop advancing the pen.
    out.border.picture = Canvas(1, 1);
    out.border.place = {-b, -b, 1, 1, advance};
    out.shadow.picture = Canvas(1, 1);
    out.shadow.place = {-b + 2, -b + 3, 1, 1, advance};
    return out;
  }

  // Copied because the widths can differ: the face may be wider than the ink cell, or narrower
  // where empty columns were trimmed.
  std::vector<float> faceCover(static_cast<std::size_t>(faceW) * H, 0.f);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < std::min(faceW, cellW); ++x)
      faceCover[static_cast<std::size_t>(y) * faceW + x] = cover[static_cast<std::size_t>(y) * cellW + x];

  int bw = 0, bh = 0;
  const std::vector<float> outline = dilate(faceCover, faceW, H, b, bw, bh);
  out.border.picture = Canvas(bw, bh);
  for (int i = 0; i < bw * bh; ++i)
    out.border.picture.px[i] = {style.outline.r, style.outline.g, style.outline.b, toByte(outline[i])};
  // The border is b larger on each side, so it starts b before the face. With b = 2, a 10 by 30
  // face gets a 14 by 34 border at (-2, -2).
  out.border.place = {-b, -b, bw, bh, advance};

  const int pad = 2;
  int sw = 0, sh = 0;
  const std::vector<float> soft = blurPadded(outline, bw, bh, pad, sw, sh);
  out.shadow.picture = Canvas(sw, sh);
  for (int i = 0; i < sw * sh; ++i)
    if (soft[i] > 0.f) out.shadow.picture.px[i] = {0, 0, 0, toByte(soft[i] * style.shadowAlpha)};
  // Down and to the right of the outline.
  out.shadow.place = {-b + 2 - pad, -b + 3 - pad, sw, sh, advance};
  return out;
}

}  // namespace kit
