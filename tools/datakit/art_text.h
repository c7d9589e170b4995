// Letters for the wordmarks and the contact sheet's labels, rasterised with FreeType.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/datakit/art_raster.h"

namespace kit::art {

// Coverage of rendered text, tight around the ink plus a padding.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> a;
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[static_cast<std::size_t>(y) * w + x];
  }
};

std::string dejavu(const std::string& file);  // path of a DejaVu font file
// One line of text at a pixel size; tracking adds space between letters (px).
Mask textMask(const std::string& fontFile, const std::string& text, int pxSize, int pad, float tracking = 0);
Mask dilate(const Mask& m, float radius);

// A wordmark: a filled, embossed face over a dark outline and a soft shadow, centred at c.
struct WordmarkStyle {
  std::function<Col(float u, float v)> face;  // u, v 0..1 across the ink box
  Col outline;
  float outlineWidth = 4;
  Col shadow{0, 0, 0, 0.5f};
  V2 shadowOffset{3, 4};
  float shadowSoft = 4;
  float emboss = 0.5f;
};
void drawWordmark(Img& img, const Mask& text, V2 c, const WordmarkStyle& st);
// Plain text with coverage blending at a top-left position (labels).
void drawText(Img& img, const Mask& text, int x, int y, Col c);

}  // namespace kit::art
