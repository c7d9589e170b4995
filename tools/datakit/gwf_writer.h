// Serialises layered glyph records into the game's .gwf font file layout.
#pragma once

#include <string>

namespace kit {

enum class GlyphLayer { Shadow, Border, Face };

// Placement numbers of one layer glyph, in the order the reader takes them.
struct GlyphPlacement {
  int offsetX = 0;
  int offsetY = 0;
  int drawWidth = 0;
  int drawHeight = 0;
  int charWidth = 0;
};

// Appends one record: code, tag line, PNG length, the PNG, an empty line, a zero, the five
// numbers and a closing empty line. The reader skips the length and the zero, so they only help
// anyone looking at the file with a hex dump.
void appendGwfRecord(std::string& out, int code, GlyphLayer layer, const std::string& png,
                     const GlyphPlacement& place);

}  // namespace kit
