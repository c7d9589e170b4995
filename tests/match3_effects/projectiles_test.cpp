// The power-ups' projectiles: hit boxes, what the item shot and the dynamite do to their
// target, trails, leaving the screen, and no hits once the level is done.
#include <gtest/gtest.h>

#include <cmath>

#include "match3/resolve_selection.h"
#include "tests/match3_effects/effects_fixture.h"

namespace {

constexpr int kX = cellXOfColumn(10);  // 464
constexpr int kY = cellYOfRow(9);      // 412

class ProjectilesTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    gFps = 20;  // no trail sparks unless a test wants them
  }
  static int launch(float x, float y, int kind, float vx, float vy, int target) {
    const int slot = spawnEffect(x, y, kind, vx, vy);
    fxTarget[slot] = target;
    return slot;
  }
  static int levelPoints() { return gPlayers[1].LevelPoints; }
};

// The boxes are open: a projectile exactly 18 (shots) or 28 (dynamite) pixels off does not hit.
TEST_F(ProjectilesTest, HitBoxesAreStrict) {
  struct Case {
    int kind;
    float dx, dy;
    bool hit;
  };
  for (const Case& c : {Case{13003, 18, 0, false}, Case{13003, 17.5f, 0, true}, Case{13003, 0, -18, false},
                        Case{13003, 0, -17.5f, true}, Case{13004, -18, 0, false}, Case{13004, -17.5f, 17.5f, true},
                        Case{13205, 28, 0, false}, Case{13205, 27.5f, -27.5f, true}, Case{13205, 0, 28, false}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " off by " << c.dx << "," << c.dy);
    clearEffects();
    clearBoard();
    const int item = placeItem(kX, kY, 3, 1);
    const int target = c.kind == 13003 ? itemCell[item] : item;
    launch(kX + c.dx, kY + c.dy, c.kind, 0, 0, target);
    updateEffects();
    EXPECT_EQ(fxKind[1] == 0, c.hit);
    if (c.kind == 13003) {
      EXPECT_EQ(cellMoss[target], c.hit ? 0 : 1);
      EXPECT_EQ(itemA[item], 3);
    } else {
      EXPECT_EQ(itemA[item] == 0, c.hit);
    }
  }
}

TEST_F(ProjectilesTest, MossShotFliesUntilItsCellBoxAndScrubs) {
  const int item = placeItem(kX, kY, 3, 1);
  const int cell = itemCell[item];
  launch(kX - 38, kY, 13003, 5, 0, cell);
  runPasses(4);  // at x = 446: on the box edge
  EXPECT_EQ(cellMoss[cell], 1);
  EXPECT_EQ(fxKind[1], 13003);
  runPasses(1);
  EXPECT_EQ(cellMoss[cell], 0);
  EXPECT_EQ(gPlayers[1].anzMoss, 1);
  EXPECT_EQ(fxKind[1], 0);
}

// What the item shot leaves behind, by the kind it hits.
TEST_F(ProjectilesTest, ItemShotByTargetKind) {
  struct Case {
    const char* name;
    int kind;
    int counted;   // itemsDestroyed of the kind
    int points;
    int kindAfter;  // -1: an opened door, bomb or wildcard
    int anzItems;
    int vanishing;  // slots of 10000 + kind
    int refills;    // new items above the board
  };
  const Case cases[] = {
      {"ordinary item counts at once", 2, 1, 30, 0, 1, 1, 1},
      {"wildcard scores but counts nothing", 12, 0, 30, 0, 1, 1, 1},
      {"bomb explodes and is then destroyed", 10, 0, 30, 0, 1, 1, 1},
      {"door opens and stays", 18, 0, 500, -1, 1, 1, 0},
      {"stone breaks and is not destroyed twice", 7, 0, 500, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearEffects();
    clearBoard();
    gPlayers[1] = TSpieler{};
    gPlayers[1].Level = 1;
    const int item = placeItem(kX, kY, c.kind);
    itemHeld[item] = 1;
    const int cell = itemCell[item];
    launch(kX, kY, 13004, 0, 0, item);
    updateEffects();
    EXPECT_EQ(fxKind[1], 0);
    const int count = c.kind <= 5 ? gPlayers[1].itemsDestroyed[c.kind] : 0;
    EXPECT_EQ(count, c.counted);
    EXPECT_EQ(levelPoints(), c.points);
    if (c.kindAfter == -1) {
      EXPECT_TRUE(itemA[item] == kKindBomb || itemA[item] == kKindWildcard) << itemA[item];
      EXPECT_EQ(gHitConsumed, 1);
      EXPECT_EQ(cellDoor[cell], 0);
      EXPECT_EQ(cellItem[cell], item);
    } else {
      EXPECT_EQ(itemA[item], c.kindAfter);
      EXPECT_EQ(itemCell[item], 0);
      EXPECT_EQ(cellItem[cell], 0);
    }
    EXPECT_EQ(gPlayers[1].anzItems, c.anzItems);
    EXPECT_EQ(slotsOfKind(10000 + c.kind), c.vanishing);
    int refills = 0;
    for (int i = 1; i < kItemTableSize; ++i) refills += itemA[i] > 0 && itemY[i] == -20 ? 1 : 0;
    EXPECT_EQ(refills, c.refills);
    // Counted at once: no flyer for the shot's own target.
    EXPECT_EQ(slotsOfKind(95700 + c.kind), 0);
  }
}

TEST_F(ProjectilesTest, ItemShotOnABombAlsoClearsItsNeighbours) {
  const int bomb = placeItem(kX, kY, kKindBomb);
  const int next = placeItem(kX + 48, kY, 3);
  launch(kX, kY, 13004, 0, 0, bomb);
  updateEffects();
  // Both slots may already hold refills entering above the board.
  for (int i : {bomb, next}) EXPECT_TRUE(itemA[i] == 0 || itemY[i] == -20) << i;
  EXPECT_EQ(levelPoints(), 60);
  EXPECT_EQ(slotsOfKind(2000), 1);
  EXPECT_EQ(slotsOfKind(10010), 1);
}

TEST_F(ProjectilesTest, ItemShotAtAnEmptiedSlotOnlyScrubsTheMoss) {
  const int item = placeItem(kX, kY, 3, 1);
  const int cell = itemCell[item];
  itemA[item] = 0;
  launch(kX, kY - 60, 13004, 0, 5, item);
  runPasses(9);
  EXPECT_EQ(fxKind[1], 0);
  EXPECT_EQ(cellMoss[cell], 0);
  EXPECT_EQ(levelPoints(), 0);
  EXPECT_EQ(slotsOfKind(10000), 0);
}

// Once gLevelEnd is -1 the projectiles fly through their targets and change nothing.
TEST_F(ProjectilesTest, NoHitsOnceTheLevelIsDone) {
  for (int kind : {13003, 13004, 13205}) {
    SCOPED_TRACE(kind);
    clearEffects();
    clearBoard();
    gPlayers[1] = TSpieler{};
    gLevelEnd = -1;
    const int item = placeItem(kX, kY, 2, 1);
    launch(kX, kY - 10, kind, 0, 10, kind == 13003 ? itemCell[item] : item);
    runPasses(3);
    EXPECT_EQ(fxKind[1], kind);
    EXPECT_EQ(itemA[item], 2);
    EXPECT_EQ(cellMoss[itemCell[item]], 1);
    EXPECT_EQ(levelPoints(), 0);
    EXPECT_EQ(gPlayers[1].itemsDestroyed[2], 0);
    runPasses(50);
    EXPECT_EQ(fxKind[1], 0);  // off the bottom of the screen
  }
}

TEST_F(ProjectilesTest, ProjectilesEndAHundredPixelsOffTheScreen) {
  struct Case {
    float x, y;
    bool freed;
  };
  const int far = placeItem(kX, kY, 2);  // a target the projectiles never reach
  for (int kind : {13004, 13205}) {
    for (const Case& c : {Case{500, 868, false}, Case{500, 869, true}, Case{500, -100, false}, Case{500, -101, true},
                          Case{1124, 300, false}, Case{1125, 300, true}, Case{-100, 300, false},
                          Case{-101, 300, true}}) {
      SCOPED_TRACE(testing::Message() << kind << " at " << c.x << "," << c.y);
      clearEffects();
      launch(c.x, c.y, kind, 0, 0, far);
      updateEffects();
      EXPECT_EQ(fxKind[1] == 0, c.freed);
    }
  }
}

TEST_F(ProjectilesTest, ShotsDropTrailSparksOfTheirOwnColour) {
  gFps = 40;
  launch(100, 300, 13004, 4, 0, 0);
  runPasses(10);
  EXPECT_EQ(slotsOfKind(4), 10);
  EXPECT_NEAR(fxX[2], 104, 0.51);  // the first spark stays where it was dropped, apart from jitter
}

TEST_F(ProjectilesTest, DynamiteTurnsItsTargetIntoABombWithoutScoringIt) {
  const int item = placeItem(kX, kY, 3);
  const int cell = itemCell[item];
  gPlayers[1].itemsToDestroyData[1][3] = 5;
  launch(kX, kY, 13205, 0, 0, item);
  platform::testing::recordRandom(true);
  updateEffects();
  platform::testing::recordRandom(false);
  EXPECT_EQ(fxKind[1], 0);
  EXPECT_EQ(itemA[item], 0);
  EXPECT_EQ(itemCell[item], cell);  // the falling step rebuilds the link
  EXPECT_EQ(levelPoints(), 0);
  EXPECT_EQ(gPlayers[1].itemsDestroyed[3], 0);
  EXPECT_EQ(slotsOfKind(10003) + slotsOfKind(95703) + slotsOfKind(95803), 0);
  EXPECT_EQ(slotsOfKind(2000), 1);
  int refills = 0;
  for (int i = 1; i < kItemTableSize; ++i) refills += itemA[i] > 0 && itemY[i] == -20 && itemX[i] == kX ? 1 : 0;
  EXPECT_EQ(refills, 1);

  // Twenty sparks in ten directions; per spark the y speed factor is drawn before the x one.
  std::vector<int> speeds;
  for (const auto& call : platform::testing::randomLog()) {
    if (call.a == 1 && call.b == 7) speeds.push_back(call.result);
  }
  ASSERT_EQ(speeds.size(), 40u);
  std::vector<int> burst;
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (fxKind[i] == 101) burst.push_back(i);
  }
  ASSERT_EQ(burst.size(), 20u);
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    const int slot = burst[static_cast<std::size_t>(k - 1)];
    const int a = speeds[static_cast<std::size_t>(2 * k - 2)], b = speeds[static_cast<std::size_t>(2 * k - 1)];
    EXPECT_NEAR(fxVX[slot], b * cosDegrees(36.0 * k), 1e-4);
    EXPECT_NEAR(fxVY[slot] - 0.3f, a * sinDegrees(36.0 * k), 1e-4);  // already one frame of gravity
  }
}

// A shot or a stick that takes the item picked for a swap takes the pick with it in the same
// frame, so nothing after the effects sees a selection on a free slot.
TEST_F(ProjectilesTest, APickedItemTakenByAProjectileDropsTheSwapSelection) {
  for (const int projectile : {13004, 13205}) {
    SCOPED_TRACE(projectile);
    clearEffects();
    clearBoard();
    const int item = placeItem(kX, kY, 3);
    swapA = item;
    swapSerialA = itemSerial[item];
    launch(kX, kY, projectile, 0, 0, item);
    updateEffects();
    EXPECT_EQ(itemA[item], 0);
    EXPECT_EQ(swapA, 0);
  }
}

TEST_F(ProjectilesTest, DynamiteOnADoorLeavesNoDoorFlag) {
  const int item = placeItem(kX, kY, kKindDoor);
  const int cell = itemCell[item];
  ASSERT_EQ(cellDoor[cell], 1);
  launch(kX, kY, 13205, 0, 0, item);
  updateEffects();
  EXPECT_EQ(itemA[item], 0);
  EXPECT_EQ(cellDoor[cell], 0);
  EXPECT_EQ(levelPoints(), 0);
}

TEST_F(ProjectilesTest, DynamiteWhoseTargetIsGoneVanishesWithoutABurst) {
  const int item = placeItem(kX, kY, 4);
  launch(100, 700, 13205, 3, -3, item);
  runPasses(5);
  EXPECT_EQ(fxKind[1], 13205);
  itemA[item] = 0;
  runPasses(1);
  EXPECT_EQ(fxKind[1], 0);
  EXPECT_EQ(slotsOfKind(101) + slotsOfKind(2000), 0);
}

TEST_F(ProjectilesTest, DynamitePulsesAndSpinsBySlotAndAge) {
  const int far = placeItem(kX, kY, 2);
  occupySlots(1, 2);
  ASSERT_EQ(launch(100, 700, 13205, 0, 0, far), 3);
  runPasses(31);
  const auto draws = drawsOf(imgDynamite);
  ASSERT_EQ(draws.size(), 31u);
  EXPECT_NEAR(draws[0].scaleX, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(draws[0].rotation, 60);  // (age 0 + 2 x slot 3) x 10
  EXPECT_NEAR(draws[30].scaleY, 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(draws[30].rotation, 360);
  EXPECT_EQ(fxAge[3], 31);
}

}  // namespace
