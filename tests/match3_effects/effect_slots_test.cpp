// Effect slots and the pass: slot allocation, the spark's random start age, the order of a
// pass, the drawing state it leaves, and the frame-rate rules.
#include <gtest/gtest.h>

#include "tests/match3_effects/effects_fixture.h"

namespace {

using EffectSlotsTest = EffectsTest;
using platform::testing::randomLog;
using platform::testing::recordRandom;

TEST_F(EffectSlotsTest, SpawnTakesTheLowestFreeSlotAndWritesEveryField) {
  occupySlots(1, 20);
  fxKind[7] = 0;
  // Stale values from a former occupant; a spawn that skipped one of these fields would hand it on
  // to the new effect.
  fxTarget[7] = 99;
  fxAge[7] = 77;
  EXPECT_EQ(spawnEffect(10, 20, 302, 1.5f, -2.5f), 7);
  EXPECT_EQ(fxKind[7], 302);
  EXPECT_FLOAT_EQ(fxX[7], 10);
  EXPECT_FLOAT_EQ(fxY[7], 20);
  EXPECT_FLOAT_EQ(fxVX[7], 1.5f);
  EXPECT_FLOAT_EQ(fxVY[7], -2.5f);
  EXPECT_EQ(fxAge[7], 0);
  EXPECT_EQ(fxTarget[7], 0);
  // Slot 7 is taken again, so the next free one is 21.
  EXPECT_EQ(spawnEffect(0, 0, 302, 0, 0), 21);
  EXPECT_EQ(fxKind[0], 0);
}

TEST_F(EffectSlotsTest, FullTableDropsTheEffectAndNeverFillsTheLastSlot) {
  occupySlots(1, kEffectSlots - 1);
  // The last slot is free here and carries a marker value: the spawn must refuse it and write
  // nothing there.
  fxX[kEffectSlots] = 123;
  // 0 means no slot was found, which is why index 0 must stay empty and is not an effect.
  EXPECT_EQ(spawnEffect(5, 5, 302, 0, 0), 0);
  EXPECT_EQ(fxKind[kEffectSlots], 0);
  EXPECT_FLOAT_EQ(fxX[kEffectSlots], 123);
  EXPECT_EQ(fxKind[0], 0);
}

TEST_F(EffectSlotsTest, OnlySparksDrawARandomStartAge) {
  struct Case {
    int kind;
    bool draws;
  };
  // The boundary lies between 199 and 200: spark kinds below it draw a start age, while glows and
  // shots begin at 0.
  for (const Case& c : {Case{5, true}, Case{109, true}, Case{199, true}, Case{200, false}, Case{13004, false}}) {
    SCOPED_TRACE(c.kind);
    clearEffects();
    platform::testing::scriptRandom({37});
    recordRandom(true);
    const int slot = spawnEffect(0, 0, c.kind, 0, 0);
    recordRandom(false);
    if (c.draws) {
      ASSERT_EQ(randomLog().size(), 1u);
      EXPECT_EQ(randomLog()[0].a, 0);
      EXPECT_EQ(randomLog()[0].b, 50);
      EXPECT_EQ(fxAge[slot], 37);
    } else {
      EXPECT_TRUE(randomLog().empty());
      EXPECT_EQ(fxAge[slot], 0);
    }
    // Kinds that draw nothing leave the 37 unread, so the script is emptied before anything else
    // can take it.
    platform::testing::scriptRandom({});
  }
}

TEST_F(EffectSlotsTest, ClearFreesEverySlotIncludingTheLast) {
  occupySlots(1, 30);
  // A spawn does not reach the last slot, so it is filled by hand to prove that clearing does.
  fxKind[kEffectSlots] = 302;
  clearEffects();
  for (int i = 0; i <= kEffectSlots; ++i) ASSERT_EQ(fxKind[i], 0) << i;
  EXPECT_EQ(spawnEffect(0, 0, 302, 0, 0), 1);
}

TEST_F(EffectSlotsTest, KindsInNoRangeAreNeitherDrawnAgedNorFreed) {
  // These numbers fall between the families. occupySlots relies on this for its 500: such a slot
  // stays taken, draws nothing and uses up no random draws.
  for (int kind : {500, 450, 3050, 95950, 12000, 30000}) {
    SCOPED_TRACE(kind);
    fxKind[3] = kind;
    fxAge[3] = 4;
    fxX[3] = 50;
    platform::testing::clearDrawLog();
    // Twice the longest life in the family tests, 100 frames for a slow spark.
    runPasses(200);
    EXPECT_EQ(fxKind[3], kind);
    EXPECT_EQ(fxAge[3], 4);
    EXPECT_FLOAT_EQ(fxX[3], 50);
    EXPECT_TRUE(platform::testing::drawLog().empty());
  }
}

// A shot drops its trail spark into the lowest free slot: behind it, the spark runs in the same
// pass; in front of it, first in the next pass.
TEST_F(EffectSlotsTest, SpawnsDuringThePassRunAtOnceOnlyInHigherSlots) {
  struct Case {
    int freeLowSlot;  // 0: none
    int sparkSlot;
    bool drawnThisPass;
  };
  // The shot stands in slot 10 and the pass runs upwards. With 1 to 9 full its spark lands in 11,
  // still ahead, so picture 4 is drawn twice. With 3 free the spark lands behind the pass and only
  // the shot is drawn.
  for (const Case& c : {Case{0, 11, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(c.sparkSlot);
    clearEffects();
    occupySlots(1, 9);
    if (c.freeLowSlot) fxKind[c.freeLowSlot] = 0;
    // Written directly, since spawnEffect would put the shot itself into the free slot 3.
    fxKind[10] = 13004;
    fxX[10] = 300;
    fxY[10] = 300;
    platform::testing::clearDrawLog();
    updateEffects();
    ASSERT_EQ(fxKind[c.sparkSlot], 4);
    EXPECT_EQ(drawsOf(imgGlb[4]).size(), c.drawnThisPass ? 2u : 1u);  // the shot is glb 4 as well
  }
}

TEST_F(EffectSlotsTest, PassLeavesTheBaseStateWhateverTheSlotsDid) {
  gFxAlpha = 0.6f;
  // Kinds that between them change blend, rotation and scale.
  spawnEffect(100, 100, 2000, 0, 0);
  spawnEffect(100, 100, 1003, 2, 0);
  spawnEffect(100, 100, 22002, 0, 0);
  spawnEffect(100, 100, 95703, 0, 0);
  // Deliberately wrong state before the pass, so the values below can only come from the pass
  // itself.
  setViewport(10, 10, 20, 20);
  setDrawScale(3, 3);
  setBlendMode(5);
  setDrawAlpha(1);
  updateEffects();
  float sx = 0, sy = 0;
  getDrawScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1);
  EXPECT_FLOAT_EQ(sy, 1);
  EXPECT_FLOAT_EQ(getDrawRotation(), 0);
  // The base alpha is the master alpha, not 1.
  EXPECT_FLOAT_EQ(getDrawAlpha(), 0.6f);
  EXPECT_EQ(getBlendMode(), 3);
  int x, y, w, h;
  getViewport(x, y, w, h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

TEST_F(EffectSlotsTest, SlotsStartFromTheBaseStateNotFromTheirNeighbour) {
  gFxAlpha = 0.5f;
  gFrameCount = 2;
  // Set by slot, because the order matters: the flare in slot 1 runs first and uses blend 4 and
  // rotation 10, which the item in slot 2 must not inherit.
  fxKind[1] = 2000;  // additive, rotated, scaled
  fxKind[2] = 10003;
  updateEffects();
  const auto item = drawsOf(imgItem[Match3_ItemImageIndex(3)]);
  ASSERT_EQ(item.size(), 1u);
  EXPECT_EQ(item[0].blend, 3);
  EXPECT_FLOAT_EQ(item[0].rotation, 0);
  EXPECT_FLOAT_EQ(item[0].alphaSet, 0.5f);
}

// Below 10 frames a second a spark of any spark family is drawn once and gone; others live on.
TEST_F(EffectSlotsTest, SlowFrameRatesEndSparksAfterOneDraw) {
  struct Case {
    int fps;
    int kind;
    bool freed;
  };
  for (const Case& c : {Case{9, 5, true}, Case{9, 105, true}, Case{9, 155, true}, Case{10, 5, false},
                        Case{10, 105, false}, Case{9, 205, false}, Case{9, 1005, false}, Case{9, 2000, false}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.fps);
    clearEffects();
    gFps = c.fps;
    // Start age 0, so a spark that ends after this one pass was ended by the frame rate and not by
    // its age.
    platform::testing::scriptRandom({0});
    spawnEffect(200, 200, c.kind, 0, 0);
    platform::testing::scriptRandom({});
    platform::testing::clearDrawLog();
    updateEffects();
    EXPECT_EQ(fxKind[1] == 0, c.freed);
    // One draw even for the freed sparks, so the drawing happens before the slot is given up.
    EXPECT_EQ(platform::testing::drawLog().size(), 1u);
  }
}

TEST_F(EffectSlotsTest, TrailsThinOutAsTheFrameRateDrops) {
  struct Case {
    int fps;
    int frame;
    bool trail;
  };
  // The cases step down at 30, 25 and 20 fps. Above 30 even frames leave a trail too; at 28 frame
  // 3 does and frame 4 does not; from 21 to 25 frames 5 and 9 do but 6 and 7 do not; at 20 and
  // below there is none.
  for (const Case& c : {Case{31, 2, true}, Case{40, 4, true}, Case{28, 3, true}, Case{28, 4, false},
                        Case{26, 5, true}, Case{30, 6, false}, Case{23, 5, true}, Case{23, 6, false},
                        Case{21, 7, false}, Case{25, 9, true}, Case{20, 1, false}, Case{5, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, frame " << c.frame);
    clearEffects();
    gFps = c.fps;
    gFrameCount = c.frame;
    spawnEffect(300, 300, 13003, 1, 0);
    updateEffects();
    // A shot of kind 13003 leaves sparks of kind 3, so counting that kind counts the trail.
    EXPECT_EQ(slotsOfKind(3), c.trail ? 1 : 0);
  }
}

TEST_F(EffectSlotsTest, LoadsEveryEffectPictureCentred) {
  for (const TBild* p : {&imgBombflare, &imgGlowstar, &imgDynamite, &imgGlb[1], &imgGlb[9], &imgGlo[4], &imgDirt[7]}) {
    SCOPED_TRACE(p->url);
    EXPECT_EQ(p->isLoaded, 1);
    // Stops here when there is no picture data, as the next lines dereference it.
    ASSERT_TRUE(p->data);
    EXPECT_FLOAT_EQ(p->data->handle_x, p->W / 2);
    EXPECT_FLOAT_EQ(p->data->handle_y, p->H / 2);
  }
  // The table index matches the number in the file name; drawsOf finds draws by this url, so the
  // picture checks depend on it.
  EXPECT_EQ(imgGlo[4].url, "data/effects/glo4.png");
  EXPECT_EQ(imgDirt[7].url, "data/effects/dirt7.png");
}

}  // namespace
