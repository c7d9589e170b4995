// A run through two splash pages into the loading screen, and the loading screen frame by frame.
#include <gtest/gtest.h>

#include <map>

#include "platform/files.h"
#include "platform/input.h"
#include "shell/game_fonts.h"
#include "shell/loading_screen.h"
#include "shell/main_loop.h"
#include "shell/screen_machine.h"
#include "shell/splash_pages.h"
#include "shell/startup.h"
#include "tests/shell/shell_fixture.h"

using namespace platform::testing;

namespace {

// Uses the scratch folder as its base, so each test decides which splash configuration exists.
// Frames run through the real snapshot and frame driver.
class SplashRun : public ShellTest {
 protected:
  std::string baseFolder() const override { return scratchFolder(); }
  void SetUp() override {
    ShellTest::SetUp();
    registerScreens();
    // The slots are globals, so pages from an earlier test would otherwise remain in those that a
    // shorter configuration doesn't fill.
    for (int i = 0; i < kSplashSlots; ++i) {
      gSplashFile[i] = "";
      gSplashTime[i] = gSplashSkip[i] = 0;
    }
  }
  void writeConfig(const std::string& text) {
    harness::writeBytes(scratchFolder() + "data/branding/splashconfig.txt", text);
    // The file is created behind the path lookup's back, so a cached result from before could hide
    // it.
    invalidatePathCache();
  }
  // One frame of the loop without the wait: snapshot, then the frame driver.
  void frame() {
    pollInput();
    runScreenFrame();
    endFrame();
  }
};

TEST_F(SplashRun, TwoTimedPagesThenTheLoadingScreen) {
  writeConfig("page=1\r\nfile=a.png\r\ntime=5\r\nskip=false\r\n;---\r\npage=2\r\nfile=b.png\r\ntime=5\r\n");
  screenVantoPrepare(1);
  EXPECT_EQ(gSplashPageCount, 2);
  std::map<int, int> firstFrameOf;  // page (or -1 for the loading screen) -> frame it became current
  for (int n = 1; n <= 40; ++n) {
    frame();
    const int key = gScreen == -2 ? gSplashPage : gScreen;
    // emplace keeps an existing entry, so each key holds the first frame in which its page or
    // screen was current.
    firstFrameOf.emplace(key, n);
  }
  // Five frames of page 1, eight of fade-out, the prepare in the ninth.
  EXPECT_EQ(firstFrameOf[1], 1);
  // 5 + 8 + 1 = 14. Page 2 is already current in that frame, so the same 13 frames on lead to the
  // loading screen at 14 + 13 = 27.
  EXPECT_EQ(firstFrameOf[2], 14);
  EXPECT_EQ(firstFrameOf[-1], 27);
  EXPECT_TRUE(logged("1: -> screenVantoPrepare(1)"));
}

TEST_F(SplashRun, ASkippablePageEndsOnAKeyAndAMouseClickNeverSkips) {
  writeConfig("file=a.png\r\ntime=0\r\nskip=TRUE\r\n");
  screenVantoPrepare(1);
  // Clicks on the page and runs three frames. The fade state has to stay at 1, so only the key
  // press below starts the fade-out.
  click(512, 384);
  endFrame();
  for (int n = 0; n < 3; ++n) frame();
  EXPECT_EQ(gFadeState, 1);
  keyPress(scancodeOf(kVkSpace));
  endFrame();
  frame();
  EXPECT_EQ(gFadeState, 2);
  EXPECT_EQ(gNextScreen, -1);
}

TEST_F(SplashRun, AnUntimedUnskippablePageEndsAtItsFourHundredthFrame) {
  writeConfig("file=a.png\r\ntime=0\r\n");
  screenVantoPrepare(1);
  // Runs 399 frames, one short of the limit, so the single frame after the check is the 400th.
  for (int n = 1; n < 400; ++n) frame();
  EXPECT_EQ(gFadeState, 1);
  frame();
  EXPECT_EQ(gFadeState, 2);
}

TEST_F(SplashRun, WithoutAConfigurationTheLoadingScreenFollowsAtOnce) {
  screenVantoPrepare(1);
  EXPECT_EQ(gSplashPageCount, 0);
  frame();
  EXPECT_EQ(gFadeState, 2);
  EXPECT_EQ(gNextScreen, -1);
}

TEST_F(SplashRun, HoldingF3SwitchesTheDeveloperModeOn) {
  // The page lasts 50 frames, so it doesn't end by itself while the key is tested.
  writeConfig("file=a.png\r\ntime=50\r\n");
  screenVantoPrepare(1);
  gDebugMode = 0;
  keyPress(scancodeOf(kVkF3));
  endFrame();
  frame();
  EXPECT_EQ(gDebugMode, 1);
  // The mode is a global, so it is switched off again for the tests that follow.
  gDebugMode = 0;
}

// Loads and prepares the loading screen directly, so the first call of its show function in a test
// is frame 1.
class LoadingScreen : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerScreens();
    screenLoadscreenLoad();
    gScreen = -2;
    screenLoadscreenPrepare();
  }
};

TEST_F(LoadingScreen, BarFillStagesAndTheMenuAtFrame430) {
  std::map<int, int> barAt;
  for (int n = 1; n <= 430; ++n) {
    updateScreenFade();
    screenLoadscreenShow();
    barAt[n] = gLoadBarY;
    // The loading screen must stay current up to frame 429; only the last frame may hand over to
    // the menu.
    if (n < 430) {
      EXPECT_EQ(gScreen, -1) << n;
    }
  }
  // The bar starts fast, 33 pixels from frame 150 to 151, and slows to single pixels before it
  // rests at 743. From frame 321 it moves back by 5 a frame: 743 + 110 * 5 = 1293 at frame 430.
  const std::map<int, int> expectedBar = {{150, 1068}, {151, 1035}, {187, 745}, {188, 744}, {189, 743},
                                          {320, 743},  {321, 748},  {430, 1293}};
  for (const auto& [n, y] : expectedBar) EXPECT_EQ(barAt[n], y) << "frame " << n;

  // Each stage once, in order, and the main menu at the last frame without a fade.
  std::vector<std::string> stages;
  for (const auto& line : debugLines()) {
    // Cuts the counter in front of the first ": ", so the comparison doesn't depend on how many
    // lines were logged before.
    if (line.find("gRunLoadscreen = ") != std::string::npos) stages.push_back(line.substr(line.find(": ") + 2));
  }
  EXPECT_EQ(stages, (std::vector<std::string>{"gRunLoadscreen = 200", "gRunLoadscreen = 225", "gRunLoadscreen = 260",
                                              "gRunLoadscreen = 305", "gRunLoadscreen = 430",
                                              "<- screenLoadscreenShow() (gRunLoadscreen = 430"}));
  EXPECT_EQ(gScreen, 0);
  EXPECT_EQ(gFadeLevel, 256);
  EXPECT_EQ(gInputEnabled, 1);
}

// The show function reads the key variables directly, so the test sets them without events or a
// poll. Each mode is tried with the key up, down and up again.
TEST_F(LoadingScreen, HeldDeveloperKeysSwitchTheirModesOn) {
  struct Case {
    int* key;
    int* mode;
  };
  gKeyF3 = gKeyF5 = 0;
  for (const Case& c : {Case{&gKeyF3, &gDebugMode}, Case{&gKeyF5, &gDebugDraw}}) {
    gDebugMode = gDebugDraw = 0;
    screenLoadscreenShow();
    EXPECT_EQ(*c.mode, 0);
    *c.key = 1;
    screenLoadscreenShow();
    *c.key = 0;
    EXPECT_EQ(*c.mode, 1);
    // Once on, it stays on.
    screenLoadscreenShow();
    EXPECT_EQ(*c.mode, 1);
  }
  gDebugMode = gDebugDraw = 0;
}

TEST(LoadingFill, WidthFollowsItsFormula) {
  // From frame 150 to 338 the width grows by 691 pixels in 188 frames, just under 3.7 a frame, so
  // the pairs of neighbouring frames check the rounding to whole pixels.
  const std::map<int, int> expected = {{150, 335}, {151, 338}, {200, 518}, {250, 702},
                                       {260, 739}, {320, 960}, {337, 1023}, {338, 1026}};
  for (const auto& [n, w] : expected) EXPECT_EQ(loadingFillWidth(n), w) << "frame " << n;
}

TEST_F(LoadingScreen, TheFillShowsLeftOfItsWidthAndTheLabelKerningIsRestored) {
  // Set to a known value first, so the check at the end notices if the label's own kerning is left
  // in the font.
  gFontDialog.Kerning.SetHKerning(1);
  recordDraws(true);
  for (int n = 1; n <= 200; ++n) {
    // Cleared before each frame, so after the loop the log holds the draws of frame 200 alone.
    clearDrawLog();
    screenLoadscreenShow();
  }
  // The fill is drawn four times: clipped to 0..w, then the 1-pixel light edges at w, w-1, w-2.
  std::vector<int> clipX;
  for (const auto& d : drawLog()) {
    // A clip that starts at 0 is recorded by its width and the others by their left edge, so all
    // four numbers are positions of the fill's right side. At frame 200 the width is 518, which
    // gives 518 and then 518, 517, 516.
    if (d.source.find("loadfill") != std::string::npos) clipX.push_back(d.clipX + (d.clipX == 0 ? d.clipW : 0));
  }
  EXPECT_EQ(clipX, (std::vector<int>{518, 518, 517, 516}));
  EXPECT_EQ(static_cast<int>(gFontDialog.Kerning.GetHKerning()), 1);
  recordDraws(false);
}

}  // namespace
