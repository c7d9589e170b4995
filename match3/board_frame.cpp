// Rendering the static frame of the board once per level, so a frame draws it as one picture.
#include "match3/board_frame.h"

#include <array>

#include "assets/images.h"
#include "match3/board_model.h"
#include "match3/border_shapes.h"
#include "platform/graphics.h"
#include "shell/game_state.h"

namespace {

constexpr int kHalfCell = kCellPitch / 2;

// Screen position to frame-image pixel, for the top-left corner of a cell's square.
int squareLeftInFrame(int x) { return x - kHalfCell - kFrameImageX; }
int squareTopInFrame(int y) { return y - kHalfCell - kFrameImageY; }

// The tiles are only read, so their textures need no rebuild.
Pixmap lockForReading(const TBild& picture) { return lockImage(picture.data, 0, 1, 0); }

}  // namespace

int predraw_level() {
  gameLog("-> predraw_level()");
  imgLevel.Unload();
  imgLevel.data = createImage(kFrameImageWidth, kFrameImageHeight);
  imgLevel.isLoaded = imgLevel.data ? 1 : 0;
  imgLevel.W = static_cast<float>(kFrameImageWidth);
  imgLevel.H = static_cast<float>(kFrameImageHeight);

  Pixmap frame = lockImage(imgLevel.data, 0, 1, 1);
  std::array<Pixmap, kBorderShapes + 1> borders;
  for (int s = 1; s <= kBorderShapes; ++s) borders[s] = lockForReading(imgBorder[s]);
  std::array<Pixmap, kCellRowTiles + 1> cellRows;
  for (int n = 1; n <= kCellRowTiles; ++n) cellRows[n] = lockForReading(imgCellRow[n]);

  if (frame) {
    // Slot order: where tiles overlap, the later cell's tile wins.
    for (int j = 1; j <= kCellSlots; ++j) {
      const int shape = cellShape[j];
      if (cellActive[j] < 1 || cellActive[j] > 99 || !isRenderedShape(shape) || !borders[shape]) continue;
      const TileOffset at = borderTileOffset(shape);
      frame->Paste(*borders[shape], squareLeftInFrame(cellX[j]) + at.dx, squareTopInFrame(cellY[j]) + at.dy);
    }
    // Column tops go over the borders.
    for (int c = 1; c < kColumnTableSize; ++c) {
      const int n = colCount[c];
      if (n < 1 || n > kCellRowTiles || !cellRows[n]) continue;
      frame->Paste(*cellRows[n], squareLeftInFrame(colX[c]), squareTopInFrame(colTop[c]));
    }
  }

  unlockImage(imgLevel.data);
  for (int s = 1; s <= kBorderShapes; ++s) unlockImage(imgBorder[s].data);
  for (int n = 1; n <= kCellRowTiles; ++n) unlockImage(imgCellRow[n].data);
  gameLog("<- predraw_level()");
  return 0;
}

void keepFrameTilePixels() {
  for (int s = 1; s <= kBorderShapes; ++s) lockForReading(imgBorder[s]);
  for (int n = 1; n <= kCellRowTiles; ++n) lockForReading(imgCellRow[n]);
}

int game_predrawings() {
  gameLog("-> game_predrawings()");
  clearScreen();
  predraw_level();
  gameLog("<- game_predrawings()");
  return 0;
}
