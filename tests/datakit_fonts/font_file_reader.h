// A small stand-alone reader of the .gwf layout for the data tests: it walks the records, checks
// each embedded PNG's framing and keeps the placement numbers.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fonttest {

// Loads a whole font file into memory and turns it into glyph tables, one map per layer.
// parseFontFile drives a Cursor over the byte string; successful reads advance one shared
// position, so the calls must follow the record's field order. The first malformed field ends the
// walk with a message in error, while glyphs stored before it stay in the result. textWidth then
// measures strings from the face layer alone. Files are looked up below KORVALO_DATA, or below a
// relative "data" folder when that variable is unset.
inline std::filesystem::path dataDir() {
  const char* d = std::getenv("KORVALO_DATA");
  return d ? std::filesystem::path(d) : std::filesystem::path("data");
}

// A file that cannot be opened comes back as an empty string, just like an empty file.
// parseFontFile reports no error for that and leaves all layers empty.
inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

struct Glyph {
  int offsetX = 0, offsetY = 0, drawWidth = 0, drawHeight = 0, charWidth = 0;
  std::uint32_t pngWidth = 0, pngHeight = 0;
};

// The values double as indexes into FontFile::layer.
enum Layer { kShadow = 0, kBorder = 1, kFace = 2 };

struct FontFile {
  std::string error;               // empty when every record was well formed
  std::map<int, Glyph> layer[3];   // by character code
  int duplicates = 0;
};

class Cursor {
 public:
  explicit Cursor(const std::string& s) : s_(s) {}
  bool atEnd() const { return pos_ >= s_.size(); }
  std::size_t left() const { return s_.size() - pos_; }
  std::size_t pos() const { return pos_; }
  bool int32(int& v) {
    if (left() < 4) return false;
    std::uint32_t u = 0;
    // Little-endian: the bytes 1c 00 00 00 give 28. Going through unsigned char keeps a byte above
    // 127 from sign-extending into the higher bits.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<unsigned char>(s_[pos_ + i])) << (8 * i);
    pos_ += 4;
    v = static_cast<int>(u);
    return true;
  }
  // Does no bounds check; the caller must know that four bytes exist at this position.
  std::uint32_t be32(std::size_t at) const {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u = (u << 8) | static_cast<unsigned char>(s_[at + i]);
    return u;
  }
  // A raw line: the bytes before the next LF, which is consumed.
  bool rawLine(std::string& out) {
    const std::size_t lf = s_.find('\n', pos_);
    if (lf == std::string::npos) return false;
    out = s_.substr(pos_, lf - pos_);
    pos_ = lf + 1;
    return true;
  }
  // One PNG datastream: signature, then chunks up to and including IEND. Only IHDR, IDAT and IEND
  // are expected; every CRC must match.
  std::string png(std::uint32_t& w, std::uint32_t& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (left() < 8 || s_.compare(pos_, 8, std::string(reinterpret_cast<const char*>(sig), 8)) != 0) return "bad PNG signature";
    pos_ += 8;
    bool first = true;
    for (;;) {
      // Length, type and CRC take 12 bytes even in an empty chunk. Having them also keeps left() -
      // 12 below from wrapping around.
      if (left() < 12) return "PNG chunk runs past the file";
      const std::uint32_t len = be32(pos_);
      const std::string type = s_.substr(pos_ + 4, 4);
      if (len > left() - 12) return "PNG chunk length past the file";
      const auto* bytes = reinterpret_cast<const Bytef*>(s_.data() + pos_ + 4);
      // The CRC covers the four type bytes and the data, hence len + 4, but not the length field.
      if (crc32(0, bytes, len + 4) != be32(pos_ + 8 + len)) return "PNG CRC mismatch in " + type;
      if (first) {
        if (type != "IHDR" || len != 13) return "PNG does not start with IHDR";
        w = be32(pos_ + 8);
        h = be32(pos_ + 12);
        // The IHDR data starts at pos_ + 8, so these are its bytes 8, 9 and 12, after width and
        // height.
        const unsigned char depth = s_[pos_ + 16], colour = s_[pos_ + 17], interlace = s_[pos_ + 20];
        if (w < 1 || h < 1) return "PNG of zero size";
        if (depth != 8 || colour != 6 || interlace != 0) return "PNG is not 8-bit RGBA without interlace";
        first = false;
      } else if (type != "IDAT" && type != "IEND") {
        return "unexpected PNG chunk " + type;
      }
      pos_ += 12 + len;
      if (type == "IEND") return len == 0 ? "" : "IEND with data";
    }
  }

 private:
  // Only a reference: the string must outlive the cursor.
  const std::string& s_;
  std::size_t pos_ = 0;
};

inline FontFile parseFontFile(const std::string& bytes) {
  FontFile font;
  Cursor in(bytes);
  int record = 0;
  auto fail = [&](const std::string& why) {
    font.error = "record " + std::to_string(record) + " at byte " + std::to_string(in.pos()) + ": " + why;
    return font;
  };
  while (!in.atEnd()) {
    int code = 0, lengthField = 0, zero = 0;
    std::string tag, gap;
    Glyph g;
    if (!in.int32(code)) return fail("partial code");
    if (!in.rawLine(tag)) return fail("no tag line");
    const Layer layer = tag == "SHADOW" ? kShadow : tag == "BORDER" ? kBorder : tag == "FACE" ? kFace : Layer(-1);
    if (layer < 0) return fail("bad tag '" + tag + "'");
    if (!in.int32(lengthField)) return fail("no length");
    const std::size_t pngStart = in.pos();
    const std::string pngError = in.png(g.pngWidth, g.pngHeight);
    if (!pngError.empty()) return fail(pngError);
    // The field must equal the bytes just walked, signature through IEND. A PNG with 11 bytes of
    // IDAT data gives 8 + 25 + 23 + 12 = 68.
    if (lengthField != static_cast<int>(in.pos() - pngStart)) return fail("length field differs from the PNG");
    if (!in.rawLine(gap) || !gap.empty()) return fail("no empty line after the PNG");
    if (!in.int32(zero)) return fail("short record");
    if (!in.int32(g.offsetX) || !in.int32(g.offsetY) || !in.int32(g.drawWidth) || !in.int32(g.drawHeight) ||
        !in.int32(g.charWidth))
      return fail("short placement numbers");
    if (!in.rawLine(gap) || !gap.empty()) return fail("no empty closing line");
    // Counted before the assignment, which replaces the earlier glyph of the same code.
    if (font.layer[layer].count(code)) ++font.duplicates;
    font.layer[layer][code] = g;
    ++record;
  }
  return font;
}

// The game's width rule: sum of advances plus kerning, truncated per character, with the last
// character's advance swapped for its drawn width.
inline int textWidth(const FontFile& f, const std::string& text, float hkf) {
  int w = 0;
  const Glyph* last = nullptr;
  for (unsigned char c : text) {
    auto it = f.layer[kFace].find(c);
    if (it == f.layer[kFace].end()) continue;
    last = &it->second;
    // With advances 10 and 8, a last drawn width of 9 and kerning 0.5, w goes 10, then 18, and
    // ends as 18 - 8 + 9 = 19.
    w = static_cast<int>(w + it->second.charWidth + hkf);
  }
  if (last) w = w - last->charWidth + last->drawWidth;
  return w;
}

}  // namespace fonttest
