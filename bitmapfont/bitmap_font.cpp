// The font's plain parts: construction, errors, the do-nothing hook base and the value helpers.
#include "bitmapfont/bitmap_font.h"

#include <utility>

namespace {

// Sets up a font's empty glyph tables and builds the exceptions that carry a message and the font
// concerned. The default hooks return 0 and leave the action untouched, so Handled stays 0 and the
// layer pass still draws the glyph.
const char* const kLoadErrorText =
    "Unable to load the bitmapfont due to corrupted or unsuported file format";

}  // namespace

// The base is built before PrivateData, so it copies the text before the move takes it. An empty
// description stays empty in PrivateData, which is why ToString picks the fallback again.
TDrawTextException::TDrawTextException(std::string description, TBitmapFont* offending)
    : TException(description.empty() ? "The requested action could not be completed." : description),
      PrivateData{std::move(description), offending} {}

std::string TDrawTextException::ToString() const {
  if (!PrivateData.Description.empty()) return PrivateData.Description;
  return "The requested action could not be completed.";
}

TBitmapFontLoadException::TBitmapFontLoadException(TBitmapFont* offending)
    : TDrawTextException(kLoadErrorText, offending) {}

int iTextRendererFXBase::DrawTextBegin(TDrawTextAction&) { return 0; }
int iTextRendererFXBase::DrawTextEnd(TDrawTextAction&) { return 0; }
int iTextRendererFXBase::DrawShadowChar(TDrawCharAction&) { return 0; }
int iTextRendererFXBase::DrawBorderChar(TDrawCharAction&) { return 0; }
int iTextRendererFXBase::DrawFaceChar(TDrawCharAction&) { return 0; }

int EConstBlend::GetCurrent() { return getBlendMode(); }

// 256 empty slots per layer, one for each byte value, so unsigned text bytes index in range before
// any load.
TPrivateBitmapFont::TPrivateBitmapFont()
    : Shadow(kSmallTable), Border(kSmallTable), Face(kSmallTable) {}

int TBitmapFont::SetProgressFunction(std::function<int(float)> callback) {
  PrivateData.Progress = std::move(callback);
  return 0;
}

TDrawingPoint CreateDrawingPoint(float x, float y) { return TDrawingPoint::Create(x, y); }

TRectangle CreateRectangle(float x, float y, float width, float height) {
  return TRectangle::Create(x, y, width, height);
}
