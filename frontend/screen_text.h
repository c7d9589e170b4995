// Small text helpers the profile, champions, roadmap and help screens share.
#pragma once

#include <string>

#include "assets/text_table.h"
#include "bitmapfont/bitmap_font.h"

// The text-table entry of a key.
inline std::string uiText(const std::string& key) { return gLanguage.getValue(key); }

// Left-aligned from x minus half the width (truncated toward zero), in the font's layer blends.
inline void drawCentredAt(TBitmapFont& font, const std::string& line, float x, float y) {
  font.DrawText(line, x - static_cast<float>(font.GetTxtWidth(line) / 2), y, 1, 0);
}
