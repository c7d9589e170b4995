// Drawing the board: the counters the drawing advances and where and how each picture lands.
#include <gtest/gtest.h>

#include <cmath>

#include "match3/board_drawing.h"
#include "match3/game_screen.h"
#include "platform/system.h"
#include "tests/match3_screen/screen_fixture.h"

namespace screen_test {
namespace {

constexpr int kX = cellXOfColumn(5);  // 224
constexpr int kY = cellYOfRow(4);     // 172

class BoardDrawing : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    gShineX = -496;
    cell_ = Match3_AddCell(kX, kY, 1, 0, 0, 0, 0);
  }
  // One drawn frame of the items at board alpha a; the item's draws.
  std::vector<DrawRecord> drawItemsFrame(const std::string& picture, float a = 1) {
    gFxAlpha = a;
    setDrawAlpha(a);
    platform::testing::clearDrawLog();
    Match3_DrawItems();
    EXPECT_FLOAT_EQ(getDrawAlpha(), a);
    return drawsOf(picture);
  }
  int cell_ = 0;
};

// A new item fades in over 20 drawn frames; a landing bounce of 6 draws it 5, 4 .. 0 px low.
TEST_F(BoardDrawing, ItemFadesInAndSettlesFromItsBounce) {
  const int item = Match3_AddItem(kX, kY, 1, 0);
  itemBounce[item] = 6;
  for (int frame = 1; frame <= 22; ++frame) {
    const auto draws = drawItemsFrame("item1-1.png", 0.5f);
    ASSERT_EQ(draws.size(), 1u) << frame;
    const int fade = frame < 20 ? frame : 20;
    EXPECT_NEAR(draws[0].alphaSet, fade * 0.05f * 0.5f, 1e-6) << frame;
    EXPECT_FLOAT_EQ(draws[0].x, kX);
    EXPECT_FLOAT_EQ(draws[0].y, kY + (frame <= 6 ? 6 - frame : 0)) << frame;
  }
}

// A shake of 30 jumps by up to 5 pixels each way, a pixel less every 5 frames as it runs out
// (dx drawn before dy); its last frame draws no offset.
TEST_F(BoardDrawing, ShakeRunsDownWithItsOffsets) {
  // Reach by the lowered counter 0..29.
  constexpr int kReach[30] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5};
  const int item = Match3_AddItem(kX, kY, 2, 0);
  itemShake[item] = 30;
  itemFadeIn[item] = 20;
  platform::testing::recordRandom(true);
  for (int s = 29; s >= 0; --s) {
    const std::size_t before = platform::testing::randomLog().size();
    const auto draws = drawItemsFrame("item1-2.png");
    const auto& calls = platform::testing::randomLog();
    ASSERT_EQ(calls.size(), before + 2) << s;
    const int bound = kReach[s];
    for (std::size_t c = before; c < before + 2; ++c) {
      EXPECT_EQ(calls[c].a, -bound) << s;
      EXPECT_EQ(calls[c].b, bound) << s;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].x, kX + calls[before].result);
    EXPECT_FLOAT_EQ(draws[0].y, kY + calls[before + 1].result);
  }
  const std::size_t done = platform::testing::randomLog().size();
  drawItemsFrame("item1-2.png");
  EXPECT_EQ(platform::testing::randomLog().size(), done);
}

// A hint pulse of 1 wobbles the item for 70 drawn frames by 10 x sin(10 x hint), then ends.
TEST_F(BoardDrawing, HintWobblesForSeventyFrames) {
  const int item = Match3_AddItem(kX, kY, 3, 0);
  itemHint[item] = 1;
  for (int frame = 1; frame <= 71; ++frame) {
    const auto draws = drawItemsFrame("item1-3.png");
    const int hint = frame <= 70 ? frame + 1 : 0;
    EXPECT_EQ(itemHint[item], hint) << frame;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].rotation, 10 * std::sin(hint * 10 * M_PI / 180), 1e-4) << frame;
  }
}

// Beetles and bombs glow at the board alpha before the item's own fade; a beetle shows its
// colour's picture at 0.8, one pixel low; swapped items are left to the swap drawing.
TEST_F(BoardDrawing, BeetleBombAndSwapPair) {
  const int beetle = Match3_AddItem(kX, kY, kKindBeetle, 0);
  itemKaefCol[beetle] = 2;
  const int bomb = Match3_AddItem(kX + 48, kY, kKindBomb, 0);
  const int swapped = Match3_AddItem(kX + 96, kY, 4, 0);
  swapA = swapped;
  gGameFrame = 30;
  gFrameCount = 3;
  const auto glows = drawItemsFrame("logoglow.png", 0.8f);
  ASSERT_EQ(glows.size(), 2u);
  for (const DrawRecord& g : glows) {
    EXPECT_FLOAT_EQ(g.scaleX, 0.25f);
    EXPECT_FLOAT_EQ(g.rotation, 60);
    EXPECT_FLOAT_EQ(g.alphaSet, 0.8f);
  }
  const auto beetles = drawsOf("puitem2.png");
  ASSERT_EQ(beetles.size(), 1u);
  EXPECT_FLOAT_EQ(beetles[0].scaleX, 0.8f);
  EXPECT_FLOAT_EQ(beetles[0].y, kY + 1);
  EXPECT_NEAR(beetles[0].alphaSet, 0.05f * 0.8f, 1e-6);
  const auto bombs = drawsOf("item1-10.png");
  ASSERT_EQ(bombs.size(), 1u);
  const double q = (10.0 * 3 + 80.0 * bomb) * M_PI / 180;
  EXPECT_NEAR(bombs[0].scaleX, 1 + 0.02 * std::sin(q), 1e-5);
  EXPECT_NEAR(bombs[0].scaleY, 1 + 0.02 * std::cos(q), 1e-5);
  EXPECT_TRUE(drawsOf("item1-4.png").empty());
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
  EXPECT_FLOAT_EQ(getDrawRotation(), 0);
}

TEST_F(BoardDrawing, ArrowsSitOnTheBorderTheyPointAcross) {
  const struct {
    int arrow;
    float x, y;
  } cases[] = {{1, kX + 24, kY}, {2, kX - 24, kY}, {3, kX, kY + 24}, {4, kX, kY - 24}};
  for (const auto& c : cases) {
    cellArrow[cell_] = c.arrow;
    const auto draws = drawItemsFrame("arrow" + std::to_string(c.arrow) + ".png", 0.6f);
    ASSERT_EQ(draws.size(), 1u) << c.arrow;
    EXPECT_FLOAT_EQ(draws[0].x, c.x);
    EXPECT_FLOAT_EQ(draws[0].y, c.y);
    EXPECT_NEAR(draws[0].alphaSet, 0.75f * 0.6f, 1e-6);
  }
}

class CellDrawing : public BoardDrawing {
 protected:
  void drawCellsFrame(float a) {
    setDrawAlpha(a);
    platform::testing::clearDrawLog();
    Match3_DrawCells();
    EXPECT_FLOAT_EQ(getDrawAlpha(), a);
    EXPECT_EQ(getBlendMode(), 3);
  }
};

// Moss is drawn solid once the board is fully shown, blended while it fades; the moss is
// recounted on every drawing.
TEST_F(CellDrawing, MossBlendFollowsTheBoardAlpha) {
  cellMoss[cell_] = 1;
  Match3_AddCell(kX + 48, kY, 1, 1, 0, 0, 0);
  Match3_AddCell(kX + 96, kY, 1, 0, 0, 0, 0);
  const struct {
    float alpha;
    int blend;
  } cases[] = {{1.0f, 2}, {0.99f, 2}, {0.98f, 3}, {0.3f, 3}};
  for (const auto& c : cases) {
    gMossLeft = 17;
    drawCellsFrame(c.alpha);
    const auto moss = drawsOf("moss.png");
    ASSERT_EQ(moss.size(), 2u);
    for (const DrawRecord& m : moss) EXPECT_EQ(m.blend, c.blend) << c.alpha;
    EXPECT_EQ(gMossLeft, 2);
    EXPECT_EQ(gMossDrawn, 2);
  }
}

// The frame image lies over the inner-corner tiles, which stick out 18 px beyond the cell.
TEST_F(CellDrawing, InnerCornersUnderTheFrame) {
  cellShape[cell_] = 21;
  const int plain = Match3_AddCell(kX + 48, kY, 1, 0, 0, 0, 0);
  cellShape[plain] = 5;
  imgLevel.data = createImage(960, 620);
  imgLevel.isLoaded = 1;
  drawCellsFrame(1);
  EXPECT_EQ(imgLevel.label, "Dynamische Imagemap imgLevel");
  imgLevel = TBild{};
  const auto corners = drawsOf("border21.png");
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_FLOAT_EQ(corners[0].x, kX - 42);
  EXPECT_FLOAT_EQ(corners[0].y, kY - 42);
  EXPECT_TRUE(drawsOf("border5.png").empty());
  const auto& log = platform::testing::drawLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_TRUE(endsWith(log[0].source, "border21.png"));
  EXPECT_EQ(log[1].source, "created 960x620");
  EXPECT_FLOAT_EQ(log[1].x, 32);
  EXPECT_FLOAT_EQ(log[1].y, 74);
}

// The glint lights the moss it passes with 18, which then glows light at a0 x sin(10 x hover);
// a selection mark grows to 5 and shows at a0 x 0.2 x mark.
TEST_F(CellDrawing, GlintGlowAndSelectionMark) {
  cellMoss[cell_] = 1;
  gShineX = kX;
  cellSelMark[cell_] = 1;
  const float a0 = 0.5f;
  for (int frame = 1; frame <= 20; ++frame) {
    drawCellsFrame(a0);
    if (frame == 1) gShineX = kX + 24;
    const int hover = 18 - frame;
    EXPECT_EQ(cellHover[cell_], hover < 0 ? 0 : hover);
    const auto glows = drawsOf("cell.png");
    if (hover >= 0) {
      ASSERT_EQ(glows.size(), 1u) << frame;
      EXPECT_EQ(glows[0].blend, 4);
      EXPECT_NEAR(glows[0].alphaSet, a0 * std::sin(10 * hover * M_PI / 180), 1e-5);
    } else {
      EXPECT_TRUE(glows.empty());
    }
    const int mark = frame + 1 < 5 ? frame + 1 : 5;
    EXPECT_EQ(cellSelMark[cell_], mark);
    const auto marks = drawsOf("cellmark.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0].alphaSet, a0 * 0.2f * mark, 1e-6);
  }
}

}  // namespace
}  // namespace screen_test
