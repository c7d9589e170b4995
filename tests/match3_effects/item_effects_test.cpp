// Cleared items after the board: the quota flyer's path and its count on arrival, the rising
// and the vanishing item.
#include <gtest/gtest.h>

#include "match3/game_screen.h"
#include "tests/match3_effects/effects_fixture.h"

namespace {

using ItemEffectsTest = EffectsTest;

// Returns a reference into the image table, so the vanishing cases below can take its address and
// keep it as a pointer.
const TBild& pictureOfKind(int kind) { return imgItem[Match3_ItemImageIndex(kind)]; }

TEST_F(ItemEffectsTest, FlyerClimbsToItsIconAndCountsOnArrival) {
  gFxAlpha = 0.8f;
  spawnEffect(512, 424, 95703, 0, 0);
  struct Step {
    int frames;  // passes so far
    float y;
    int counted;
  };
  int done = 0;
  // The frames are running totals, so each step runs only the difference: 1, 19, 19 and 1 passes.
  // The 400 pixels from y 424 to 24 take 40 passes at 10 each, and the count changes on the last
  // of them, which still draws the item.
  for (const Step& s : {Step{1, 414, 0}, Step{20, 224, 0}, Step{39, 34, 0}, Step{40, 24, 1}}) {
    SCOPED_TRACE(s.frames);
    platform::testing::clearDrawLog();
    runPasses(s.frames - done);
    done = s.frames;
    const auto halo = drawsOf(imgGlo[4]).back();
    const auto item = drawsOf(pictureOfKind(3)).back();
    EXPECT_FLOAT_EQ(item.x, 512);
    EXPECT_NEAR(item.y, s.y, 1e-3);
    EXPECT_FLOAT_EQ(halo.x, item.x);
    EXPECT_FLOAT_EQ(halo.y, item.y);
    EXPECT_FLOAT_EQ(item.rotation, 360.0f - 6 * s.frames);
    EXPECT_FLOAT_EQ(halo.rotation, item.rotation);
    // The halo's scale follows a full sine turn over the flight: about 1.2 x 0.156 on pass 1, zero
    // at pass 20, negative after that and zero again at pass 40.
    EXPECT_NEAR(halo.scaleX, 1.2 * sinDegrees(9.0 * s.frames), 1e-4);
    // The halo has 0.7 of the master alpha, here 0.56, while the item takes the full 0.8.
    EXPECT_NEAR(halo.alphaSet, 0.7f * 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(item.scaleX, 1);
    EXPECT_NEAR(item.alphaSet, 0.8f, 1e-6);
    EXPECT_EQ(gPlayers[1].itemsDestroyed[3], s.counted);
    EXPECT_EQ(fxKind[1] == 0, s.counted == 1);
    // The slot keeps its start point for the whole flight; the drawn position is worked out from
    // that start and the age, so fxX and fxY must not move.
    EXPECT_FLOAT_EQ(fxX[1], 512);
    EXPECT_FLOAT_EQ(fxY[1], 424);
  }
  // The halo comes first, under the item.
  const auto& log = platform::testing::drawLog();
  // This relies on the log being cleared at the start of each step: the last step runs a single
  // pass, which leaves exactly one halo and one item.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].source, imgGlo[4].url);
}

TEST_F(ItemEffectsTest, FlyerFromTheRightMeetsItsIconOnAStraightLine) {
  spawnEffect(800, 424, 95701, 0, 0);
  runPasses(20);
  const auto item = drawsOf(pictureOfKind(1)).back();
  // Halfway after 20 of 40 passes: 606 lies midway between 800 and the icon's x of 412, a step of
  // 9.7 per pass.
  EXPECT_NEAR(item.x, 606, 1e-3);
  EXPECT_NEAR(item.y, 224, 1e-3);
  runPasses(20);
  EXPECT_NEAR(drawsOf(pictureOfKind(1)).back().x, gQuotaIconX[1], 1e-3);
  EXPECT_EQ(gPlayers[1].itemsDestroyed[1], 1);
}

// The path steps by distance: a start above the icon row still climbs, away from the row.
TEST_F(ItemEffectsTest, FlyerStepsByDistanceFromWhereverItStarts) {
  struct Case {
    float x0, y0;
    int kind, age;
    float px, py;
  };
  // The y step is the distance to 24 divided by 40, without its sign. From y 500 it is 11.9, so
  // age 10 gives 381; from y 10 it is 0.35 upwards, so age 20 gives 3 instead of 17.
  for (const Case& c : {Case{300, 500, 2, 10, 340.5f, 381}, Case{600, 424, 1, 30, 459, 124},
                        Case{300, 10, 2, 20, 381, 3}, Case{600, 4, 1, 40, 412, -16}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " age " << c.age);
    clearEffects();
    platform::testing::clearDrawLog();
    spawnEffect(c.x0, c.y0, 95700 + c.kind, 0, 0);
    runPasses(c.age);
    const auto item = drawsOf(pictureOfKind(c.kind)).back();
    EXPECT_NEAR(item.x, c.px, 1e-3);
    EXPECT_NEAR(item.y, c.py, 1e-3);
  }
}

// Every flyer that arrives counts, also past the quota; none counts once the level is over, or
// for a kind without a quota, or without a profile.
TEST_F(ItemEffectsTest, WhatAnArrivalCounts) {
  struct Case {
    const char* name;
    int kind;
    int flyers;
    int levelEnd;
    int player;
    int counted;
  };
  for (const Case& c : {Case{"two flyers for the last item", 2, 2, 0, 1, 2}, Case{"during the end sequence", 2, 1, 150, 1, 1},
                        Case{"after the level is done", 2, 2, -1, 1, 0}, Case{"kind 5", 5, 1, 0, 1, 1},
                        Case{"no profile", 2, 1, 0, -1, 0}}) {
    SCOPED_TRACE(c.name);
    clearEffects();
    gPlayers[1].itemsDestroyed.fill(0);
    gPlayers[1].itemsToDestroyData[1][c.kind] = 1;
    gLevelEnd = c.levelEnd;
    gCurPl = c.player;
    // The flyers start together and arrive on the same pass, so the second one lands when the
    // quota of 1 is already met.
    for (int n = 0; n < c.flyers; ++n) spawnEffect(300, 500, 95700 + c.kind, 0, 0);
    runPasses(40);
    EXPECT_EQ(gPlayers[1].itemsDestroyed[c.kind], c.counted);
    // The slot is freed on arrival even in the cases that count nothing.
    EXPECT_EQ(slotsOfKind(95700 + c.kind), 0);
  }
}

TEST_F(ItemEffectsTest, FlyerOfAKindWithoutIconAimsAtZeroAndCountsNothing) {
  spawnEffect(400, 424, 95712, 0, 0);
  runPasses(40);
  EXPECT_NEAR(drawsOf(pictureOfKind(12)).back().x, 0, 1e-3);
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(gPlayers[1].itemsDestroyed[k], 0);
  EXPECT_EQ(fxKind[1], 0);
}

TEST_F(ItemEffectsTest, ClearingEffectsMidFlightLosesTheCount) {
  spawnEffect(512, 424, 95703, 0, 0);
  // One pass short of arrival; the five passes after the clearing would have carried a surviving
  // flyer past it.
  runPasses(39);
  clearEffects();
  runPasses(5);
  EXPECT_EQ(gPlayers[1].itemsDestroyed[3], 0);
}

TEST_F(ItemEffectsTest, RisingItemFadesRegardlessOfTheMasterAlpha) {
  gFxAlpha = 0.5f;
  spawnEffect(200, 500, 95804, 0, -15);
  runPasses(60);
  const auto draws = drawsOf(pictureOfKind(4));
  ASSERT_EQ(draws.size(), 60u);
  // With the master alpha of 0.5 applied, this would be 0.45.
  EXPECT_NEAR(draws[0].alphaSet, 0.9f, 1e-6);
  EXPECT_FLOAT_EQ(draws[0].y, 485);
  EXPECT_NEAR(draws[8].alphaApplied, 0.1f, 1e-6);
  // Invisible from the tenth draw on, yet the slot goes on drawing until it ends at pass 60.
  EXPECT_FLOAT_EQ(draws[9].alphaApplied, 0);
  EXPECT_FLOAT_EQ(draws.back().alphaApplied, 0);
  EXPECT_EQ(fxKind[1], 0);
}

TEST_F(ItemEffectsTest, VanishingItemShrinksAwayInTenDraws) {
  struct Case {
    int kind;
    const TBild* picture;
  };
  // The door has a picture of its own.
  for (const Case& c : {Case{10002, &pictureOfKind(2)}, Case{10018, &imgItem[18]}, Case{10012, &imgItem[14]}}) {
    SCOPED_TRACE(c.kind);
    clearEffects();
    platform::testing::clearDrawLog();
    spawnEffect(200, 500, c.kind, 0, 0);
    // Two passes more than the item's life, so a slot that went on drawing would show up as an
    // eleventh draw.
    runPasses(12);
    const auto draws = drawsOf(*c.picture);
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_NEAR(draws.front().scaleX, 0.9f, 1e-6);
    EXPECT_NEAR(draws[4].scaleY, 0.5f, 1e-6);
    EXPECT_NEAR(draws.back().scaleX, 0, 1e-6);
  }
}

TEST_F(ItemEffectsTest, ItemKindWithoutPictureLogsAndKeepsItsTiming) {
  spawnEffect(200, 500, 10016 + 30, 0, 0);  // kind 46: beyond the picture table
  runPasses(10);
  EXPECT_TRUE(platform::testing::drawLog().empty());
  EXPECT_EQ(fxKind[1], 0);
  int paintErrors = 0;
  for (const auto& line : debugLines()) paintErrors += line.find("PaintErr") != std::string::npos ? 1 : 0;
  // One log line for each pass: the failed draw neither ends the effect early nor keeps its slot
  // beyond the usual ten passes.
  EXPECT_EQ(paintErrors, 10);
}

}  // namespace
