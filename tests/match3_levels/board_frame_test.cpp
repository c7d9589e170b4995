// The board frame image: border and column-top tiles pasted into a 960 x 620 picture, read back
// pixel by pixel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/images.h"
#include "match3/board_frame.h"
#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

std::uint32_t borderColour(int shape) { return 0x10C00000u | static_cast<std::uint32_t>(shape) << 8 | 0xFFu; }
std::uint32_t cellRowColour(int n) { return 0x2000A000u | static_cast<std::uint32_t>(n) << 16 | 0xFFu; }

Image solidPicture(int width, int height, std::uint32_t rgba) {
  auto pixmap = std::make_shared<TPixmap>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, rgba);
  }
  return loadImage(pixmap);
}

void giveTile(TBild& picture, int width, int height, std::uint32_t rgba) {
  picture.data = solidPicture(width, height, rgba);
  picture.isLoaded = 1;
}

class BoardFrame : public LevelFileTest {
 protected:
  void SetUp() override {
    LevelFileTest::SetUp();
    // Tile boxes as the art draws them; the top-left corner is larger so that the next cell's
    // tile overlaps it.
    const int sizes[25][2] = {{0, 0},   {48, 18}, {48, 20}, {18, 48}, {20, 48}, {84, 84}, {66, 66},
                              {66, 66}, {66, 66}, {20, 48}, {18, 48}, {84, 84}, {84, 84}, {20, 49},
                              {18, 49}, {84, 84}, {84, 84}, {66, 68}, {66, 68}, {66, 66}, {66, 66},
                              {84, 84}, {84, 84}, {84, 84}, {84, 84}};
    for (int s = 1; s <= 24; ++s) giveTile(imgBorder[s], sizes[s][0], sizes[s][1], borderColour(s));
    for (int n = 1; n <= 11; ++n) giveTile(imgCellRow[n], 48, 48 * n, cellRowColour(n));
  }
  void TearDown() override {
    for (auto& p : imgBorder) p = TBild{};
    for (auto& p : imgCellRow) p = TBild{};
    imgLevel = TBild{};
    LevelFileTest::TearDown();
  }

  std::uint32_t framePixel(int x, int y) const {
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * 960 + x);
    return static_cast<std::uint32_t>(pixels_[at]) << 24 | static_cast<std::uint32_t>(pixels_[at + 1]) << 16 |
           static_cast<std::uint32_t>(pixels_[at + 2]) << 8 | pixels_[at + 3];
  }
  void render() {
    game_predrawings();
    ASSERT_EQ(imgLevel.isLoaded, 1);
    ASSERT_EQ(imageWidth(imgLevel.data), 960);
    ASSERT_EQ(imageHeight(imgLevel.data), 620);
    pixels_ = platform::testing::readImagePixels(imgLevel.data);
    ASSERT_EQ(pixels_.size(), 960u * 620u * 4u);
  }

  std::vector<std::uint8_t> pixels_;
};

struct PixelCase {
  const char* where;
  int x, y;
  std::uint32_t rgba;
};

TEST_F(BoardFrame, TilesLandWhereTheCellsAre) {
  // A 3 x 3 block at columns 3..5, rows 3..5: cell squares start at image pixels 72/120/168 and
  // 26/74/122.
  build(7, LevelGrid{}.block(3, 5, 3, 5));
  render();
  const std::vector<PixelCase> cases{
      {"top-left corner tile", 56, 10, borderColour(5)},
      {"corner tile under its column top", 100, 50, cellRowColour(3)},
      {"top edge pasted over the earlier corner", 130, 10, borderColour(1)},
      {"left edge pasted over the earlier corner", 60, 85, borderColour(3)},
      {"right edge", 225, 100, borderColour(4)},
      {"bottom edge", 140, 180, borderColour(2)},
      {"bottom-right corner", 230, 185, borderColour(7)},
      {"inner cell", 140, 100, cellRowColour(3)},
      {"outside the board", 0, 0, 0},
      {"far corner", 959, 619, 0},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(framePixel(c.x, c.y), c.rgba) << c.where;
  EXPECT_TRUE(logged("-> game_predrawings()"));
  EXPECT_TRUE(logged("<- predraw_level()"));
}

TEST_F(BoardFrame, InnerCornerShapesAndEmptyBoardsLeaveNoPixels) {
  // The cell under the step gets shape 11, which the board drawing draws live.
  build(7, LevelGrid{}.block(15, 16, 3, 5).block(17, 18, 4, 5));
  ASSERT_EQ(cellShape[cellAt(17, 4)], 11);
  render();
  for (int y = 0; y < 620; ++y) {
    for (int x = 0; x < 960; ++x) ASSERT_NE(framePixel(x, y), borderColour(11)) << x << "," << y;
  }

  build(7, LevelGrid{});
  render();
  for (std::uint8_t byte : pixels_) ASSERT_EQ(byte, 0);
}

TEST_F(BoardFrame, TilesAboveTheImageAreCut) {
  // Cells in row 2 put the top of their corner tile above the image's first row.
  build(7, LevelGrid{}.block(4, 5, 2, 3));
  render();
  EXPECT_EQ(framePixel(4 * 48 - 16 - 56 - 18, 0), borderColour(5));
  EXPECT_EQ(framePixel(4 * 48 - 16 - 56, 0), cellRowColour(2));
}

}  // namespace
}  // namespace levels_test
