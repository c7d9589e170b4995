// Font-file fixtures built byte by byte, tiny PNGs encoded here, and the headless platform.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace fontfixture {

// --- PNG, encoded by hand: 8-bit RGBA, one stored (uncompressed) deflate block ---

inline std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

inline std::uint32_t adler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (const unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

inline void putBE32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void putLE32(std::string& out, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void putChunk(std::string& out, const std::string& type, const std::string& data) {
  putBE32(out, static_cast<std::uint32_t>(data.size()));
  out += type;
  out += data;
  putBE32(out, crc32(type + data));
}

// A w x h picture from its pixels (0xRRGGBBAA, top row first).
inline std::string pixelsPng(int w, int h, const std::vector<std::uint32_t>& pixels) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) putBE32(raw, pixels[static_cast<std::size_t>(y * w + x)]);
  }
  std::string ihdr;
  putBE32(ihdr, static_cast<std::uint32_t>(w));
  putBE32(ihdr, static_cast<std::uint32_t>(h));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // depth 8, RGBA, deflate, no filter set, no interlace
  std::string zlib("\x78\x01", 2);
  zlib.push_back(1);  // final stored block
  const auto len = static_cast<std::uint16_t>(raw.size());
  zlib.push_back(static_cast<char>(len & 0xFF));
  zlib.push_back(static_cast<char>(len >> 8));
  zlib.push_back(static_cast<char>(~len & 0xFF));
  zlib.push_back(static_cast<char>((~len >> 8) & 0xFF));
  zlib += raw;
  putBE32(zlib, adler32(raw));
  std::string png("\x89PNG\r\n\x1a\n", 8);
  putChunk(png, "IHDR", ihdr);
  putChunk(png, "IDAT", zlib);
  putChunk(png, "IEND", "");
  return png;
}

// A w x h picture filled with one colour.
inline std::string solidPng(int w, int h, std::uint32_t rgba) {
  return pixelsPng(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), rgba));
}

// --- .gwf records ---

struct Placement {
  int offsetX = 0, offsetY = 0, drawWidth = 0, drawHeight = 0, charWidth = 0;
};

// Appends one record: code, tag line, skipped int, picture bytes, skipped line, skipped int,
// five numbers, skipped line. `tagLine` carries its own terminator so tests can vary it.
inline void appendRecord(std::string& file, int code, const std::string& tagLine, const std::string& picture,
                         const Placement& at) {
  putLE32(file, code);
  file += tagLine;
  putLE32(file, static_cast<std::int32_t>(picture.size()));
  file += picture;
  file += "\n";
  putLE32(file, 0);
  putLE32(file, at.offsetX);
  putLE32(file, at.offsetY);
  putLE32(file, at.drawWidth);
  putLE32(file, at.drawHeight);
  putLE32(file, at.charWidth);
  file += "\n";
}

inline void appendRecord(std::string& file, int code, const std::string& tag, const Placement& at,
                         std::uint32_t rgba = 0xFFFFFFFFu, int w = 2, int h = 2) {
  appendRecord(file, code, tag + "\n", solidPng(w, h, rgba), at);
}

// --- Platform: dummy video, software renderer, manual clock; once per process ---

inline void startPlatformOnce() {
  static const bool started = [] {
    PlatformConfig config;
    config.video = VideoBackend::Dummy;
    config.softwareRenderer = true;
    config.audio = AudioBackend::None;
    config.manualClock = true;
    platformStart(config);
    openGraphics(1024, 768, 0, 60, 0);
    return true;
  }();
  (void)started;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startPlatformOnce();
    platform::testing::resetForTest();
  }
  void TearDown() override { platform::testing::recordDraws(false); }

  // Loads the bytes through a memory stream.
  static void loadBytes(TBitmapFont& font, const std::string& bytes, int flags = 2) {
    font.Load(openMemoryStream(bytes), flags);
  }
};

}  // namespace fontfixture
