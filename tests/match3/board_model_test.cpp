// Board tables: slot reuse and limits, item images by level, random kinds, and the grid helpers.
#include "match3/board_model.h"

#include <set>

#include "assets/profile_slots.h"
#include "platform/testing.h"
#include "shell/game_state.h"
#include "tests/harness/harness.h"

namespace {

// Checks how the board tables hand out slots, which picture and which random kind a level gives,
// and how grid and screen positions convert. Each test runs on profile 1 at level 5, frame 0, with
// slots freed by zeroing only the active flags and item kinds. The other fields keep whatever they
// held, so a test that relies on one sets it first.
class BoardModelTest : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    cellActive.fill(0);
    itemA.fill(0);
    gFrameCount = 0;
    gCurPl = 1;
    gPlayers[1].Level = 5;
  }
  void TearDown() override {
    // Runs even when an ASSERT ends a test early, so the recording of random draws can't leak into
    // the next test.
    platform::testing::recordRandom(false);
    harness::GameTest::TearDown();
  }
};

TEST_F(BoardModelTest, ItemsTakeTheLowestFreeSlot) {
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Match3_AddItem(80, 76, 1, 0), i);
  // A kind of 0 is all that frees an item slot. The stale values below show which fields the next
  // add resets and which it leaves.
  itemA[3] = 0;
  itemCell[3] = 42;
  itemHeld[3] = 7;
  itemBounce[3] = 6;
  int serialBefore = itemSerial[3];
  EXPECT_EQ(Match3_AddItem(128, -20, 4, 1), 3);
  EXPECT_EQ(itemX[3], 128);
  EXPECT_EQ(itemY[3], -20);
  EXPECT_EQ(itemA[3], 4);
  EXPECT_EQ(itemFalling[3], 1);
  EXPECT_EQ(itemKaefCol[3], -1);
  EXPECT_EQ(itemBounce[3], 0);
  EXPECT_EQ(itemCell[3], 42);  // the falling step links it again
  EXPECT_EQ(itemHeld[3], 7);
  // The changed serial lets code that remembered slot 3 tell the new item from the old one.
  EXPECT_NE(itemSerial[3], serialBefore);
  EXPECT_EQ(Match3_AddItem(80, 76, 1, 0), 6);
}

TEST_F(BoardModelTest, FullTablesReportTheirLimitAndChangeNothing) {
  for (int i = 1; i <= 150; ++i) ASSERT_EQ(Match3_AddItem(i, i, 2, 0), i);
  const ItemTable kinds = itemA, xs = itemX, serials = itemSerial;
  EXPECT_EQ(Match3_AddItem(999, 999, 5, 1), 151);
  EXPECT_EQ(itemA, kinds);
  EXPECT_EQ(itemX, xs);
  EXPECT_EQ(itemSerial, serials);
  // The returned 151 means "full" and isn't a slot that was filled.
  EXPECT_EQ(itemA[151], 0);

  for (int i = 1; i <= 260; ++i) ASSERT_EQ(Match3_AddCell(i, i, 1, 0, 0, 0, 0), i);
  const CellTable cells = cellX;
  EXPECT_EQ(Match3_AddCell(5, 5, 1, 1, 1, 1, 1), 261);
  EXPECT_EQ(cellX, cells);
  EXPECT_EQ(cellActive[0], 0);
  EXPECT_EQ(itemA[0], 0);
}

TEST_F(BoardModelTest, CellsTakeTheLowestFreeSlotAndClearTheirMarks) {
  for (int i = 1; i <= 3; ++i) Match3_AddCell(80, 28 + 48 * i, 1, 0, 0, 0, 0);
  // Clearing the active flag frees the slot, so the next cell lands in 2, not 4.
  cellActive[2] = 0;
  cellHover[2] = 9;
  cellSelMark[2] = 5;
  cellArrow[2] = 3;
  cellShape[2] = 12;
  cellItem[2] = 17;
  EXPECT_EQ(Match3_AddCell(128, 124, 1, 1, 0, 1, 0), 2);
  EXPECT_EQ(cellX[2], 128);
  EXPECT_EQ(cellMoss[2], 1);
  EXPECT_EQ(cellStone[2], 1);
  EXPECT_EQ(cellDoor[2], 0);
  EXPECT_EQ(cellHover[2] + cellSelMark[2] + cellArrow[2] + cellShape[2], 0);
  EXPECT_EQ(cellItem[2], 17);
}

TEST_F(BoardModelTest, ItemImagesFollowTheLevelsLastDigit) {
  // Per last digit: the images of kinds 1, 2, 3, 4, 5, 7, 10, 12.
  struct Case {
    int level;
    std::array<int, 8> images;
  };
  // Pictures shift by 10 over a run of last digits: kind 1 on 3 to 6, kind 2 on 4 to 7, kind 3 on
  // 5 to 8 and kind 5 on 6 to 9. Level 47 therefore gives 1, 12, 13, 4, 15. Kind 12 shows image 14
  // throughout.
  const Case cases[] = {
      {10, {1, 2, 3, 4, 5, 7, 10, 14}},   {1, {1, 2, 3, 4, 5, 7, 10, 14}},
      {22, {1, 2, 3, 4, 5, 7, 10, 14}},   {3, {11, 2, 3, 4, 5, 7, 10, 14}},
      {14, {11, 12, 3, 4, 5, 7, 10, 14}}, {25, {11, 12, 13, 4, 5, 7, 10, 14}},
      {36, {11, 12, 13, 4, 15, 7, 10, 14}}, {47, {1, 12, 13, 4, 15, 7, 10, 14}},
      {58, {1, 2, 13, 4, 15, 7, 10, 14}}, {99, {1, 2, 3, 4, 15, 7, 10, 14}},
      {100, {1, 2, 3, 4, 5, 7, 10, 14}},
  };
  const int kinds[8] = {1, 2, 3, 4, 5, 7, 10, 12};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    gPlayers[1].Level = c.level;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Match3_ItemImageIndex(kinds[i]), c.images[i]) << "kind " << kinds[i];
  }
  // With no current profile there is no level to read, and the kind's plain image is expected.
  gCurPl = -1;
  EXPECT_EQ(Match3_ItemImageIndex(1), 1);
}

TEST_F(BoardModelTest, RandomKindsByLevelAndFrame) {
  struct Case {
    const char* what;
    int level, frame;
    std::vector<int> script;
    int kind;
  };
  // A script feeds the kind draws first, then from level 3 one bomb draw, where a 2 turns the
  // result into kind 10. In the first case 30, 2 and 7 are rejected, 3 is accepted, and the
  // closing 1 means no bomb.
  const Case cases[] = {
      {"draws until in the pool", 5, 0, {30, 2, 7, 3, 1}, 3},      // frames 0..99 leave out 2
      {"odd hundreds leave out 1", 5, 100, {1, 2, 1}, 2},
      {"bomb on a 2", 5, 0, {4, 2}, 10},
      {"no bomb otherwise", 5, 0, {4, 3}, 4},
      {"level 1 has no 4", 1, 0, {4, 2}, 2},                   // pool 1, 2, 3, 5 whatever the frame
      {"level 2 never bombs", 2, 0, {4}, 4},
      {"level 3 bombs", 3, 150, {5, 2}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPlayers[1].Level = c.level;
    gFrameCount = c.frame;
    platform::testing::scriptRandom(c.script);
    EXPECT_EQ(Match3_RandomItemKind(), c.kind);
  }
}

TEST_F(BoardModelTest, RandomDrawsUseTheRangesOfTheirSteps) {
  gPlayers[1].Level = 2;
  // The 9 is outside the pool and forces a second draw; the 1 is accepted.
  platform::testing::scriptRandom({9, 1});
  platform::testing::recordRandom(true);
  Match3_RandomItemKind();
  const auto& calls = platform::testing::randomLog();
  ASSERT_EQ(calls.size(), 2u);  // no bomb draw below level 3
  EXPECT_EQ(calls[0].a, 1);
  EXPECT_EQ(calls[0].b, 30);

  gPlayers[1].Level = 40;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // Alternating frames 0 and 100 samples both pools, the one without 2 and the one without 1.
    gFrameCount = 100 * (i % 2);
    seen.insert(Match3_RandomItemKind());
  }
  platform::testing::recordRandom(true);
  gFrameCount = 0;
  Match3_RandomItemKind();
  // The bomb draw comes last, so the log's final entry carries its upper limit.
  EXPECT_EQ(platform::testing::randomLog().back().b, 300);
  for (int kind : seen) EXPECT_TRUE((kind >= 1 && kind <= 5) || kind == 10) << kind;

  gPlayers[1].Level = 1;
  for (int i = 0; i < 2000; ++i) {
    gFrameCount = 100 * (i % 2);
    int kind = Match3_RandomItemKind();
    ASSERT_TRUE(kind != 4 && kind != 10) << kind;
  }
}

// The board's cells span x 80, 128 .. 944 (columns 2 to 20) and y 76, 124 .. 604 (rows 2 to 13).
TEST_F(BoardModelTest, GridHelpersMatchTheBoardsCellPositions) {
  // Neighbouring cells lie 48 pixels apart: column 10 gives 80 + 8 * 48 = 464, and row 13 below
  // gives 76 + 11 * 48 = 604. Both directions are checked, so the helpers must stay exact inverses
  // at these positions.
  const struct {
    int column, x;
  } columns[] = {{2, 80}, {3, 128}, {10, 464}, {20, 944}};
  for (const auto& c : columns) {
    EXPECT_EQ(cellXOfColumn(c.column), c.x);
    EXPECT_EQ(columnOfCellX(c.x), c.column);
  }
  const struct {
    int row, y;
  } rows[] = {{2, 76}, {3, 124}, {13, 604}};
  for (const auto& r : rows) {
    EXPECT_EQ(cellYOfRow(r.row), r.y);
    EXPECT_EQ(rowOfCellY(r.y), r.row);
  }
}

}  // namespace
