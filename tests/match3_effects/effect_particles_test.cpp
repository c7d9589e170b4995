// The decorative kinds and the motion of every family: positions, ages and lifetimes after n
// frames, and what each family draws (picture, scale, rotation, alpha x master alpha, blend).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/match3_effects/effects_fixture.h"

namespace {

using EffectParticlesTest = EffectsTest;

// Builds a script for several frames or slots by joining copies of one round of draws. An empty
// pattern or zero times gives an empty script.
std::vector<int> repeated(const std::vector<int>& pattern, int times) {
  std::vector<int> out;
  for (int n = 0; n < times; ++n) out.insert(out.end(), pattern.begin(), pattern.end());
  return out;
}

// Each frame's random draws are scripted in the order the family draws them.
struct MotionCase {
  const char* name;
  int kind;
  float vx, vy;
  // Read by spawnEffect: the start age for kinds that draw one, empty for the rest.
  std::vector<int> spawnDraws;
  // One frame's draws. For sparks and debris the first chooses the ageing step, where 1 doubles it
  // and the 5 and 9 used here do not; the next two are the x and y jitter, worth a twentieth of a
  // pixel per unit.
  std::vector<int> perFrame;
  int fps;
  int frames;
  float x, y;
  // Ages are not frame counts: per frame a spark gains 1 or 2, a falling spark 2 in these cases, a
  // glow 4 and a bomb flare 5, while a shot stays at 0.
  int age;
  // False when the slot has been freed by the last of the frames.
  bool alive;
};

TEST_F(EffectParticlesTest, EachFamilyMovesAgesAndEndsOnTime) {
  // Expected places follow from the per-frame rules. The jittered spark moves 1 + 0.5 and -2 - 0.5
  // a frame, so 24 frames give 136 and 40. Falling sparks gain 0.3 of speed before each move: 0.3
  // + 0.6 + 0.9 = 1.8 after three. Debris keeps 95% of its sideways speed, 9.5 + 9.025 = 18.525,
  // and gains 0.23 downwards, 0.23 + 0.46 = 0.69.
  const std::vector<MotionCase> cases = {
      {"spark drifts at its speed", 5, 1, -2, {50}, {5, 0, 0, 0, 0}, 40, 10, 110, 80, 60, true},
      {"spark with double steps and jitter", 5, 1, -2, {50}, {1, 10, -10, 0, 0}, 40, 24, 136, 40, 98, true},
      {"... is gone after 25 frames", 5, 1, -2, {50}, {1, 10, -10, 0, 0}, 40, 25, 137.5f, 37.5f, 100, false},
      {"spark from age 0, single steps", 3, 0, 0, {0}, {9, 0, 0, 0, 0}, 40, 99, 100, 100, 99, true},
      {"... ends at age 100", 3, 0, 0, {0}, {9, 0, 0, 0, 0}, 40, 100, 100, 100, 100, false},
      {"falling spark gathers speed", 101, 0, 0, {0}, {5, 0, 0}, 40, 3, 100, 101.8f, 6, true},
      {"falling spark lives half as long", 101, 0, 0, {0}, {5, 0, 0}, 40, 50, 100, 482.5f, 100, false},
      {"large falling spark", 152, 2, 0, {10}, {5, -10, 10}, 40, 4, 106, 105, 18, true},
      {"small glow, 24 frames", 203, 3, 3, {}, {}, 40, 24, 100, 100, 96, true},
      {"small glow ends at 25", 203, 0, 0, {}, {}, 40, 25, 100, 100, 100, false},
      {"large glow ends at 25", 309, 0, 0, {}, {}, 40, 25, 100, 100, 100, false},
      {"debris drags and falls", 1002, 10, 0, {}, {5, 0, 0}, 40, 2, 118.525f, 100.69f, 2, true},
      {"debris with double steps", 1002, 0, 0, {}, {1, 0, 0}, 40, 50, 100, 393.25f, 100, false},
      {"pulse glow, 19 frames", 1305, 0, 0, {}, {}, 40, 19, 100, 100, 19, true},
      {"pulse glow ends at 20", 1305, 0, 0, {}, {}, 40, 20, 100, 100, 20, false},
      {"bomb flare, 19 frames", 2000, 0, 0, {}, {}, 40, 19, 100, 100, 95, true},
      {"bomb flare ends at 20", 2000, 0, 0, {}, {}, 40, 20, 100, 100, 100, false},
      {"holder flash, 25 frames", 22003, 0, 0, {}, {}, 40, 25, 100, 100, 25, true},
      {"holder flash ends at 26", 22003, 0, 0, {}, {}, 40, 26, 100, 100, 26, false},
      {"vanishing item, 9 frames", 10003, 0, 0, {}, {}, 40, 9, 100, 100, 9, true},
      {"vanishing item ends at 10", 10003, 0, 0, {}, {}, 40, 10, 100, 100, 10, false},
      {"rising item climbs", 95803, 0, -15, {}, {}, 40, 5, 100, 25, 5, true},
      {"rising item ends at 60", 95803, 0, -15, {}, {}, 40, 60, 100, -800, 60, false},
      {"quota flyer keeps its start, 39 frames", 95703, 0, 0, {}, {}, 40, 39, 100, 100, 39, true},
      {"quota flyer ends at 40", 95703, 0, 0, {}, {}, 40, 40, 100, 100, 40, false},
      {"shot flies straight and never ages", 13004, 5, 3, {}, {0, 0}, 20, 4, 120, 112, 0, true},
      {"dynamite without a target", 13205, -3, 4, {}, {}, 40, 1, 97, 104, 1, false},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table so that the spawn lands in slot 1, which all the checks below read.
    clearEffects();
    gFps = c.fps;
    platform::testing::scriptRandom(c.spawnDraws);
    ASSERT_EQ(spawnEffect(100, 100, c.kind, c.vx, c.vy), 1);
    // Set only after the spawn, so the start age and the frame draws cannot get mixed up.
    platform::testing::scriptRandom(repeated(c.perFrame, c.frames));
    runPasses(c.frames);
    EXPECT_NEAR(fxX[1], c.x, 0.01);
    EXPECT_NEAR(fxY[1], c.y, 0.01);
    // Freeing a slot zeroes its kind but leaves place and age standing, so ended effects can be
    // checked by their last values too.
    EXPECT_EQ(fxAge[1], c.age);
    EXPECT_EQ(fxKind[1] != 0, c.alive);
  }
}

// The last draw of the given picture after n frames, all at a master alpha m.
struct DrawCase {
  const char* name;
  int kind;
  std::vector<int> spawnDraws;
  std::vector<int> perFrame;
  // The shot runs at 20 fps, where it drops no trail spark on frame 1; such a spark would take its
  // start age from the same script.
  int fps;
  int frames;
  float m;
  const TBild* picture;
  // alpha is the value the effect sets, before clamping, so it may lie above 1 or below 0.
  float sx, sy, rotation, alpha;
  int blend;
};

TEST_F(EffectParticlesTest, EachFamilyDrawsItsPictureInItsOwnState) {
  // Worked examples: the flare's scale is 0.4 + age / 100, its rotation 2 x age and its alpha (100
  // - age) / 50 x m, so age 50 at m = 0.5 gives 0.9, 100 and 0.5. The spark's last two draws scale
  // x and y by (10 - draw) / 10: 10 makes x vanish and -10 doubles y, 0.35 x 0.99 x 2 = 0.693. The
  // holder flash has alpha (1 - 0.04 x age) x m, which is -0.04 at age 26.
  const std::vector<DrawCase> cases = {
      {"spark fades in, each axis flickers", 5, {0}, {5, 0, 0, 10, -10}, 40, 1, 0.5f, &imgGlb[5], 0, 0.693f, 0,
       0.05f, 3},
      {"spark fades out", 5, {50}, {5, 0, 0, 0, 0}, 40, 1, 0.5f, &imgGlb[5], 0.1715f, 0.1715f, 0, 0.245f, 3},
      {"falling spark fades in", 104, {0}, {5, 0, 0}, 40, 1, 0.5f, &imgGlb[4], 0.686f, 0.686f, 0, 0.2f, 3},
      {"falling spark after its fade-in", 104, {10}, {5, 0, 0}, 40, 1, 0.5f, &imgGlb[4], 0.616f, 0.616f, 0, 0.5f, 3},
      {"large falling spark", 152, {0}, {5, 0, 0}, 40, 1, 0.5f, &imgGlb[2], 1.274f, 1.274f, 0, 0.5f, 3},
      {"offset above 9 takes picture 1", 125, {0}, {5, 0, 0}, 40, 1, 0.5f, &imgGlb[1], 0.686f, 0.686f, 0, 0.2f, 3},
      {"small glow", 203, {}, {}, 40, 1, 0.5f, &imgGlo[3], 0.864f, 0.864f, 0, 0.5f, 3},
      {"large glow", 307, {}, {}, 40, 1, 0.5f, &imgGlo[7], 1.536f, 1.536f, 0, 0.5f, 3},
      {"large glow, offset above 9", 325, {}, {}, 40, 1, 0.5f, &imgGlo[1], 1.536f, 1.536f, 0, 0.5f, 3},
      {"debris", 1006, {}, {5, 0, 0}, 40, 1, 0.5f, &imgDirt[6], 0.99f, 0.99f, 10, 0.35f, 3},
      {"pulse glow at its peak", 1304, {}, {}, 40, 10, 0.5f, &imgGlo[4], 1.2f, 1.2f, 0, 0.35f, 3},
      {"bomb flare at age 5", 2000, {}, {}, 40, 1, 0.5f, &imgBombflare, 0.45f, 0.45f, 10, 0.95f, 4},
      {"bomb flare at age 50", 2000, {}, {}, 40, 10, 0.5f, &imgBombflare, 0.9f, 0.9f, 100, 0.5f, 4},
      {"bomb flare at age 75", 2000, {}, {}, 40, 15, 0.5f, &imgBombflare, 1.15f, 1.15f, 150, 0.25f, 4},
      {"bomb flare at full master alpha", 2000, {}, {}, 40, 1, 1, &imgBombflare, 0.45f, 0.45f, 10, 1.9f, 4},
      {"holder flash", 22003, {}, {}, 40, 1, 0.5f, &imgPuHolder[3], 1.05f, 1.05f, 0, 0.48f, 4},
      {"holder flash past its fade", 22001, {}, {}, 40, 26, 1, &imgPuHolderOff[1], 2.3f, 2.3f, 0, -0.04f, 4},
      {"shot flickers, y factor first", 13004, {}, {2, 5}, 20, 1, 0.5f, &imgGlb[4], 2.4f, 1.5f, 0, 0.5f, 3},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearEffects();
    // runPasses counts up before each pass, so the first pass runs as frame 1.
    gFrameCount = 0;
    gFps = c.fps;
    gFxAlpha = c.m;
    platform::testing::scriptRandom(c.spawnDraws);
    ASSERT_EQ(spawnEffect(100, 100, c.kind, 0, 0), 1);
    platform::testing::scriptRandom(repeated(c.perFrame, c.frames));
    platform::testing::clearDrawLog();
    runPasses(c.frames);
    const auto draws = drawsOf(*c.picture);
    ASSERT_FALSE(draws.empty());
    // The log holds a draw from every frame; the last one belongs to the frame the case describes.
    const auto& d = draws.back();
    EXPECT_NEAR(d.scaleX, c.sx, 1e-4);
    EXPECT_NEAR(d.scaleY, c.sy, 1e-4);
    EXPECT_NEAR(d.rotation, c.rotation, 1e-3);
    EXPECT_NEAR(d.alphaSet, c.alpha, 1e-4);
    // What reaches the screen is clamped: the flare's 1.9 is applied as 1 and the flash's -0.04 as
    // 0.
    EXPECT_NEAR(d.alphaApplied, std::clamp(c.alpha, 0.0f, 1.0f), 1e-4);
    EXPECT_EQ(d.blend, c.blend);
    // Drawn where the slot stands after this frame's motion.
    EXPECT_FLOAT_EQ(d.x, fxX[1]);
    EXPECT_FLOAT_EQ(d.y, fxY[1]);
  }
}

TEST_F(EffectParticlesTest, GlowIsDrawnTwentyFiveTimesShrinkingToNothing) {
  spawnEffect(50, 60, 208, 0, 0);
  runPasses(30);
  const auto draws = drawsOf(imgGlo[8]);
  // Age grows by 4 a pass and the pass that reaches 100 still draws, at scale 0, before the slot
  // is freed. Passes 26 to 30 add nothing.
  ASSERT_EQ(draws.size(), 25u);
  EXPECT_NEAR(draws.front().scaleX, 0.864f, 1e-4);
  // The thirteenth draw has age 52, which leaves 0.48 of the full scale 0.9.
  EXPECT_NEAR(draws[12].scaleX, 0.9f * 0.48f, 1e-4);
  EXPECT_FLOAT_EQ(draws.back().scaleX, 0);
}

TEST_F(EffectParticlesTest, DebrisSpinsByItsSlot) {
  // Fills slots 1 to 3 so that the debris takes 4 to 7, one slot for each remainder modulo 4.
  occupySlots(1, 3);
  for (int i = 4; i <= 7; ++i) ASSERT_EQ(spawnEffect(100, 100, 1000 + i, 0, 0), i);
  // Four rounds for a single pass, one per debris slot; the leading 5 keeps each at age 1.
  platform::testing::scriptRandom(repeated({5, 0, 0}, 4));
  updateEffects();
  std::vector<float> rotations;
  for (int i = 4; i <= 7; ++i) rotations.push_back(drawsOf(imgDirt[i]).at(0).rotation);
  // (age 1 + slot) x (slot mod 4 + 4)
  EXPECT_EQ(rotations, (std::vector<float>{20, 30, 42, 56}));
  // The last debris piece turned by 56 degrees, yet the pass must not leave that rotation to later
  // drawing.
  EXPECT_FLOAT_EQ(getDrawRotation(), 0);
}

TEST_F(EffectParticlesTest, HolderFlashDrawsBothHolderPicturesEachFrame) {
  spawnEffect(300, 720, 22003, 0, 0);
  runPasses(30);
  const auto& log = platform::testing::drawLog();
  // 26 passes with two draws each; the flash still draws in the pass that ends it.
  ASSERT_EQ(log.size(), 52u);
  for (std::size_t n = 0; n < log.size(); n += 2) {
    // The off picture goes down first and the lit one on top, both at the same scale.
    EXPECT_EQ(log[n].source, imgPuHolderOff[3].url);
    EXPECT_EQ(log[n + 1].source, imgPuHolder[3].url);
    EXPECT_FLOAT_EQ(log[n].scaleX, log[n + 1].scaleX);
    EXPECT_EQ(log[n].blend, 4);
  }
  EXPECT_NEAR(log.front().scaleX, 1.05f, 1e-4);
  EXPECT_NEAR(log.back().scaleX, 2.3f, 1e-4);
}

TEST_F(EffectParticlesTest, FlashOfAHolderThatDoesNotExistDrawsNothing) {
  // Holder 9 has no picture, but its slot must still run out and become free.
  spawnEffect(300, 720, 22009, 0, 0);
  runPasses(30);
  EXPECT_TRUE(platform::testing::drawLog().empty());
  EXPECT_EQ(fxKind[1], 0);
}

}  // namespace
