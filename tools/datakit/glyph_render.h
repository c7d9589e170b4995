// Rasterises one character with FreeType and builds its face, border and shadow pictures.
#pragma once

#include <string>
#include <vector>

#include "tools/datakit/canvas.h"
#include "tools/datakit/gwf_writer.h"

namespace kit {

// How one font looks: the TrueType source, its size and the colours of its layers.
struct FontStyle {
  std::string ttfPath;
  int pixelSize = 20;
  int lineHeight = 30;    // H: every face picture is one cell this tall
  int border = 2;         // outline thickness b
  int capCentreY = 0;     // > 0: centre the capitals on this row; 0: centre the font's ascender box
  Rgba faceTop, faceBottom;  // vertical gradient over the cell
  Rgba outline;
  float shadowAlpha = 0.5f;
  int digitAdvance = 0;   // > 0: every digit gets this advance (fonts whose numbers are mixed)
};

// Coverage of one rendered glyph, placed relative to the pen and the baseline.
struct GlyphInk {
  std::vector<unsigned char> alpha;  // width x rows, top row first
  int width = 0, rows = 0;
  int left = 0;  // pen to the first ink column
  int top = 0;   // baseline to the first ink row (upwards positive)
  int advance = 0;
};

class GlyphRasteriser {
 public:
  GlyphRasteriser(const std::string& ttfPath, int pixelSize);  // throws std::runtime_error
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  GlyphInk render(int code);  // a code the face lacks renders as a blank of zero advance
  int ascender() const { return ascender_; }
  int descender() const { return descender_; }  // positive: pixels below the baseline
  int capHeight();
  int widestDigit();

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
  int ascender_ = 0, descender_ = 0;
};

struct LayerPicture {
  Canvas picture;
  GlyphPlacement place;
};

struct LayeredGlyph {
  LayerPicture shadow, border, face;
};

// Lays the ink into an H-tall face cell on the given baseline and derives the outline and the
// shadow from it. `fixedAdvance` > 0 centres the ink in a cell of that advance (tabular digits).
LayeredGlyph buildLayeredGlyph(const FontStyle& style, const GlyphInk& ink, int baseline,
                               int fixedAdvance);

}  // namespace kit
