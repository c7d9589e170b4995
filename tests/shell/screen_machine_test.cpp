// The fade timeline of a screen change and the prepare it runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "shell/game_state.h"
#include "shell/screen_machine.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kTarget = 77;

// Drives the fade alone, without the main loop. Every test starts fully faded in on screen 0, with
// one registered target whose prepare counts its calls.
class ScreenMachine : public harness::GameTest {
 protected:
  void SetUp() override {
    harness::GameTest::SetUp();
    prepares = 0;
    // The callback captures this fixture object, so it may only run while the test is alive; each
    // SetUp registers it anew. As the prepare of a screen, it has to make its screen current and
    // start the fade-in itself.
    registerScreen(kTarget, [this](int arg) {
      ++prepares;
      lastArg = arg;
      gPrevScreen = gScreen;
      gScreen = kTarget;
      startFadeIn();
    }, nullptr);
    gScreen = 0;
    gQuit = 0;
    gFadeState = 1;
    gFadeLevel = 256;
  }

  // One frame of the fade, returning the level and the draw colour it left.
  int step(int* red = nullptr) {
    updateScreenFade();
    if (red) *red = getDrawColorRed();
    return gFadeLevel;
  }

  int prepares = 0;
  // Starts at -1, so a prepare called with 0 can be told from one that never ran.
  int lastArg = -1;
};

TEST_F(ScreenMachine, FadesOutInEightFramesPreparesInTheNinthAndFadesIn) {
  changeScreen(kTarget, 5);
  std::vector<int> levels;
  for (int frame = 1; frame <= 17; ++frame) {
    levels.push_back(step());
    if (frame < 9) {
      EXPECT_EQ(prepares, 0) << "frame " << frame;
    }
  }
  // The level moves by 32 a frame: 256 / 32 = 8 frames down to 0, a ninth at 0 that runs the
  // prepare, and 8 frames up again, 17 in all.
  EXPECT_EQ(levels, (std::vector<int>{224, 192, 160, 128, 96, 64, 32, 0, 0, 32, 64, 96, 128, 160, 192, 224, 256}));
  EXPECT_EQ(prepares, 1);
  EXPECT_EQ(lastArg, 5);
  EXPECT_EQ(gScreen, kTarget);
  // Faded in, the level stays put.
  EXPECT_EQ(step(), 256);
  EXPECT_EQ(prepares, 1);
}

TEST_F(ScreenMachine, DrawColourFollowsTheLevelClamped) {
  changeScreen(kTarget, 0);
  int red = -1;
  step(&red);
  EXPECT_EQ(red, 224);
  for (int i = 0; i < 7; ++i) step();
  step(&red);  // the prepare frame: level 0 after its startFadeIn
  EXPECT_EQ(red, 0);
  for (int i = 0; i < 8; ++i) step(&red);
  // The level ends at 256, one more than a colour channel can hold, so the colour is clamped to
  // 255.
  EXPECT_EQ(red, 255);
}

TEST_F(ScreenMachine, ARequestDuringAFadeRestartsItAndTheLastWins) {
  changeScreen(0, 0);
  // Five frames bring the first fade down to 96. The new request sets the level back to 256, so
  // the full eight frames pass again before any prepare.
  for (int i = 0; i < 5; ++i) step();
  changeScreen(kTarget, 1);
  changeScreen(kTarget, 2);
  EXPECT_EQ(gFadeLevel, 256);
  for (int i = 0; i < 8; ++i) step();
  EXPECT_EQ(prepares, 0);
  step();
  EXPECT_EQ(prepares, 1);
  // The requests don't queue up: one prepare runs, with the argument of the last one.
  EXPECT_EQ(lastArg, 2);
}

TEST_F(ScreenMachine, ClearsTheClickAndTheKeys) {
  gMouseHit = 1;
  changeScreen(kTarget, 0);
  EXPECT_EQ(gMouseHit, 0);
  EXPECT_GE(platform::testing::graphicsCalls().flushKeysCount, 1);
}

// The flag is set in the ninth frame, where another target would have its prepare run, so the
// picture is fully dark before the program ends.
TEST_F(ScreenMachine, QuitTargetSetsTheFlagAtTheDarkEnd) {
  changeScreen(-999, 0);
  for (int i = 0; i < 8; ++i) step();
  EXPECT_EQ(gQuit, 0);
  step();
  EXPECT_EQ(gQuit, 1);
}

// Nothing is registered for 55, so no prepare sets the screen or starts the fade-in. The fade code
// has to do both, or the picture would stay dark.
TEST_F(ScreenMachine, AScreenNotBuiltYetBecomesCurrentAndFadesIn) {
  changeScreen(55, 0);
  for (int i = 0; i < 9; ++i) step();
  EXPECT_EQ(gScreen, 55);
  EXPECT_EQ(gFadeState, 1);
}

}  // namespace
