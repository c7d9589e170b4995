// Reads ".gwf" font files: a plain sequence of glyph records, each carrying one PNG picture.
//
// Record: int32 code, tag line ("SHADOW", "BORDER" or "FACE"), int32 (skipped), PNG datastream,
// line (skipped), int32 (skipped), five int32 placement numbers, line (skipped). The end of the
// file is only looked for between records.
#include <algorithm>
#include <cstddef>

#include "bitmapfont/bitmap_font.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// Placement numbers far beyond any glyph are corrupt; kept within this range, negating an offset
// and adding up advances over a line stay inside an int.
constexpr int kPlacementLimit = 65536;

int placementNumber(int value, bool& clamped) {
  const int kept = std::clamp(value, -kPlacementLimit, kPlacementLimit);
  clamped = clamped || kept != value;
  return kept;
}

// Closes a stream the reader opened itself, also when a record raises.
class OwnedStream {
 public:
  explicit OwnedStream(Stream stream) : stream_(std::move(stream)) {}
  ~OwnedStream() { Close(); }
  OwnedStream(const OwnedStream&) = delete;
  OwnedStream& operator=(const OwnedStream&) = delete;
  const Stream& get() const { return stream_; }
  void Close() {
    if (stream_) stream_->Close();
    stream_.reset();
  }

 private:
  Stream stream_;
};

void ensureGlyph(GlyphTable& table, std::size_t code) {
  if (!table[code]) table[code] = std::make_unique<TBitMapChar>();
}

// The reader puts the handle back to the corner before placing it, so a picture never keeps
// a handle from somewhere else.
void resetHandle(const Image& image) {
  image->handle_x = 0;
  image->handle_y = 0;
}

}  // namespace

int TBitMapChar::LoadDrawRenderingData(const std::string& path) {
  OwnedStream stream(openFileRead(path));
  if (!stream.get()) return 0;
  return LoadDrawRenderingData(stream.get());
}

int TBitMapChar::LoadDrawRenderingData(const Stream& stream) {
  if (!stream) return 0;
  bool clamped = false;
  DrawOffsetX = placementNumber(stream->ReadInt(), clamped);
  DrawOffsetY = placementNumber(stream->ReadInt(), clamped);
  DrawWidth = placementNumber(stream->ReadInt(), clamped);
  DrawHeight = placementNumber(stream->ReadInt(), clamped);
  Charwidth = placementNumber(stream->ReadInt(), clamped);
  if (clamped) {
    debugLog("font glyph placement out of range, kept within +-" + stringFromInt(kPlacementLimit) + ": " +
             stream->Source());
  }
  return 0;
}

int TBitmapFont::Load(const std::string& path, int imageFlags) {
  OwnedStream stream(openFileRead(path));
  if (!stream.get()) return 0;
  ReadRecords(stream.get(), imageFlags);
  stream.Close();
  PrivateData.FontLoaded = 1;
  return 0;
}

int TBitmapFont::Load(const Stream& stream, int imageFlags) {
  if (!stream) return 0;
  ReadRecords(stream, imageFlags);
  stream->Close();
  PrivateData.FontLoaded = 1;
  return 0;
}

void TBitmapFont::ReadRecords(const Stream& stream, int imageFlags) {
  int lastPercent = 0;
  while (!stream->Eof()) ReadRecord(stream, imageFlags, lastPercent);
}

Image TBitmapFont::ReadFacePicture(const Stream& stream, int imageFlags) const {
  if (!UseMask) return loadImage(stream, imageFlags);
  Pixmap pixmap = loadPixmap(stream);
  if (!pixmap) return nullptr;
  // A masked face is drawn unfiltered, whatever the caller asked for.
  return loadImage(maskPixmap(pixmap, MaskColorRed, MaskColorGreen, MaskColorBlue), 1);
}

void TBitmapFont::ReadRecord(const Stream& stream, int imageFlags, int& lastPercent) {
  TPrivateBitmapFont& p = PrivateData;
  const int code = stream->ReadInt();
  // A code beyond any table is a corrupt file, not a reason to grow or index out of range.
  if (code < 0 || code >= static_cast<int>(TPrivateBitmapFont::kLargeTable)) {
    throw TBitmapFontLoadException(this);
  }
  const auto index = static_cast<std::size_t>(code);
  if (index >= p.Face.size()) {
    p.Shadow.resize(TPrivateBitmapFont::kLargeTable);
    p.Border.resize(TPrivateBitmapFont::kLargeTable);
    p.Face.resize(TPrivateBitmapFont::kLargeTable);
  }
  ensureGlyph(p.Shadow, index);
  ensureGlyph(p.Border, index);
  ensureGlyph(p.Face, index);

  const std::string tag = stream->ReadLine();
  if (tag == "SHADOW" || tag == "BORDER") {
    const bool shadow = tag == "SHADOW";
    TBitMapChar& glyph = *(shadow ? p.Shadow : p.Border)[index];
    stream->ReadInt();
    Image picture = loadImage(stream, imageFlags);
    glyph.Image = picture;
    if (picture) resetHandle(picture);
    stream->ReadLine();
    if (shadow && !picture) printLine("ERROR LOADING PNG");
    stream->ReadInt();
    glyph.LoadDrawRenderingData(stream);
    if (picture) setImageHandle(picture, static_cast<float>(-glyph.DrawOffsetX), static_cast<float>(-glyph.DrawOffsetY));
    stream->ReadLine();
  } else if (tag == "FACE") {
    TBitMapChar& glyph = *p.Face[index];
    stream->ReadInt();
    Image picture = ReadFacePicture(stream, imageFlags);
    glyph.Image = picture;
    // Placed by the offsets the glyph had before this record's numbers, never by its own.
    if (picture) {
      resetHandle(picture);
      setImageHandle(picture, static_cast<float>(-glyph.DrawOffsetX), static_cast<float>(-glyph.DrawOffsetY));
    }
    stream->ReadLine();
    stream->ReadInt();
    glyph.LoadDrawRenderingData(stream);
    stream->ReadLine();
  } else {
    throw TBitmapFontLoadException(this);
  }

  if (p.Progress) {
    const double percent = static_cast<double>(code) / static_cast<double>(p.Face.size()) * 100.0;
    const int whole = static_cast<int>(percent);
    if (whole != lastPercent) {
      p.Progress(static_cast<float>(percent));
      lastPercent = whole;
    }
  }
}

namespace {

template <typename Source>
std::unique_ptr<TBitmapFont> loadNewFont(const Source& source, std::function<int(float)> progress) {
  auto font = std::make_unique<TBitmapFont>();
  font->SetProgressFunction(std::move(progress));
  try {
    font->Load(source, 2);
  } catch (TBitmapFontLoadException& error) {
    // The font it names dies with this call; never hand out a pointer to it.
    error.PrivateData.Offending = nullptr;
    throw;
  }
  if (font->FontLoaded() != 1) return nullptr;
  return font;
}

}  // namespace

std::unique_ptr<TBitmapFont> LoadBitmapFont(const std::string& path, std::function<int(float)> progress) {
  return loadNewFont(path, std::move(progress));
}

std::unique_ptr<TBitmapFont> LoadBitmapFont(const Stream& stream, std::function<int(float)> progress) {
  return loadNewFont(stream, std::move(progress));
}
