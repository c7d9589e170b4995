// A text hook for the fonts that notes every line drawn, after its alignment was applied, so
// tests can check texts and their places without reading pixels.
#pragma once

#include <string>
#include <vector>

#include "bitmapfont/bitmap_font.h"
#include "platform/graphics.h"

struct TextRecorder : iTextRendererFXBase {
  struct Line {
    std::string text;
    float x = 0, y = 0;
    TBitmapFont* font = nullptr;
    float alpha = 1;  // the draw alpha the line was drawn at
  };
  std::vector<Line> lines;

  int DrawTextBegin(TDrawTextAction& action) override {
    lines.push_back({action.Text, action.X, action.Y, action.Font, getDrawAlpha()});
    return 0;
  }
  const Line* find(const std::string& text) const {
    for (const Line& l : lines)
      if (l.text == text) return &l;
    return nullptr;
  }
  bool drew(const std::string& text) const { return find(text) != nullptr; }
  int count(const std::string& text) const {
    int n = 0;
    for (const Line& l : lines) n += l.text == text;
    return n;
  }
};
