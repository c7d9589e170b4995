// Level previews: what the preview reader builds from a level file, and where the preview draws.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "assets/images.h"
#include "match3/level_preview.h"
#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

using LevelPreview = LevelFileTest;

// Expected preview positions, 48 pixels a cell with columns and rows counted from 1: column 3
// stands at x 144.
constexpr int pvX(int column) { return 48 * column; }
constexpr int pvY(int row) { return 48 * row; }

// Searches by position among slots with a nonzero code. Slots start at 1, so 0 is free to mean
// that no cell stands there.
int previewCellAt(int level, int column, int row) {
  for (int j = 1; j <= 260; ++j) {
    if (pvCellCode[level][j] != 0 && pvCellX[level][j] == pvX(column) && pvCellY[level][j] == pvY(row)) return j;
  }
  return 0;
}
// The same search for items, where a kind above 0 marks a slot in use.
int previewItemAt(int level, int column, int row) {
  for (int k = 1; k <= 260; ++k) {
    if (pvItemKind[level][k] > 0 && pvItemX[level][k] == pvX(column) && pvItemY[level][k] == pvY(row)) return k;
  }
  return 0;
}

// One stored value and what the reader should make of it; columnCount is the count of a column
// holding nothing else.
struct PreviewCodeCase {
  int stored;
  bool cell, item;
  int columnCount;
};

TEST_F(LevelPreview, CodesMakeCellsItemsAndColumnsAsThePreviewReads) {
  // The code is the stored value plus 1, so -1 gives 0, no cell. Value 98 makes a cell without an
  // item that still counts in its column, while 99 and 500 make a cell that does not count either.
  const std::vector<PreviewCodeCase> cases{
      {-1, false, false, 0}, {0, true, true, 1},  {5, true, true, 1},     {97, true, true, 1},
      {98, true, false, 1},  {99, true, false, 0}, {500, true, false, 0}, {-7, false, false, 0},
  };
  LevelGrid grid;
  // The cases stand in row 3 in every second column, 2 to 16, so each has its column to itself and
  // no case is another's neighbour.
  for (std::size_t i = 0; i < cases.size(); ++i) grid.at(2 + 2 * static_cast<int>(i), 3, cases[i].stored);
  writeLevel(1, grid);
  load_for_preview_match3();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const PreviewCodeCase& c = cases[i];
    const int column = 2 + 2 * static_cast<int>(i);
    SCOPED_TRACE("stored value " + std::to_string(c.stored));
    const int cell = previewCellAt(1, column, 3);
    EXPECT_EQ(cell != 0, c.cell);
    if (cell) {
      EXPECT_EQ(pvCellCode[1][cell], c.stored + 1);
    }
    const int item = previewItemAt(1, column, 3);
    ASSERT_EQ(item != 0, c.item);
    if (item) {
      // The kind is a random draw, so only its range can be checked. The colour -1 marks an item
      // that is no beetle; beetles carry 1 to 4.
      EXPECT_GE(pvItemKind[1][item], 1);
      EXPECT_LE(pvItemKind[1][item], 5);
      EXPECT_EQ(pvItemKaefCol[1][item], -1);
    }
    EXPECT_EQ(pvColCount[1][column], c.columnCount);
    // A column without a counted cell keeps the top 1000, even where a 99 or 500 cell stands in
    // it.
    EXPECT_EQ(pvColTop[1][column], c.columnCount ? pvY(3) : 1000);
  }
  // Column 6 is the third case, 2 + 2 * 2, with the stored value 5.
  EXPECT_EQ(pvCellDoor[1][previewCellAt(1, 6, 3)], 0);  // a door is a plain cell here
  EXPECT_TRUE(logged("fn load_for_preview_match3()"));
  // Only level 1 has a file in the scratch folder; the other levels are logged one by one and do
  // not stop the load.
  EXPECT_EQ(loggedCount("level file missing or short"), 99);
}

TEST_F(LevelPreview, HiddenCellStillShapesItsNeighbours) {
  writeLevel(1, LevelGrid{}.at(3, 3, 0).at(4, 3, 98));
  load_for_preview_match3();
  // The only neighbour is the hidden cell on the right, and it alone makes the shape 8. From the
  // same file the game gives this cell shape 0, as it stands alone there.
  EXPECT_EQ(pvCellShape[1][previewCellAt(1, 3, 3)], 8);
  gPlayers[1].Level = 1;
  Match3_LoadLevelFromDisk();
  EXPECT_EQ(cellShape[cellAt(3, 3)], 0);  // the game builds no cell for the hidden code
}

// INT_MAX is the top edge of the input: the usual code, stored value plus 1, does not fit in an
// int.
TEST_F(LevelPreview, HighestStoredValueIsNoCellForTheGame) {
  // Four bytes, ff ff ff 7f: one stored INT_MAX, the rest of the file missing.
  writeLevel(1, std::string("\xff\xff\xff\x7f", 4));
  gPlayers[1].Level = 1;
  Match3_LoadLevelFromDisk();
  EXPECT_EQ(cellsInUse(), 0);
  load_for_preview_match3();
  // The one value present would belong to column 1, row 1, but a short file yields no cell at all.
  EXPECT_EQ(previewCellAt(1, 1, 1), 0);

  // On the grid it reads as a code far above the cell codes: no cell in the game, a hidden
  // preview cell that shapes its neighbour and counts in no column.
  writeLevel(1, LevelGrid{}.at(3, 3, 0).at(4, 3, INT_MAX));
  Match3_LoadLevelFromDisk();
  EXPECT_EQ(cellsInUse(), 1);
  EXPECT_EQ(cellAt(4, 3), 0);
  load_for_preview_match3();
  EXPECT_EQ(pvCellShape[1][previewCellAt(1, 3, 3)], 8);
  EXPECT_EQ(previewItemAt(1, 4, 3), 0);
  EXPECT_EQ(pvColCount[1][4], 0);
}

TEST_F(LevelPreview, StoneFreesEveryItemBelowIt) {
  // Two equal columns of seven cells; stored value 4 puts a stone in column 10 only. Column 11
  // shows that without a stone every row gets its item.
  writeLevel(12, LevelGrid{}.block(10, 10, 3, 9).at(10, 5, 4).block(11, 11, 3, 9));
  load_for_preview_match3();
  EXPECT_EQ(pvItemKind[12][previewItemAt(12, 10, 5)], kKindStone);
  for (int r : {3, 4}) EXPECT_NE(previewItemAt(12, 10, r), 0) << r;
  for (int r = 6; r <= 9; ++r) EXPECT_EQ(previewItemAt(12, 10, r), 0) << r;
  for (int r = 3; r <= 9; ++r) EXPECT_NE(previewItemAt(12, 11, r), 0) << r;
}

TEST_F(LevelPreview, BeetleColourIsDrawnAgainForTheFirstLevels) {
  // One beetle cell per level: its item's kind, then the colour draws.
  for (int level : {3, 4, 5, 9}) writeLevel(level, LevelGrid{}.at(6, 6, 2));
  // Colours are drawn until one is low enough for the level. Level 3 draws kind 1, then rejects 4,
  // 3 and 2 and keeps 1; level 4 keeps 2, level 5 keeps 3, and level 9 takes 4 at once. One draw
  // more or less would shift the values for all later levels.
  platform::testing::scriptRandom({1, 4, 3, 2, 1, /* level 4 */ 1, 4, 3, 2, /* level 5 */ 2, 4, 3,
                                   /* level 9 */ 5, 4});
  load_for_preview_match3();
  const std::vector<std::pair<int, int>> colours{{3, 1}, {4, 2}, {5, 3}, {9, 4}};
  for (auto [level, colour] : colours) {
    const int item = previewItemAt(level, 6, 6);
    ASSERT_NE(item, 0) << level;
    EXPECT_EQ(pvItemKind[level][item], kKindBeetle) << level;
    EXPECT_EQ(pvItemKaefCol[level][item], colour) << level;
  }
}

// In-memory pictures of distinct sizes, so each draw record tells which picture it drew.
Image sizedPicture(int width, int height) { return loadImage(std::make_shared<TPixmap>(width, height)); }
void give(TBild& picture, int width, int height) {
  picture.data = sizedPicture(width, height);
  picture.isLoaded = 1;
}

class PreviewDrawing : public LevelFileTest {
 protected:
  void SetUp() override {
    LevelFileTest::SetUp();
    for (int s = 1; s <= 24; ++s) give(imgBorder[s], 100 + s, 7);
    for (int n = 1; n <= 11; ++n) give(imgCellRow[n], 5, 200 + n);
    for (int n = 1; n <= 15; ++n) give(imgItem[n], 3, 300 + n);
    for (int n = 1; n <= 4; ++n) give(imgPuItem[n], 4, 400 + n);
    give(imgMoss, 61, 61);
    give(imgLogoGlow, 70, 70);
  }
  // The pictures are globals that outlive the test, so they are emptied before the base fixture is
  // torn down.
  void TearDown() override {
    for (auto& p : imgBorder) p = TBild{};
    for (auto& p : imgCellRow) p = TBild{};
    for (auto& p : imgItem) p = TBild{};
    for (auto& p : imgPuItem) p = TBild{};
    imgMoss = TBild{};
    imgLogoGlow = TBild{};
    LevelFileTest::TearDown();
  }

  // Matches the picture's source and the exact position, first hit only. The pointer leads into
  // the draw log, so it must be used before the log changes.
  static const platform::testing::DrawRecord* drawnAt(const TBild& picture, float x, float y) {
    for (const auto& r : platform::testing::drawLog()) {
      if (r.source == imageSource(picture.data) && r.x == x && r.y == y) return &r;
    }
    return nullptr;
  }
};

struct DrawCase {
  const char* what;
  const TBild* picture;
  float x, y, scale;
  int blend;
};

TEST_F(PreviewDrawing, HalfSizeBoardLandsOnTheLevelPopup) {
  // Columns 2..3, rows 2..4; moss at column 2 row 4, a beetle at column 3 row 4.
  writeLevel(1, LevelGrid{}.block(2, 3, 2, 4).at(2, 4, 3).at(3, 4, 2));
  load_for_preview_match3();
  gFrameCount = 10;
  platform::testing::recordDraws(true);
  Match3_DrawPreview(1, 1);
  platform::testing::recordDraws(false);
  // The kind is random, so it is read back to know which picture to expect.
  const int kind = pvItemKind[1][previewItemAt(1, 2, 2)];
  // Positions are halved and moved by (250, 150): cell (2, 2) at 96, 96 lands at 298, 198. The
  // corner tile lies 42 / 2 = 21 further up and left, at 277, 177, and the column top 24 / 2 = 12,
  // at 286, 186.
  const std::vector<DrawCase> cases{
      {"top-left corner tile", &imgBorder[5], 277, 177, 0.5f, 3},
      {"left edge tile", &imgBorder[3], 277, 210, 0.5f, 3},
      {"right edge tile, 46 halved to 23", &imgBorder[4], 333, 210, 0.5f, 3},
      {"column top", &imgCellRow[3], 286, 186, 0.5f, 2},
      {"moss", &imgMoss, 298, 246, 0.5f, 2},
      {"beetle glow", &imgLogoGlow, 322, 246, 0.125f, 3},
      {"item of cell (2, 2)", &imgItem[kind], 298, 198, 0.5f, 3},
      {"beetle", &imgPuItem[1], 322, 246, 0.4f, 3},
  };
  for (const DrawCase& c : cases) {
    const auto* r = drawnAt(*c.picture, c.x, c.y);
    ASSERT_NE(r, nullptr) << c.what;
    EXPECT_EQ(r->scaleX, c.scale) << c.what;
    EXPECT_EQ(r->blend, c.blend) << c.what;
  }
  // The angle follows the frame count: frame 10 gives 20 degrees.
  EXPECT_EQ(drawnAt(imgLogoGlow, 322, 246)->rotation, 20.0f);
  // Draw state is global, so the preview has to put scale, blend mode and rotation back for
  // whatever is drawn next.
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(getBlendMode(), 3);
  EXPECT_EQ(getDrawRotation(), 0.0f);
}

}  // namespace
}  // namespace levels_test
