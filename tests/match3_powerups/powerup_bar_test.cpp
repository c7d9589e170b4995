// The power-up bar: charging, the ready blink, the arming gate, arming and its cancel rules,
// disarming the strike, the slide-in and the developer fill key.
#include <cmath>
#include <functional>

#include "tests/match3_powerups/powerup_fixture.h"

namespace powerups_test {
namespace {

using platform::testing::DrawRecord;

// Drives the power-up bar frame by frame through frame(), which moves the frame counters, clears
// the sound record and calls powerupsUpdate. A test sets the global state, places a click with
// clickHolder and reads back the steps, the charges, the mouse flag and the draw, random or sound
// logs. Step 0 is idle, step 1 on the strike is armed and waiting, and higher steps count a
// running sequence. Passes of one case loop share the globals, so each has to restore what the
// pass before it changed.
class PowerupBarTest : public PowerupTest {};

// The frame that would bring 120 stores kPuReady instead, so the loop ends at 119. The range check
// after thirty more frames leaves room for a blink, which may start here because no random draws
// are scripted.
TEST_F(PowerupBarTest, BeetleChargeRisesOneUnitPerFrameAndTurnsReadyAt120) {
  target(2) = kPuFullCharge;  // what a departing beetle of colour 2 leaves
  for (int f = 1; f < 120; ++f) {
    frame();
    ASSERT_EQ(charge(2), f);
    if (f == 60) target(2) = kPuFullCharge;  // a second beetle changes nothing
  }
  frame();
  EXPECT_EQ(charge(2), kPuReady);
  EXPECT_EQ(target(2), kPuFullCharge);
  frames(30);
  EXPECT_GE(charge(2), kPuReady);
  EXPECT_LT(charge(2), kPuReady + 50);
  // A charge above its target runs back down.
  charge(3) = 10;
  frame();
  EXPECT_EQ(charge(3), 9);
}

// The charge doubles as the blink's clock. The first frame ends at kPuReady + 2 and later ones add
// one, so frame 48 ends at kPuReady + 49 and frame 49 wraps back to kPuReady. A test for ready
// must therefore compare with >= and not with ==.
TEST_F(PowerupBarTest, ReadyHolderBlinksForFortyNineFramesWhenTheDrawIsThree) {
  // Eyes pictures of their own sizes, so the draw log tells them apart.
  opaquePicture(imgPuEyes[1][1], 3, 3, true);
  opaquePicture(imgPuEyes[1][2], 5, 5, true);
  const std::string eyes1 = imageSource(imgPuEyes[1][1].data), eyes2 = imageSource(imgPuEyes[1][2].data);
  charge(1) = kPuReady;
  platform::testing::scriptRandom({3});
  platform::testing::recordRandom(true);
  std::vector<std::string> shown;
  std::vector<int> charges;
  for (int f = 0; f < 49; ++f) {
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
    frame();
    std::string eyes = "-";
    for (const DrawRecord& r : platform::testing::drawLog()) {
      if (r.source == eyes1) eyes = '1';
      if (r.source == eyes2) eyes = '2';
    }
    shown.push_back(eyes);
    charges.push_back(charge(1));
  }
  platform::testing::recordDraws(false);
  std::vector<std::string> expected(49, "-");
  for (int f = 0; f < 3; ++f) expected[f] = "1";
  for (int f = 3; f < 7; ++f) expected[f] = "2";
  for (int f = 7; f < 11; ++f) expected[f] = "1";
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(charges.front(), kPuReady + 2);
  EXPECT_EQ(charges[47], kPuReady + 49);
  EXPECT_EQ(charges.back(), kPuReady);
  // The blink is drawn for only while the charge rests at exactly 10000.
  int blinkDraws = 0;
  for (const auto& call : platform::testing::randomLog()) blinkDraws += call.a == 1 && call.b == 200;
  EXPECT_EQ(blinkDraws, 1);
  platform::testing::recordRandom(false);
  imgPuEyes[1][1] = TBild{};
  imgPuEyes[1][2] = TBild{};
}

// The cases pin the edges of the click area around holder 1 at (106, 701): x 155 arms and 156 does
// not, y 642 arms and 641 does not, and x 56 and y 751 are outside as well. The area reaches
// higher above the holder than below it.
TEST_F(PowerupBarTest, ArmingGateAndHoverGlow) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool opens;
  };
  const Case cases[] = {
      {"open", [] {}, true},
      {"pointer just inside right", [] { gMouseX = 106 + 49; }, true},
      {"pointer on right edge", [] { gMouseX = 106 + 50; }, false},
      {"pointer on left edge", [] { gMouseX = 106 - 50; }, false},
      {"pointer on top edge", [] { gMouseY = 701 - 60; }, false},
      {"pointer just inside top", [] { gMouseY = 701 - 59; }, true},
      {"pointer on bottom edge", [] { gMouseY = 701 + 50; }, false},
      {"level complete", [] { gLevelEnd = 1; }, false},
      {"popup opening", [] { gRunPopup = 5; }, false},
      {"popup open", [] { gRunPopup = 16; }, false},
      {"board falling", [] { gSettled = 0; }, false},
      {"shuffle wave running", [] { gShuffleRadius = 40; }, false},
      {"not ready", [] { gPlayers[1].pu[1] = 50; gPlayers[1].pusoll[1] = 50; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    puStep[1] = 0;
    charge(1) = kPuReady;
    target(1) = kPuFullCharge;
    gLevelEnd = gRunPopup = gShuffleRadius = 0;
    gSettled = 1;
    gIdleFrames = 77;
    gGameFrame = 200;  // the armed pulse is then at alpha 0.25, never 0.7
    // The click is placed before the case's change, so that a case can still move the pointer off
    // the holder.
    clickHolder(1);
    c.change();
    platform::testing::recordDraws(true);
    platform::testing::clearDrawLog();
    frame();
    platform::testing::recordDraws(false);
    bool glow = false;
    for (const DrawRecord& r : platform::testing::drawLog()) {
      // The full clip height keeps out the one-pixel rows that a charging holder also draws with
      // blend 4, and the alpha keeps out the armed pulse.
      glow = glow || (r.blend == 4 && r.clipH == 768 && std::fabs(r.alphaSet - 0.7f) < 1e-4f);
    }
    EXPECT_EQ(glow, c.opens);
    EXPECT_EQ(puStep[1], c.opens ? 1 : 0);
    // Only a click that arms is used up and resets the idle count; a refused one stays set for
    // whatever handles the mouse later in the frame.
    EXPECT_EQ(gMouseHit, c.opens ? 0 : 1);
    EXPECT_EQ(gIdleFrames, c.opens ? 0 : 77);
    EXPECT_EQ(gPuTargeting, c.opens ? 1 : 0);
  }
}

// The click and the sequence's first step fall in the same frame. The shuffle moves by 10 a frame
// and so stands at 11, while the sweep and the dynamite move by 1 and stand at 2. Even a refused
// sweep cancels the waiting strike and flashes at its own holder.
TEST_F(PowerupBarTest, ArmingEachPowerupAndCancellingAWaitingStrike) {
  struct Case {
    int n;
    int mossDrawn;
    int stepAfter;  // after the power-up's own first frame
    bool clickUsed;
    int sound;
  };
  const Case cases[] = {
      {2, 0, 11, true, 5},
      {3, 5, 2, true, 5},
      {3, 0, 0, false, 45},  // no moss left: refused, stays ready
      {4, 0, 2, true, 0},
  };
  for (const Case& c : cases) {
    // Two cases share power-up 3, so the moss count is added to tell them apart: 35 and 30.
    SCOPED_TRACE(c.n * 10 + c.mossDrawn);
    clearEffects();
    for (int n = 1; n <= kPowerups; ++n) puStep[n] = 0;
    charge(1) = kPuReady;
    puStep[1] = 1;  // the strike armed and waiting
    charge(c.n) = kPuReady;
    gMossDrawn = c.mossDrawn;
    puSweepAnim = 0;
    gIdleFrames = 77;
    clickHolder(c.n);
    frame();
    EXPECT_EQ(puStep[1], 0);
    // Cancelling costs nothing, as the strike keeps its full charge and can be armed again.
    EXPECT_GE(charge(1), kPuReady);
    EXPECT_EQ(puStep[c.n], c.stepAfter);
    EXPECT_GE(charge(c.n), kPuReady);
    EXPECT_EQ(gMouseHit, c.clickUsed ? 0 : 1);
    EXPECT_EQ(gIdleFrames, c.clickUsed ? 0 : 77);
    ASSERT_EQ(effects(22000 + c.n).size(), 1u);
    EXPECT_FLOAT_EQ(effects(22000 + c.n)[0].x, puX[c.n]);
    EXPECT_FLOAT_EQ(effects(22000 + c.n)[0].y, puY[c.n]);
    // A sound of 0 matches neither slot, so the dynamite case demands silence from both.
    for (int sound : {5, 45}) EXPECT_EQ(gSfxPlayed[sound], sound == c.sound ? 1 : 0) << sound;
    if (c.n == 3) {
      EXPECT_EQ(puSweepAnim, c.clickUsed ? 2 : 0);
    }
  }
}

TEST_F(PowerupBarTest, ArmingTheStrikeAndAFiringStrikeIsNotCancelled) {
  charge(1) = kPuReady;
  clickHolder(1);
  frame();
  EXPECT_EQ(puStep[1], 1);
  EXPECT_EQ(gMouseHit, 0);
  EXPECT_EQ(gSfxPlayed[5], 1);
  EXPECT_TRUE(effects(22001).empty());  // the strike flashes when it fires, not when armed

  // At step 5 the strike is no longer waiting for a target, so arming the dynamite leaves it alone
  // and it moves on to step 6 in the same frame.
  puStep[1] = 5;  // firing
  charge(4) = kPuReady;
  clickHolder(4);
  frame();
  EXPECT_EQ(puStep[4], 2);
  EXPECT_EQ(puStep[1], 6);
}

// A second click on its own holder takes the strike back without spending the charge. Where that
// is barred, the click must stay unused; the board is empty, so it cannot fire at an item instead.
TEST_F(PowerupBarTest, StrikeDisarmsOnlyWhileArmedAndWaiting) {
  struct Case {
    const char* name;
    int stepBefore;
    int levelEnd;
    int runPopup;
    int stepAfter;
  };
  const Case cases[] = {
      {"armed and waiting", 1, 0, 0, 0},
      {"shot already out", 5, 0, 0, 6},
      {"level complete", 1, 30, 0, 1},
      {"popup open", 1, 0, 16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    charge(1) = kPuReady;
    puStep[1] = c.stepBefore;
    gLevelEnd = c.levelEnd;
    gRunPopup = c.runPopup;
    clickHolder(1);
    frame();
    EXPECT_EQ(puStep[1], c.stepAfter);
    EXPECT_EQ(gMouseHit, c.stepAfter == 0 ? 0 : 1);
    EXPECT_GE(charge(1), kPuReady);
  }
}

// Each frame takes a tenth off the distance to the rest line at 701. The start lies 137 below it,
// so one frame gives 701 + 123.3 = 824.3, and thirty frames leave about 5.8.
TEST_F(PowerupBarTest, HoldersSlideInFromTheirStartAndAllTakePart) {
  for (int n = 1; n <= kPowerups; ++n) puY[n] = kPuStartY;
  puX.fill(0);
  frame();
  for (int n = 1; n <= kPowerups; ++n) {
    EXPECT_NEAR(puY[n], 824.3f, 1e-3f);
    EXPECT_EQ(puEnabled[n], 1);
  }
  // The frame itself writes the x positions that were zeroed above; entry 0 belongs to no holder
  // and stays 0.
  EXPECT_EQ(puX, (std::array<float, 5>{0, 106, 268, 756, 918}));
  frames(29);
  EXPECT_NEAR(puY[1], 701 + 137 * std::pow(0.9, 30), 1e-2);
  EXPECT_EQ(gPuTargeting, 0);
}

TEST_F(PowerupBarTest, DeveloperFillMakesEveryHolderReadyWithTargetsUntouched) {
  target(2) = kPuFullCharge;
  gKeyF2 = 1;
  frame();  // without developer mode
  EXPECT_EQ(charge(1), 0);
  EXPECT_EQ(charge(2), 1);

  gDebugMode = 1;
  frame();
  for (int n = 1; n <= kPowerups; ++n) EXPECT_GE(charge(n), kPuReady) << n;
  EXPECT_EQ(target(1), 0);
  EXPECT_EQ(target(2), kPuFullCharge);

  // A sequence that ends under the key is ready again on the next frame.
  puStep[4] = 49;
  // The end of the sequence wins over the held key in this frame, so the charge reads 0 once
  // before the fill reaches it.
  frame();
  EXPECT_EQ(puStep[4], 0);
  EXPECT_EQ(charge(4), 0);
  frame();
  EXPECT_GE(charge(4), kPuReady);
}

// The frame raises the charge to 30 first, so the fill line lies 30 above the holder's lower edge
// at 751, plus the bob. At frame count 1 the bob is 3 x sin 48, about 2.23, and 723.23 is cut to
// 723: the lit picture covers 45 rows from there, and rows 723 to 727 are drawn again with blend
// 4.
TEST_F(PowerupBarTest, ChargingHolderFillsFromALineThatRisesWithTheCharge) {
  target(1) = kPuFullCharge;
  charge(1) = 29;
  platform::testing::recordDraws(true);
  platform::testing::clearDrawLog();
  frame();
  platform::testing::recordDraws(false);
  const float b = static_cast<float>(3 * sinDegrees(3.0 * gFrameCount + 45));
  const int line = static_cast<int>(std::trunc(701 + 50 - 30 + b));
  const std::string holder = imageSource(imgPuHolder[1].data);
  std::vector<std::array<int, 3>> clips;  // clip y, clip height on screen, blend of each lit-holder draw
  for (const DrawRecord& r : platform::testing::drawLog()) {
    if (r.source == holder) clips.push_back({r.clipY, r.clipH, r.blend});
  }
  const std::vector<std::array<int, 3>> expected = {
      {line, 768 - line, 3}, {line, 1, 4}, {line + 1, 1, 4}, {line + 2, 1, 4}, {line + 3, 1, 4}, {line + 4, 1, 4}};
  EXPECT_EQ(clips, expected);
  // The strips are drawn through a narrowed viewport and another blend mode. Both must be put
  // back, or later drawing in the frame would be clipped and blended like the last strip.
  EXPECT_EQ(getBlendMode(), 3);
  int x = 0, y = 0, w = 0, h = 0;
  getViewport(x, y, w, h);
  EXPECT_EQ((std::array<int, 4>{x, y, w, h}), (std::array<int, 4>{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace powerups_test
