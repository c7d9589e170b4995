// Small builders the graphics tests share: images from pixel lists and colour checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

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
