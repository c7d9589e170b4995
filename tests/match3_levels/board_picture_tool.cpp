// Not a check of rules but a look: draws level 1's board (frame, moss and items) and its preview
// through the platform into PNGs under <build>/board-pictures/, for a person to inspect.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/images.h"
#include "match3/board_frame.h"
#include "match3/border_shapes.h"
#include "match3/game_pictures.h"
#include "match3/level_preview.h"
#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

// A plain sketch of the board pass: live corner tiles, the frame, moss, then the items.
void drawBoardSketch() {
  setDrawColor(255, 255, 255);
  setDrawAlpha(1);
  setDrawScale(1, 1);
  setBlendMode(3);
  for (int j = 1; j <= kCellSlots; ++j) {
    const int shape = cellShape[j];
    if (cellActive[j] != 0 && shape > 0 && !isRenderedShape(shape)) {
      imgBorder[shape].PaintXY(cellX[j] - 42, cellY[j] - 42);
    }
  }
  imgLevel.PaintXY(kFrameImageX, kFrameImageY);
  for (int j = 1; j <= kCellSlots; ++j) {
    if (cellActive[j] != 0 && cellMoss[j] == 1) imgMoss.PaintXY(cellX[j], cellY[j]);
  }
  for (int k = 1; k < kItemTableSize; ++k) {
    if (itemA[k] < 1 || itemA[k] >= kKindExitMarker) continue;
    if (itemKaefCol[k] >= 1 && itemKaefCol[k] <= 4) {
      setDrawScale(0.8f, 0.8f);
      imgPuItem[itemKaefCol[k]].PaintXY(itemX[k], itemY[k] + 1);
      setDrawScale(1, 1);
    } else {
      const int image = Match3_ItemImageIndex(itemA[k]);
      if (image >= 1 && image < static_cast<int>(imgItem.size())) imgItem[image].PaintXY(itemX[k], itemY[k]);
    }
  }
}

class BoardPicture : public harness::GameTest {};

TEST_F(BoardPicture, LevelOneAndItsPreviewAsPngs) {
  match3stuff_load();
  gamestuff_load();
  gCurPl = 1;
  gPlayers[1] = TSpieler{};
  gPlayers[1].Erase();
  gPlayers[1].Level = 1;
  Match3_LoadLevelFromDisk();
  game_predrawings();
  ASSERT_GT(cellsInUse(), 0);

  const std::filesystem::path folder = std::filesystem::path(harness::startFolder()) / "board-pictures";
  std::filesystem::create_directories(folder);

  clearScreen();
  drawBoardSketch();
  const platform::testing::Frame board = platform::testing::readFrame();
  ASSERT_TRUE(platform::testing::writePng(board, (folder / "level001.png").string()));
  int cell = 1;
  while (cell <= kCellSlots && cellActive[cell] == 0) ++cell;
  ASSERT_NE(cell, 0);
  EXPECT_NE(board.pixel(cellX[cell], cellY[cell]) & 0xFFFFFF00u, 0u);  // something drawn on a cell

  load_for_preview_match3();
  clearScreen();
  Match3_DrawPreview(1, 1);
  ASSERT_TRUE(platform::testing::writePng(platform::testing::readFrame(), (folder / "preview001.png").string()));
}

}  // namespace
}  // namespace levels_test
