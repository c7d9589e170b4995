// Layered bitmap fonts: glyph tables read from ".gwf" files, drawn as shadow, border and face.
//
// A font holds up to three glyph pictures per character code (one per layer), each with its own
// placement numbers. Text is one byte per character (Latin-1); bytes index the tables unsigned.
// Drawing goes through the platform's global drawing state (scale, rotation, blend mode), which
// a text line reads once when it starts and leaves as it found it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exception.h"
#include "platform/files.h"
#include "platform/graphics.h"

class TBitmapFont;

// --- Small value types ---

struct TDrawingPoint {
  float X = 0;
  float Y = 0;
  static TDrawingPoint Create(float x, float y) { return {x, y}; }
  TDrawingPoint Clone() const { return *this; }
};
TDrawingPoint CreateDrawingPoint(float x, float y);

struct TRectangle {
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
  static TRectangle Create(float x, float y, float width, float height) { return {x, y, width, height}; }
  TRectangle Clone() const { return *this; }
};
TRectangle CreateRectangle(float x, float y, float width, float height);

struct TGlyphwerkVersion {
  static std::string Version() { return "Untitled 0.0.1"; }
};

// The platform's blend modes by number.
struct EConstBlend {
  static constexpr int Mask = 1;
  static constexpr int Solid = 2;
  static constexpr int Alpha = 3;
  static constexpr int Light = 4;
  static constexpr int Shade = 5;
  static int GetCurrent();
};

// The layer a per-glyph hook call is about.
struct eDrawCharStatus {
  static constexpr int Face = 1;
  static constexpr int Border = 2;
  static constexpr int Shadow = 4;
};

// --- Errors ---

struct TPrivateException {
  std::string Description;
  TBitmapFont* Offending = nullptr;  // not owned
};

class TDrawTextException : public TException {
 public:
  explicit TDrawTextException(std::string description, TBitmapFont* offending = nullptr);
  std::string TypeName() const override { return "TDrawTextException"; }
  std::string ToString() const override;
  TBitmapFont* GetFontObject() const { return PrivateData.Offending; }

  TPrivateException PrivateData;
};

class TBitmapFontLoadException : public TDrawTextException {
 public:
  explicit TBitmapFontLoadException(TBitmapFont* offending);
  std::string TypeName() const override { return "TBitmapFontLoadException"; }
};

// --- Glyphs and kerning ---

// One glyph of one layer. Offsets place the picture relative to the pen; Charwidth is the advance.
struct TBitMapChar {
  int DrawOffsetX = 0;
  int DrawOffsetY = 0;
  int DrawWidth = 0;
  int DrawHeight = 0;
  int Charwidth = 0;
  std::shared_ptr<TImage> Image;

  // Reads the five placement numbers (int32 little-endian each).
  int LoadDrawRenderingData(const std::string& path);
  int LoadDrawRenderingData(const Stream& stream);
};

struct TPrivateFontKerning {
  float HKF = 0;  // extra pen advance after every character
  float VKF = 0;  // extra spacing at every line break
};

class TFontKerning {
 public:
  int SetHKerning(float value) { PrivateData.HKF = value; return 0; }
  int SetVKerning(float value) { PrivateData.VKF = value; return 0; }
  float GetHKerning() const { return PrivateData.HKF; }
  float GetVKerning() const { return PrivateData.VKF; }

  TPrivateFontKerning PrivateData;
};

// --- Text-effect hooks ---

struct TDrawTextAction {
  std::string Text;
  float X = 0;
  float Y = 0;
  TBitmapFont* Font = nullptr;
};

struct TDrawCharAction {
  int Char = 0;
  float X = 0;
  float Y = 0;
  float CurrentScaleX = 0;
  float CurrentScaleY = 0;
  TBitmapFont* font = nullptr;
  int Handled = 0;  // non-zero once a hook has drawn the glyph itself
  int Status = 0;   // eDrawCharStatus
};

// A hook does nothing in this base; effects derive from it and replace what they need.
class iTextRendererFXBase {
 public:
  virtual ~iTextRendererFXBase() = default;
  virtual int DrawTextBegin(TDrawTextAction& action);
  virtual int DrawTextEnd(TDrawTextAction& action);
  virtual int DrawShadowChar(TDrawCharAction& action);
  virtual int DrawBorderChar(TDrawCharAction& action);
  virtual int DrawFaceChar(TDrawCharAction& action);

  std::shared_ptr<iTextRendererFXBase> ChainFX;
};

// --- The font ---

// What a text line saves of the drawing state when it starts.
struct TRenderStatus {
  int OldBlend = 0;
  float Rotation = 0;
  float ScaleX = 0;
  float ScaleY = 0;
};

using GlyphTable = std::vector<std::unique_ptr<TBitMapChar>>;

class TPrivateBitmapFont {
 public:
  static constexpr std::size_t kSmallTable = 256;
  static constexpr std::size_t kLargeTable = 65536;

  TPrivateBitmapFont();

  int DrawFaceText(std::string_view text, float x, float y, TBitmapFont& font);
  int DrawBorderText(std::string_view text, float x, float y, TBitmapFont& font);
  int DrawShadowText(std::string_view text, float x, float y, TBitmapFont& font);
  int DrawTextLine(std::string_view text, float x, float y, int blendFlag, TBitmapFont& font);

  GlyphTable Shadow;
  GlyphTable Border;
  GlyphTable Face;
  std::function<int(float)> Progress;
  int DrawShadow = 1;
  int DrawBorder = 1;
  int FontLoaded = 0;
  int ShadowBlend = EConstBlend::Alpha;
  int FaceBlend = EConstBlend::Alpha;
  int BorderBlend = EConstBlend::Alpha;
  TRenderStatus RenderStatus;
};

class TBitmapFont {
 public:
  int SetDrawShadow(int value) { PrivateData.DrawShadow = value; return 0; }
  int GetDrawShadow() const { return PrivateData.DrawShadow; }
  int SetDrawBorder(int value) { PrivateData.DrawBorder = value; return 0; }
  int GetDrawBorder() const { return PrivateData.DrawBorder; }
  int SetProgressFunction(std::function<int(float)> callback);

  // Reads a font file into the tables; always 0. A source that cannot be opened leaves the font
  // as it was. Raises TBitmapFontLoadException on a bad record and TStreamReadException on a
  // file that ends inside a number.
  int Load(const std::string& path, int imageFlags);
  int Load(const Stream& stream, int imageFlags);
  int FontLoaded() const { return PrivateData.FontLoaded; }

  // Alignment 0 left, 1 centred on x, 2 ending at x. Blend flag 1 draws each layer in its own
  // blend mode, any other value in the current one.
  int DrawText(std::string_view text, float x, float y, int blendFlag, std::uint8_t alignment);
  int DrawTextMaxWidth(std::string_view text, float x, float y, double maxWidth, int blendFlag);
  // Unscaled whole pixels.
  int GetTxtWidth(std::string_view text) const;
  int GetFontHeight() const;

  Image GetFaceImage(std::uint8_t code) const;
  Image GetBorderImage(std::uint8_t code) const;
  Image GetShadowImage(std::uint8_t code) const;
  std::optional<TRectangle> GetFaceInfo(std::uint8_t code) const;
  std::optional<TRectangle> GetBorderInfo(std::uint8_t code) const;
  std::optional<TRectangle> GetShadowInfo(std::uint8_t code) const;
  int GetCharOffset(std::uint8_t code) const;
  TDrawingPoint GetCharBorderOffset(std::uint8_t code) const;
  TDrawingPoint GetCharShadowOffset(std::uint8_t code) const;

  int SetFaceBlend(int mode) { PrivateData.FaceBlend = mode; return 0; }
  int GetFaceBlend() const { return PrivateData.FaceBlend; }
  int SetBorderBlend(int mode) { PrivateData.BorderBlend = mode; return 0; }
  int GetBorderBlend() const { return PrivateData.BorderBlend; }
  int SetShadowBlend(int mode) { PrivateData.ShadowBlend = mode; return 0; }
  int GetShadowBlend() const { return PrivateData.ShadowBlend; }

  TFontKerning Kerning;
  int UseMask = 0;
  int MaskColorRed = 0;
  int MaskColorGreen = 0;
  int MaskColorBlue = 0;
  int PhisicalPixelRounding = 0;
  std::shared_ptr<iTextRendererFXBase> RenderFX;  // may be shared between fonts
  TPrivateBitmapFont PrivateData;

 private:
  void ReadRecords(const Stream& stream, int imageFlags);
  void ReadRecord(const Stream& stream, int imageFlags, int& lastPercent);
  Image ReadFacePicture(const Stream& stream, int imageFlags) const;
};

// --- Free functions ---

// Turns point about origin by angle degrees, the way the platform's drawing rotation turns.
TDrawingPoint RotatePoint(float angle, const TDrawingPoint& point, const TDrawingPoint& origin);
// Halves go away from zero.
int RoundToInt(double value);

// A new font loaded with the filtered image flags, or none when its file did not load to the end.
std::unique_ptr<TBitmapFont> LoadBitmapFont(const std::string& path, std::function<int(float)> progress = {});
std::unique_ptr<TBitmapFont> LoadBitmapFont(const Stream& stream, std::function<int(float)> progress = {});
// DrawText at alignment 0 with every error turned into a TDrawTextException.
int DrawBitmapText(TBitmapFont* font, std::string_view text, int x, int y, int blendFlag);
