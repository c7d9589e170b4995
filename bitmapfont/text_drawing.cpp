// Draws text in three passes (shadow, border, face) and measures it, under the current scale
// and rotation.
//
// Each pass stamps one picture per character and moves its pen by the face glyph's advance plus
// the horizontal kerning, so the three layers of a character line up. A layer without a picture
// for a character neither draws nor advances in that pass.
#include <climits>
#include <cmath>
#include <numbers>
#include <string>

#include "bitmapfont/bitmap_font.h"

namespace {

constexpr std::size_t kLineFeed = 10;
constexpr std::size_t kSpace = 32;

using HookCall = int (iTextRendererFXBase::*)(TDrawCharAction&);

struct LayerPass {
  const GlyphTable& table;
  int status;         // eDrawCharStatus
  bool mayRound;      // pixel rounding applies to this layer
  bool givesScale;    // hooks see the scale
  HookCall hook;
};

// v truncated toward zero, saturated to the int range (NaN gives 0).
int truncateToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

int lineHeight(const TPrivateBitmapFont& p) {
  const TBitMapChar* space = kSpace < p.Face.size() ? p.Face[kSpace].get() : nullptr;
  return space ? space->DrawHeight : 0;
}

// Draws the picture at a whole device pixel with a scale that covers whole device pixels.
void drawRounded(const Image& picture, const TDrawingPoint& at, float sx, float sy) {
  const int vw = virtualResolutionWidth();
  const int vh = virtualResolutionHeight();
  const int gw = graphicsWidth();
  const int gh = graphicsHeight();
  if (vw <= 0 || vh <= 0 || gw <= 0 || gh <= 0) {
    drawImage(picture, at.X, at.Y, 0);
    return;
  }
  const float dx = at.X * gw / vw;
  const float dy = at.Y * gh / vh;
  setVirtualResolution(gw, gh);
  const float w = static_cast<float>(picture->width);
  const float h = static_cast<float>(picture->height);
  float fx = sx * gw / vw;
  float fy = sy * gh / vh;
  if (w > 0) fx = static_cast<float>(RoundToInt(fx * w)) / w;
  if (h > 0) fy = static_cast<float>(RoundToInt(fy * h)) / h;
  setDrawScale(fx, fy);
  drawImage(picture, static_cast<float>(RoundToInt(dx)), static_cast<float>(RoundToInt(dy)), 0);
  setVirtualResolution(vw, vh);
  setDrawScale(sx, sy);
}

// Lets the font's hook chain draw or change one glyph; returns the code it leaves behind.
int drawThroughHooks(const LayerPass& pass, int code, const TDrawingPoint& at, TBitmapFont& font) {
  const TRenderStatus& rs = font.PrivateData.RenderStatus;
  TDrawCharAction action;
  action.Char = code;
  action.X = at.X;
  action.Y = at.Y;
  if (pass.givesScale) {
    action.CurrentScaleX = rs.ScaleX;
    action.CurrentScaleY = rs.ScaleY;
  }
  action.font = &font;
  action.Handled = 0;
  action.Status = pass.status;
  for (iTextRendererFXBase* fx = font.RenderFX.get(); fx; fx = fx->ChainFX.get()) (fx->*pass.hook)(action);

  // A hook may name any code; one outside the tables draws nothing.
  if (action.Char < 0 || static_cast<std::size_t>(action.Char) >= pass.table.size()) return -1;
  const TBitMapChar* glyph = pass.table[static_cast<std::size_t>(action.Char)].get();
  if (action.Handled == 0 && glyph && glyph->Image) drawImage(glyph->Image, action.X, action.Y, 0);
  return action.Char;
}

int drawLayer(const LayerPass& pass, std::string_view text, float x, float y, TBitmapFont& font) {
  const TPrivateBitmapFont& p = font.PrivateData;
  const float sx = p.RenderStatus.ScaleX;
  const float sy = p.RenderStatus.ScaleY;
  const float angle = p.RenderStatus.Rotation;
  const float hkf = font.Kerning.GetHKerning();
  const float vkf = font.Kerning.GetVKerning();
  const bool hooked = font.RenderFX != nullptr;
  const bool rounding = pass.mayRound && font.PhisicalPixelRounding == 1;
  const std::size_t length = pass.table.size();

  TDrawingPoint origin{x, y};
  float pen = x;
  for (const char byte : text) {
    std::size_t code = static_cast<unsigned char>(byte);
    if (code >= length) continue;
    if (code == kLineFeed) {
      // The rest starts a new line at the pass's x and turns about its own start.
      y = y + static_cast<float>(lineHeight(p)) * sy + vkf * sy;
      origin = {x, y};
      pen = x;
      continue;
    }
    const TBitMapChar* glyph = pass.table[code].get();
    if (!glyph || !glyph->Image) continue;
    const TDrawingPoint at = RotatePoint(angle, {pen, y}, origin);
    if (hooked) {
      const int left = drawThroughHooks(pass, static_cast<int>(code), at, font);
      if (left < 0) continue;
      code = static_cast<std::size_t>(left);
    } else if (rounding) {
      drawRounded(glyph->Image, at, sx, sy);
    } else {
      drawImage(glyph->Image, at.X, at.Y, 0);
    }
    if (code < p.Face.size()) {
      if (const TBitMapChar* face = p.Face[code].get()) pen = pen + face->Charwidth * sx + hkf * sx;
    }
  }
  return 0;
}

}  // namespace

int TPrivateBitmapFont::DrawShadowText(std::string_view text, float x, float y, TBitmapFont& font) {
  // Shadow hooks get no scale and shadows are never pixel-rounded.
  return drawLayer({Shadow, eDrawCharStatus::Shadow, false, false, &iTextRendererFXBase::DrawShadowChar}, text, x, y,
                   font);
}

int TPrivateBitmapFont::DrawBorderText(std::string_view text, float x, float y, TBitmapFont& font) {
  return drawLayer({Border, eDrawCharStatus::Border, true, true, &iTextRendererFXBase::DrawBorderChar}, text, x, y,
                   font);
}

int TPrivateBitmapFont::DrawFaceText(std::string_view text, float x, float y, TBitmapFont& font) {
  return drawLayer({Face, eDrawCharStatus::Face, true, true, &iTextRendererFXBase::DrawFaceChar}, text, x, y, font);
}

int TPrivateBitmapFont::DrawTextLine(std::string_view text, float x, float y, int blendFlag, TBitmapFont& font) {
  if (font.RenderFX) {
    TDrawTextAction begin{std::string(text), x, y, &font};
    font.RenderFX->DrawTextBegin(begin);
  }
  RenderStatus.OldBlend = getBlendMode();
  getDrawScale(RenderStatus.ScaleX, RenderStatus.ScaleY);
  RenderStatus.Rotation = getDrawRotation();
  const int oldBlend = RenderStatus.OldBlend;
  try {
    if (DrawShadow != 0) {
      if (blendFlag == 1) setBlendMode(ShadowBlend);
      DrawShadowText(text, x, y, font);
    }
    if (DrawBorder != 0) {
      if (blendFlag == 1) setBlendMode(BorderBlend);
      DrawBorderText(text, x, y, font);
    }
    if (blendFlag == 1) setBlendMode(FaceBlend);
    DrawFaceText(text, x, y, font);
  } catch (...) {
    // A hook that raises still leaves the blend mode as it was.
    setBlendMode(oldBlend);
    throw;
  }
  setBlendMode(RenderStatus.OldBlend);
  if (font.RenderFX) {
    TDrawTextAction end{std::string(text), x, y, &font};
    font.RenderFX->DrawTextEnd(end);
  }
  return 0;
}

int TBitmapFont::DrawText(std::string_view text, float x, float y, int blendFlag, std::uint8_t alignment) {
  float sx = 1;
  float sy = 1;
  getDrawScale(sx, sy);
  if (alignment == 1 || alignment == 2) {
    const float width = std::trunc(static_cast<float>(GetTxtWidth(text)) * sx);
    // Centring may leave x on a half pixel.
    x = alignment == 1 ? x - width * 0.5f : x - width;
  }
  return PrivateData.DrawTextLine(text, x, y, blendFlag, *this);
}

int TBitmapFont::DrawTextMaxWidth(std::string_view text, float x, float y, double maxWidth, int blendFlag) {
  float sx = 1;
  float sy = 1;
  getDrawScale(sx, sy);
  const float hkf = Kerning.GetHKerning();
  const float vkf = Kerning.GetVKerning();
  const GlyphTable& face = PrivateData.Face;
  const auto nextLine = [&](float cy) { return cy + static_cast<float>(GetFontHeight()) * sy + vkf * sy; };

  std::string line;
  double lineWidth = 0;
  float cy = y;
  for (const char byte : text) {
    const std::size_t code = static_cast<unsigned char>(byte);
    if (code != kLineFeed && code < face.size()) {
      // Characters without a face glyph are dropped; lines break between any two characters.
      if (const TBitMapChar* g = face[code].get()) {
        if (lineWidth + g->DrawWidth * sx + hkf * sx >= maxWidth - std::fabs(sx)) {
          DrawText(line, x, cy, blendFlag, 0);
          if (!line.empty()) cy = nextLine(cy);
          line.assign(1, byte);
          lineWidth = g->Charwidth * sx + hkf * sx;
        } else {
          line.push_back(byte);
          lineWidth += g->Charwidth * sx + hkf * sx;
        }
      }
    } else {
      DrawText(line, x, cy, blendFlag, 0);
      cy = nextLine(cy);
      line.clear();
      lineWidth = 0;
    }
    if (cy > static_cast<float>(graphicsHeight())) return 0;
  }
  if (!line.empty()) DrawText(line, x, cy, blendFlag, 0);
  return 0;
}

int TBitmapFont::GetTxtWidth(std::string_view text) const {
  const GlyphTable& face = PrivateData.Face;
  const float hkf = Kerning.GetHKerning();
  int width = 0;
  std::size_t last = 0;
  for (const char byte : text) {
    const std::size_t code = static_cast<unsigned char>(byte);
    if (code >= face.size() || !face[code]) continue;
    last = code;
    // Truncated after every character, kerning included; a line too wide for an int stays at
    // the int's limit.
    width = truncateToInt(static_cast<float>(static_cast<long long>(width) + face[code]->Charwidth) + hkf);
  }
  // The last character counts with its drawn width, not its advance.
  if (const TBitMapChar* g = face[last].get()) {
    width = truncateToInt(static_cast<double>(static_cast<long long>(width) - g->Charwidth + g->DrawWidth));
  }
  return width;
}

int TBitmapFont::GetFontHeight() const { return lineHeight(PrivateData); }

TDrawingPoint RotatePoint(float angle, const TDrawingPoint& point, const TDrawingPoint& origin) {
  if (angle >= -0.01 && angle <= 0.01) return point.Clone();
  const double dx = static_cast<double>(point.X) - origin.X;
  const double dy = static_cast<double>(point.Y) - origin.Y;
  double distance = std::sqrt(dx * dx + dy * dy);
  // A pen left of its origin stays on its own side of the line.
  if (dx < 0) distance = -distance;
  const double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
  return {static_cast<float>(origin.X + distance * std::cos(radians)),
          static_cast<float>(origin.Y + distance * std::sin(radians))};
}

int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double sign = value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
  const double rounded = std::trunc(value + 0.5 * sign);
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}
