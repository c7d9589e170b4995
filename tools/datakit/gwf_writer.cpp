// Writes .gwf glyph records byte for byte as the font reader consumes them.
#include "tools/datakit/gwf_writer.h"

#include <cstdint>

namespace kit {
namespace {

void appendInt32(std::string& out, int v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

const char* tagOf(GlyphLayer layer) {
  switch (layer) {
    case GlyphLayer::Shadow: return "SHADOW";
    case GlyphLayer::Border: return "BORDER";
    case GlyphLayer::Face: break;
  }
  return "FACE";
}

}  // namespace

void appendGwfRecord(std::string& out, int code, GlyphLayer layer, const std::string& png,
                     const GlyphPlacement& place) {
  appendInt32(out, code);
  out += tagOf(layer);
  out.push_back('\n');
  appendInt32(out, static_cast<int>(png.size()));
  out += png;
  // The reader takes a line after the picture; it must be empty or it would swallow the next int.
  out.push_back('\n');
  appendInt32(out, 0);
  appendInt32(out, place.offsetX);
  appendInt32(out, place.offsetY);
  appendInt32(out, place.drawWidth);
  appendInt32(out, place.drawHeight);
  appendInt32(out, place.charWidth);
  out.push_back('\n');
}

}  // namespace kit
