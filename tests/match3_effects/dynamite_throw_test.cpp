// The dynamite's throw: which items it may aim at, and that its target search always ends.
#include <gtest/gtest.h>

#include <vector>

#include "match3/powerups.h"
#include "tests/match3_effects/effects_fixture.h"

namespace {

class DynamiteThrowTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    puEnabled.fill(0);
    puStep.fill(0);
    puEnabled[4] = 1;
    puX[4] = 700;
    puY[4] = 701;
    gPlayers[1].pu[4] = 10000;
    gMouseHit = 0;
    gSettled = 1;
  }
  // Runs the dynamite's frame in which it picks its target; returns the number of target passes.
  static int throwFrame() {
    puStep[4] = 14;
    platform::testing::recordRandom(true);
    powerupRandomShots();
    platform::testing::recordRandom(false);
    int draws = 0;
    for (const auto& call : platform::testing::randomLog()) draws += call.a == 1 && call.b == 150 ? 1 : 0;
    return draws;
  }
};

TEST_F(DynamiteThrowTest, OnlyLinkedItemsOnTheBoardAreAimedAt) {
  placeItem(cellXOfColumn(5), cellYOfRow(5), kKindStone);
  const int unlinked = placeItem(cellXOfColumn(6), cellYOfRow(5), 3);
  itemCell[unlinked] = 0;
  placeItem(30, cellYOfRow(5), 3);
  placeItem(cellXOfColumn(7), 50, 3);
  const int door = placeItem(cellXOfColumn(8), cellYOfRow(6), kKindDoor);
  throwFrame();
  ASSERT_EQ(slotsOfKind(13205), 1);
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (fxKind[i] == 13205) {
      EXPECT_EQ(fxTarget[i], door);
    }
  }
}

// A board without any candidate (every loose item unlinked, or only stones) must not hang the
// game: the search gives up after its first empty pass, and the sequence still spends.
TEST_F(DynamiteThrowTest, NoCandidateMeansNoThrowAndNoHang) {
  placeItem(cellXOfColumn(5), cellYOfRow(5), kKindStone);
  const int loose = placeItem(cellXOfColumn(6), cellYOfRow(5), 3);
  itemCell[loose] = 0;
  EXPECT_EQ(throwFrame(), 0);
  EXPECT_EQ(slotsOfKind(13205), 0);
  for (int s = 16; s <= 50; ++s) powerupRandomShots();
  EXPECT_EQ(puStep[4], 0);
  EXPECT_EQ(gPlayers[1].pu[4], 0);
}

TEST_F(DynamiteThrowTest, SearchStopsAfterTenThousandPasses) {
  placeItem(cellXOfColumn(5), cellYOfRow(5), 3);
  platform::testing::scriptRandom(std::vector<int>(10100, 2));  // no candidate ever wins
  EXPECT_EQ(throwFrame(), 10000);
  platform::testing::scriptRandom({});
  EXPECT_EQ(slotsOfKind(13205), 0);
}

}  // namespace
