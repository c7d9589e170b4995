// A suspended level: built, suspended into the profile, saved, loaded back and continued.
#include <gtest/gtest.h>

#include "tests/match3_levels/level_fixture.h"

namespace levels_test {
namespace {

struct BoardCopy {
  CellTable moss, stone, door;
  ItemTable x, y, kind, colour;
  static BoardCopy take() { return {cellMoss, cellStone, cellDoor, itemX, itemY, itemA, itemKaefCol}; }
};

class ResumeRoundTrip : public LevelFileTest {
 protected:
  // Level 8: a 5 x 7 block with a beetle, two moss cells, a stone in column 6 and a door in column 8.
  LevelGrid level8() const {
    return LevelGrid{}.block(4, 8, 3, 9).at(4, 4, 2).at(5, 8, 3).at(7, 8, 3).at(6, 5, 4).at(8, 4, 5);
  }

  // Suspends the running level, saves the profile and loads it into a fresh profile object.
  void suspendSaveAndReload() {
    gPlayers[1].SuspendLevel();
    gPlayers[1].SaveToDisk();
    const std::string url = gPlayers[1].url;
    cellMoss.fill(7);
    itemA.fill(0);
    gPlayers[1] = TSpieler{};
    gPlayers[1].setUrl(url);
    gPlayers[1].LoadFromDisk();
  }
};

TEST_F(ResumeRoundTrip, ContinuedLevelHasTheSuspendedBoard) {
  build(8, level8());
  ASSERT_EQ(gBeetlesLeft, 1);
  // Some play: moss scrubbed, an item changed, points, clock, game type and a quota count.
  cellMoss[cellAt(5, 8)] = 0;
  itemA[itemAt(7, 3)] = kKindBomb;
  TSpieler& p = gPlayers[1];
  p.LevelPoints = 1234;
  p.time = 77;
  p.gtGameType = 2;
  p.itemsDestroyed[2] = 4;
  p.anzItems = 9;
  const BoardCopy before = BoardCopy::take();

  suspendSaveAndReload();
  ASSERT_EQ(gPlayers[1].isResume, 1);
  ASSERT_EQ(gPlayers[1].resumeLevel, 8);
  itemFadeIn.fill(20);
  Match3_LoadLevelFromDisk();

  const TSpieler& back = gPlayers[1];
  EXPECT_EQ(back.isResume, 0);
  EXPECT_EQ(back.Level, 8);
  EXPECT_EQ(back.LevelPoints, 1234);
  EXPECT_EQ(back.time, 77);
  EXPECT_EQ(back.gtGameType, 2);
  EXPECT_EQ(back.itemsDestroyed[2], 4);
  EXPECT_EQ(back.anzItems, 9);  // kept: only a fresh level starts from 0
  const BoardCopy after = BoardCopy::take();
  for (int i = 1; i <= 260; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    ASSERT_EQ(after.moss[i], before.moss[i]);
    ASSERT_EQ(after.stone[i], before.stone[i]);
    ASSERT_EQ(after.door[i], before.door[i]);
    ASSERT_EQ(after.x[i], before.x[i]);
    ASSERT_EQ(after.y[i], before.y[i]);
    ASSERT_EQ(after.kind[i], before.kind[i]);
    ASSERT_EQ(after.colour[i], before.colour[i]);
    ASSERT_EQ(itemFadeIn[i], 0);
  }
  EXPECT_EQ(gBeetlesLeft, 0);  // the beetle start is ignored; the falling step counts the beetle
  EXPECT_EQ(itemHeld[itemAt(6, 5)], 5);
  EXPECT_EQ(itemHeld[itemAt(8, 4)], 6);
  EXPECT_TRUE(logged("Level Resumedaten geladen"));
}

TEST_F(ResumeRoundTrip, RestoredBlockerHoldsWhatItsColumnLacks) {
  build(8, level8());
  // The stone now stands in a slot whose itemHeld is left over from something else, and the item
  // above it was cleared with its refill still on the way (a column item at y -20).
  const int stone = itemAt(6, 5);
  const int spare = 140;
  ASSERT_EQ(itemA[spare], 0);
  itemA[spare] = kKindStone;
  itemX[spare] = itemX[stone];
  itemY[spare] = itemY[stone];
  itemA[stone] = 0;
  itemHeld[spare] = 99;
  itemY[itemAt(6, 3)] = -20;

  suspendSaveAndReload();
  Match3_LoadLevelFromDisk();
  ASSERT_EQ(itemA[spare], kKindStone);
  // 7 cells in the column, 3 items in it (the refill, the row-4 item, the stone).
  EXPECT_EQ(itemHeld[spare], 5);
}

}  // namespace
}  // namespace levels_test
