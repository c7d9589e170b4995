// An RGBA picture in memory and its PNG and JPEG encoders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kit {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgba> px;  // top row first, straight alpha

  Canvas() = default;
  Canvas(int w, int h, Rgba fill = {});
  Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
};

// 8-bit RGBA PNG (colour type 6, not interlaced), as bytes.
std::string encodePng(const Canvas& c);
// Baseline RGB JPEG (alpha dropped), as bytes.
std::string encodeJpeg(const Canvas& c, int quality = 90);
void writePng(const std::filesystem::path& path, const Canvas& c);
void writeJpeg(const std::filesystem::path& path, const Canvas& c, int quality = 90);
// Reads a PNG back (the contact sheet and tests use it).
Canvas readPng(const std::filesystem::path& path);
// Reads a JPEG back as an opaque picture (the contact sheet and tests use it).
Canvas readJpeg(const std::filesystem::path& path);

}  // namespace kit
