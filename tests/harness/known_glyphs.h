// Fonts with glyphs of known widths for tests that check where texts go: every glyph 10 pixels
// wide, except 'i' (5) and 'W' (20), lines 30 pixels high, no kerning, and a recorder that notes
// each line drawn. The fonts get their own faces back when the object goes.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "tests/harness/text_recorder.h"

inline int knownGlyphWidth(int code) { return code == 'i' ? 5 : code == 'W' ? 20 : 10; }

class KnownGlyphFonts {
 public:
  KnownGlyphFonts(std::vector<TBitmapFont*> fonts, std::shared_ptr<TextRecorder> recorder) : fonts_(std::move(fonts)) {
    for (TBitmapFont* font : fonts_) {
      GlyphTable face(TPrivateBitmapFont::kSmallTable);
      for (int code = 1; code < 256; ++code) {
        face[code] = std::make_unique<TBitMapChar>();
        face[code]->Charwidth = face[code]->DrawWidth = knownGlyphWidth(code);
        face[code]->DrawHeight = 30;
      }
      savedFaces_.push_back(std::move(face));
      std::swap(font->PrivateData.Face, savedFaces_.back());
      savedKerning_.push_back(font->Kerning);
      font->Kerning = TFontKerning();
      font->RenderFX = recorder;
    }
  }
  ~KnownGlyphFonts() {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      std::swap(fonts_[i]->PrivateData.Face, savedFaces_[i]);
      fonts_[i]->Kerning = savedKerning_[i];
      fonts_[i]->RenderFX.reset();
    }
  }
  KnownGlyphFonts(const KnownGlyphFonts&) = delete;
  KnownGlyphFonts& operator=(const KnownGlyphFonts&) = delete;

 private:
  std::vector<TBitmapFont*> fonts_;
  std::vector<GlyphTable> savedFaces_;
  std::vector<TFontKerning> savedKerning_;
};
