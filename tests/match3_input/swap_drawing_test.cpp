// Drawing of the swap pair: offsets, the swelling zoom, the pulsing light copy and the drawing
// state left behind.
#include <cmath>

#include "platform/graphics.h"
#include "tests/match3_input/input_fixture.h"

namespace {

using input_test::InputTest;
using platform::testing::drawLog;

class SwapDrawing : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    board({"12"});
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
  }
  // Picks the items as the swap input does, serials included.
  static void pick(int a, int b = 0) {
    swapA = a;
    swapSerialA = itemSerial[a];
    swapB = b;
    swapSerialB = b ? itemSerial[b] : 0;
  }
};

TEST_F(SwapDrawing, PaintsEachItemAndAGlowAtItsOffset) {
  pick(itemAt(0, 0), itemAt(1, 0));
  swapPhase = 1;
  swapDX1 = 18;
  swapDX2 = -18;
  gFrameCount = 9;  // sin 90 degrees: the glow at its brightest
  setDrawAlpha(0.5f);
  Match3_DrawSwapPair();
  const auto& log = drawLog();
  ASSERT_EQ(log.size(), 4u);
  const float x[] = {98, 98, 110, 110};
  const char* image[] = {"item1-1.png", "item1-1.png", "item1-2.png", "item1-2.png"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NE(log[k].source.find(image[k]), std::string::npos) << k;
    EXPECT_FLOAT_EQ(log[k].x, x[k]) << k;
    EXPECT_FLOAT_EQ(log[k].y, 76) << k;
    EXPECT_FLOAT_EQ(log[k].scaleX, 1.02f) << k;
    EXPECT_FLOAT_EQ(log[k].scaleY, 1.02f) << k;
    EXPECT_EQ(log[k].blend, k % 2 == 0 ? 3 : 4) << k;
    EXPECT_FLOAT_EQ(log[k].alphaSet, k % 2 == 0 ? 0.5f : 0.3f) << k;
  }
  EXPECT_EQ(swapZoom1, 1);
  EXPECT_EQ(swapZoom2, 1);
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
  EXPECT_FLOAT_EQ(sy, 1);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.5f);
  EXPECT_EQ(getBlendMode(), 3);
}

TEST_F(SwapDrawing, SelectionSwellsToTenAndShrinksWhileSlidingBack) {
  pick(itemAt(0, 0));
  for (int k = 0; k < 12; ++k) Match3_DrawSwapPair();
  EXPECT_EQ(swapZoom1, 10);
  EXPECT_FLOAT_EQ(drawLog().back().scaleX, 1.2f);
  swapPhase = 2;
  for (int k = 0; k < 3; ++k) Match3_DrawSwapPair();
  EXPECT_EQ(swapZoom1, 7);
  for (int k = 0; k < 10; ++k) Match3_DrawSwapPair();
  EXPECT_EQ(swapZoom1, 0);
}

TEST_F(SwapDrawing, DrawsNothingWithoutAPairOrForAnExitMarker) {
  Match3_DrawSwapPair();
  EXPECT_TRUE(drawLog().empty());
  pick(Match3_AddItem(80, 172, kKindExitMarker, 0));
  Match3_DrawSwapPair();
  EXPECT_TRUE(drawLog().empty());
  EXPECT_EQ(swapZoom1, 0);
}

// A partner cleared under the running swap stops it: no ghost of a free slot is drawn, and the
// slot taken again by a refill is not drawn as part of the pair either.
TEST_F(SwapDrawing, ItemClearedOrReplacedUnderTheSwapIsNotDrawn) {
  for (bool refilled : {false, true}) {
    platform::testing::clearDrawLog();
    pick(itemAt(0, 0), itemAt(1, 0));
    swapProgress = 18;
    swapPhase = 1;
    const int partner = swapB;
    itemA[partner] = 0;
    if (refilled) {
      ASSERT_EQ(Match3_AddItem(input_test::gridX(1), -20, 2, 0), partner);
    }
    Match3_DrawSwapPair();
    EXPECT_TRUE(drawLog().empty()) << refilled;
    EXPECT_EQ(swapA + swapB + swapProgress + swapPhase, 0) << refilled;
    itemA[partner] = 0;
    placeItem(1, 0, 2);
  }
  for (const std::string& line : debugLines()) EXPECT_EQ(line.find("TESTTRIGGER"), std::string::npos);
}

}  // namespace
