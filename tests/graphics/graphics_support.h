// Small builders the graphics tests share: images from pixel lists and colour checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tests/harness/harness.h"
#include "tools/harness/harness.h"

namespace graphics_test {

// An image whose pixels (0xRRGGBBAA, rows top first) are written through lockImage.
inline Image imageOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
  Image image = createImage(width, height);
  Pixmap pixmap = lockImage(image, 0, 1, 1);
  for (int i = 0; i < width * height; ++i) pixmap->WritePixel(i % width, i / width, pixels[i]);
  unlockImage(image);
  return image;
}

inline Image solidImage(int width, int height, std::uint32_t rgba) {
  return imageOf(width, height, std::vector<std::uint32_t>(width * height, rgba));
}

// A PNG file of filter-0 RGBA rows, each pixel (0xRRGGBBAA) from `colour(x, y)`.
template <typename Colour>
std::string rgbaPng(int w, int h, Colour colour) {
  std::string rows;
  for (int y = 0; y < h; ++y) {
    rows += '\0';
    for (int x = 0; x < w; ++x) {
      const std::uint32_t rgba = colour(x, y);
      for (int shift : {24, 16, 8, 0}) rows += static_cast<char>(rgba >> shift);
    }
  }
  return harness::simplePng(w, h, 8, 6, rows);
}

inline std::string solidPng(int w, int h, std::uint32_t rgba) {
  return rgbaPng(w, h, [rgba](int, int) { return rgba; });
}

// A game whose files are read from the test's own scratch folder.
class FilesTest : public harness::GameTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }
  // Writes the file and gives back its name, for the loaders.
  std::string put(const std::string& name, const std::string& bytes) {
    harness::writeBytes(scratchFolder() + name, bytes);
    return name;
  }
};

inline int red(std::uint32_t p) { return p >> 24; }
inline int green(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline int blue(std::uint32_t p) { return (p >> 8) & 0xFF; }

// Backends round blending differently: within `tolerance` per channel.
inline ::testing::AssertionResult rgbNear(std::uint32_t got, int r, int g, int b, int tolerance = 2) {
  if (std::abs(red(got) - r) <= tolerance && std::abs(green(got) - g) <= tolerance &&
      std::abs(blue(got) - b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got (" << red(got) << "," << green(got) << "," << blue(got)
                                       << "), expected (" << r << "," << g << "," << b << ")";
}

}  // namespace graphics_test
