// Single-glyph queries of a font, and the guarded one-call text drawing.
#include "bitmapfont/bitmap_font.h"

namespace {

// Looks one byte code up in a layer's table and hands back the picture, placement or advance found
// there. The queries share this lookup, whose null for an empty slot becomes a null image, an
// empty optional or zeros in the callers. DrawBitmapText stands apart: it draws through the font
// and rethrows failures as one exception type.
const TBitMapChar* glyphAt(const GlyphTable& table, std::uint8_t code) {
  return code < table.size() ? table[code].get() : nullptr;
}

// Null also for a glyph without a picture: loading a record creates the slot in all three layers
// but fills only one.
Image pictureAt(const GlyphTable& table, std::uint8_t code) {
  const TBitMapChar* glyph = glyphAt(table, code);
  return glyph ? glyph->Image : nullptr;
}

std::optional<TRectangle> placementAt(const GlyphTable& table, std::uint8_t code) {
  const TBitMapChar* glyph = glyphAt(table, code);
  if (!glyph) return std::nullopt;
  return TRectangle::Create(static_cast<float>(glyph->DrawOffsetX), static_cast<float>(glyph->DrawOffsetY),
                            static_cast<float>(glyph->DrawWidth), static_cast<float>(glyph->DrawHeight));
}

// A missing glyph and one placed at 0,0 give the same answer here; placementAt tells them apart.
TDrawingPoint offsetAt(const GlyphTable& table, std::uint8_t code) {
  const TBitMapChar* glyph = glyphAt(table, code);
  if (!glyph) return TDrawingPoint::Create(0, 0);
  return TDrawingPoint::Create(static_cast<float>(glyph->DrawOffsetX), static_cast<float>(glyph->DrawOffsetY));
}

}  // namespace

Image TBitmapFont::GetFaceImage(std::uint8_t code) const { return pictureAt(PrivateData.Face, code); }
Image TBitmapFont::GetBorderImage(std::uint8_t code) const { return pictureAt(PrivateData.Border, code); }
Image TBitmapFont::GetShadowImage(std::uint8_t code) const { return pictureAt(PrivateData.Shadow, code); }

std::optional<TRectangle> TBitmapFont::GetFaceInfo(std::uint8_t code) const {
  return placementAt(PrivateData.Face, code);
}
std::optional<TRectangle> TBitmapFont::GetBorderInfo(std::uint8_t code) const {
  return placementAt(PrivateData.Border, code);
}
std::optional<TRectangle> TBitmapFont::GetShadowInfo(std::uint8_t code) const {
  return placementAt(PrivateData.Shadow, code);
}

// The face layer alone sets the advance, given here unscaled and without kerning.
int TBitmapFont::GetCharOffset(std::uint8_t code) const {
  const TBitMapChar* glyph = glyphAt(PrivateData.Face, code);
  return glyph ? glyph->Charwidth : 0;
}

TDrawingPoint TBitmapFont::GetCharBorderOffset(std::uint8_t code) const { return offsetAt(PrivateData.Border, code); }
TDrawingPoint TBitmapFont::GetCharShadowOffset(std::uint8_t code) const { return offsetAt(PrivateData.Shadow, code); }

int DrawBitmapText(TBitmapFont* font, std::string_view text, int x, int y, int blendFlag) {
  // Thrown outside the try, so this message arrives without the lead text.
  if (!font) throw TDrawTextException("Can't draw text becouse the bitmapfont is null.");
  const std::string lead = "There was an unhandled exception inside this drawtext operation. The exception source is: ";
  try {
    font->DrawText(text, static_cast<float>(x), static_cast<float>(y), blendFlag, 0);
  } catch (const TException& error) {
    // The new exception carries no font, so GetFontObject gives null even when the caught one
    // named a font.
    throw TDrawTextException(lead + error.TypeName() + ":" + error.ToString());
  } catch (const std::exception& error) {
    throw TDrawTextException(lead + "std::exception:" + error.what());
  } catch (...) {
    throw TDrawTextException(lead + "unknown:");
  }
  return 0;
}
