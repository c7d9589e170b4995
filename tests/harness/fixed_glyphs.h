// Gives a loaded font, for one test, glyphs of one fixed width (every code from 1 to 255, no
// kerning) and a text recorder, so texts measure and land on numbers the test chooses. The
// font's own glyphs, kerning and hook come back when the object goes.
#pragma once

#include <memory>
#include <utility>

#include "bitmapfont/bitmap_font.h"

class FixedGlyphs {
 public:
  FixedGlyphs(TBitmapFont& font, int width, std::shared_ptr<iTextRendererFXBase> hook)
      : font_(font), kerning_(font.Kerning), hook_(font.RenderFX) {
    GlyphTable face(TPrivateBitmapFont::kSmallTable);
    for (std::size_t code = 1; code < face.size(); ++code) {
      face[code] = std::make_unique<TBitMapChar>();
      face[code]->Charwidth = face[code]->DrawWidth = width;
      face[code]->DrawHeight = 20;
    }
    face_ = std::move(face);
    std::swap(font_.PrivateData.Face, face_);
    font_.Kerning = TFontKerning();
    font_.RenderFX = std::move(hook);
  }
  ~FixedGlyphs() {
    std::swap(font_.PrivateData.Face, face_);
    font_.Kerning = kerning_;
    font_.RenderFX = hook_;
  }
  FixedGlyphs(const FixedGlyphs&) = delete;
  FixedGlyphs& operator=(const FixedGlyphs&) = delete;

 private:
  TBitmapFont& font_;
  GlyphTable face_;
  TFontKerning kerning_;
  std::shared_ptr<iTextRendererFXBase> hook_;
};
