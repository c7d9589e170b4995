// The board frame image: border and column-top tiles rendered once per level into imgLevel.
#pragma once

// imgLevel is drawn with its top-left corner here, so image pixel (px, py) lands on screen at
// (kFrameImageX + px, kFrameImageY + py).
constexpr int kFrameImageX = 32;
constexpr int kFrameImageY = 74;
constexpr int kFrameImageWidth = 960;
constexpr int kFrameImageHeight = 620;
constexpr int kCellRowTiles = 11;  // column-top tiles for columns of 1..11 cells

// Renders the frame of the board built last into a fresh imgLevel.
int predraw_level();
// The border and column-top tiles keep their CPU copy from now on (call after loading them).
void keepFrameTilePixels();
// The game screen's pre-rendering step: clears the back buffer and renders the frame.
int game_predrawings();
