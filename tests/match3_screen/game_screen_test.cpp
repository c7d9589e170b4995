// The game screen: what its preparation resets and builds, and the order and gates of its frame.
#include <gtest/gtest.h>

#include "assets/settings.h"
#include "assets/sounds.h"
#include "frontend/popup_layer.h"
#include "match3/floating_texts.h"
#include "match3/game_screen.h"
#include "match3/hints_shuffle.h"
#include "match3/powerups.h"
#include "platform/system.h"
#include "shell/main_loop.h"
#include "tests/match3_screen/screen_fixture.h"

// Calls the screen's preparation and its per-frame function on global state and checks what they
// leave behind: counters, popups, the music channel and the recorded draws. A test first prepares
// a level, which resets the globals and builds the board, then moves gGameFrame close to the frame
// it is about and runs frames from there. An ordinary frame raises the counter by one before its
// effects show, so tests set it one below the frame they want. An open popup or a pause holds the
// counter still.
extern int gHelpPage, gHelpPaging;

namespace screen_test {
namespace {

class GameScreen : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    gClockTimer = createTimer(1);
    // The base SetUp leaves 12 here, the value preparation sets itself; starting from 13 lets the
    // test tell gPrevScreen from gScreen.
    gScreen = 13;
  }
  void prepare(int level) {
    // The level must be in the profile before the call, since the quotas, the board and the
    // background are chosen by it.
    gPlayers[1].Level = level;
    screenGamePrepare();
  }
  // n frames; the draw log holds the last one.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      platform::testing::clearDrawLog();
      screenGameShow();
    }
  }
  // The board's frame image is the one picture made at run time.
  static int boardFrameDraw() {
    const auto& log = platform::testing::drawLog();
    for (int i = 0; i < static_cast<int>(log.size()); ++i) {
      // With start position 0, rfind can match only at the very beginning, so this is a prefix
      // test; such a source reads like "created 960x620" instead of a file name.
      if (log[i].source.rfind("created", 0) == 0) return i;
    }
    return -1;
  }
};

TEST_F(GameScreen, PrepareStartsAFreshLevel) {
  TSpieler& p = gPlayers[1];
  p.LevelPoints = 77;
  p.anzItems = 5;
  p.anzMoss = 6;
  p.anzKaefer = 7;
  for (int n = 1; n <= 4; ++n) {
    p.pu[n] = 50;
    p.pusoll[n] = 120;
    puY[n] = 701;
    puStep[n] = 3;
    puEnabled[n] = 1;
  }
  gPaused = 1;
  gRunPopup = 16;
  gStatePopup = 298;
  gShineX = 99;
  gHelpPaging = 1;
  gIdleFrames = 500;
  addFloatingText(1, 1, "x");
  gConfig.musiklaut = 200;
  platform::testing::recordRandom(true);
  prepare(12);

  EXPECT_EQ(gScreen, 12);
  EXPECT_EQ(gPrevScreen, 13);
  EXPECT_EQ(gGameFrame, 0);
  EXPECT_EQ(p.LevelPoints + p.anzItems + p.anzMoss + p.anzKaefer, 0);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(p.pu[n], 0);
    // Only the fill in pu restarts at 0; the 120 in pusoll outlives preparation.
    EXPECT_EQ(p.pusoll[n], 120);
    EXPECT_FLOAT_EQ(puY[n], 838);
    EXPECT_EQ(puStep[n] + puEnabled[n], 0);
  }
  EXPECT_EQ(gPaused, -1);
  EXPECT_EQ(gRunPopup + gStatePopup + gHelpPaging + gIdleFrames + ftAge[1], 0);
  EXPECT_EQ(gShineX, -496);
  EXPECT_EQ(gConfig.musiklaut, 0);

  // The quotas come from the generated table, the board from level 12's file.
  TSpieler reference;
  reference.loadAllItemsToDestroyFromDisk("data/levels/lvla000.lvl");
  EXPECT_EQ(p.itemsToDestroyData[12], reference.itemsToDestroyData[12]);
  int cells = 0;
  for (int j = 1; j <= kCellSlots; ++j) cells += cellActive[j] != 0 ? 1 : 0;
  EXPECT_GT(cells, 0);
  EXPECT_TRUE(imgLevel.isLoaded);
  EXPECT_TRUE(endsWith(imgLevelBG.url, "data/bg/bg2.jpg"));
  EXPECT_EQ(imgLevelBG.isLoaded, 1);

  const auto& calls = platform::testing::randomLog();
  ASSERT_FALSE(calls.empty());
  // The music choice is the last random number preparation draws, from 1 to 3, and its result is
  // the number in the track's file name. A later random draw inside preparation would break this
  // lookup.
  EXPECT_EQ(calls.back().a, 1);
  EXPECT_EQ(calls.back().b, 3);
  const auto music = platform::testing::channelInfo(gMusicChannel);
  EXPECT_TRUE(endsWith(music.source, "ingame" + std::to_string(calls.back().result) + ".ogg")) << music.source;
  EXPECT_TRUE(logged("<- screenGamePrepare()"));
}

// Back to front: background, shells, board, top bar, HUD, bottom bars, buttons, quota icons.
TEST_F(GameScreen, FrameDrawsBackToFront) {
  prepare(10);
  gGameFrame = 150;
  frames(1);
  const char* order[] = {"bg1.jpg",     "pushell1.png",  "pushell4.png",  "(board)", "m3uiup.png",
                         "menu.png",    "m3uilongbar.png", "m3uidown.png", "gtbutt1.png",  "item1-5.png"};
  int at = 0;
  for (const char* file : order) {
    if (std::string(file) == "(board)") {
      const int frame = boardFrameDraw();
      ASSERT_GT(frame, at) << "board frame";
      at = frame;
      continue;
    }
    // The search starts at the previous match, so earlier draws of the same picture do not count:
    // an item1-5.png lying on the board is passed over, and the one after the buttons is found.
    const int next = firstDrawOf(file, at);
    ASSERT_GE(next, at) << file;
    at = next;
  }
}

std::vector<std::string> gSteps;
void noteStep(const char* name) { gSteps.emplace_back(name); }

// The operations one frame runs, in order, under each of its gates: the start lines broken only
// in swap mode at frame 5, hints before the swap animation, the shuffle wave before the
// resolution, the logic still running behind a popup (but not the board drawing), and nothing of
// the board while paused or after frame 80 of the level end.
TEST_F(GameScreen, OneFrameRunsItsOperationsInOrder) {
  const std::vector<std::string> kTail = {"screenWin",   "drawGameOnBanner",      "updateEffects",
                                          "drawIngameHud", "ingameGametypeButtons", "drawFloatingTexts",
                                          "runPopups"};
  const std::vector<std::string> kDrawing = {"Match3_DrawCells", "Match3_DrawItems", "Match3_DrawSwapPair",
                                             "powerupsUpdate"};
  const struct {
    const char* name;
    int type, frameBefore, levelEnd, paused;
    bool popup;
    std::vector<std::string> head;  // what comes before the drawing (or the tail)
    bool drawn;                     // the board drawn and the power-ups run
  } cases[] = {
      {"SwapAtFrame5", 3, 4, 0, -1, false,
       {"Match3_BreakStartLines", "Match3_FallItems", "Match3_InputSwap", "Match3_HintsSwap", "Match3_AnimateSwap",
        "Match3_ShuffleWave", "Match3_ResolveSelection"},
       true},
      {"SwapAtFrame6", 3, 5, 0, -1, false,
       {"Match3_FallItems", "Match3_InputSwap", "Match3_HintsSwap", "Match3_AnimateSwap", "Match3_ShuffleWave",
        "Match3_ResolveSelection"},
       true},
      {"ChainAtFrame5", 1, 4, 0, -1, false,
       {"Match3_FallItems", "Match3_InputChain", "Match3_HintsConnected", "Match3_ShuffleWave",
        "Match3_ResolveSelection"},
       true},
      {"GroupWithTheClock", 2, 300, 0, -1, false,
       {"tickLevelClock", "Match3_FallItems", "Match3_InputGroup", "Match3_HintsConnected", "Match3_ShuffleWave",
        "Match3_ResolveSelection"},
       true},
      {"ChainBehindAPopup", 1, 300, 0, -1, true,
       {"Match3_FallItems", "Match3_InputChain", "Match3_HintsConnected", "Match3_ShuffleWave",
        "Match3_ResolveSelection", "powerupsUpdate"},
       false},
      {"SwapLevelEnd80", 3, 300, 80, -1, false,
       {"Match3_FallItems", "Match3_InputSwap", "Match3_HintsSwap", "Match3_AnimateSwap", "Match3_ShuffleWave",
        "Match3_ResolveSelection"},
       true},
      {"LevelEnd81", 1, 300, 81, -1, false, {}, false},
      {"Paused", 1, 300, 0, 1, false, {}, false},
  };
  gFrameStepObserver = noteStep;
  for (const auto& c : cases) {
    prepare(10);
    gPlayers[1].gtGameType = c.type;
    gGameFrame = c.frameBefore;
    gLevelEnd = c.levelEnd;
    gPaused = c.paused;
    if (c.popup) {
      gHelpPage = 1;
      openPopup(kPopupHelp);
    }
    gSteps.clear();
    frames(1);
    std::vector<std::string> expected = c.head;
    if (c.drawn) expected.insert(expected.end(), kDrawing.begin(), kDrawing.end());
    expected.insert(expected.end(), kTail.begin(), kTail.end());
    EXPECT_EQ(gSteps, expected) << c.name;
  }
  gFrameStepObserver = nullptr;
}

TEST_F(GameScreen, QuotaIconsAfterFrame150) {
  prepare(10);
  TSpieler& p = gPlayers[1];
  // Entry 0 is unused. Kind 3 needs 4 and has 4 destroyed, so it is the one finished quota and its
  // icon is expected at alpha 0.4.
  p.itemsToDestroyData[10] = {0, 5, 5, 4, 5, 5};
  p.itemsDestroyed = {0, 0, 0, 4, 0, 0};
  gGameFrame = 149;
  frames(1);
  for (const DrawRecord& r : platform::testing::drawLog()) {
    // Icons share their pictures with the board's items, so they are recognised by height 24 and
    // scale 0.8.
    EXPECT_FALSE(r.y == 24 && r.scaleX == 0.8f) << "quota icon before frame 151: " << r.source;
  }
  frames(1);  // frame 151
  for (int k = 1; k <= 5; ++k) {
    const auto icons = drawsOf("item1-" + std::to_string(k) + ".png");
    ASSERT_FALSE(icons.empty()) << k;
    // Board items with the same picture are drawn earlier in the frame, so the last draw is the
    // icon.
    const DrawRecord& icon = icons.back();
    EXPECT_FLOAT_EQ(icon.x, 362 + 50 * k);
    EXPECT_FLOAT_EQ(icon.y, 24);
    EXPECT_FLOAT_EQ(icon.scaleX, 0.8f);
    EXPECT_FLOAT_EQ(icon.alphaSet, k == 3 ? 0.4f : 1.0f) << k;
    EXPECT_FLOAT_EQ(gQuotaIconX[k], 362 + 50 * k);
    EXPECT_FLOAT_EQ(gQuotaIconY[k], 24);
  }
}

TEST_F(GameScreen, HelpOpensOnceAtFrame35OnTheFirstLevels) {
  const struct {
    int level;
    int page;  // 0: no help
  } cases[] = {{1, 1}, {2, 3}, {3, 4}, {7, 5}, {4, 0}};
  for (const auto& c : cases) {
    prepare(c.level);
    // Cleared by hand, or level 4 would still show the page 5 left by level 7. The popup of the
    // case before needs no such step, because prepare() resets it.
    gHelpPage = 0;
    gGameFrame = 34;
    frames(1);
    // A single call takes the counter from 34 past 35 to 36, even on level 4, where no help opens.
    EXPECT_EQ(gGameFrame, 36) << c.level;
    EXPECT_EQ(gHelpPage, c.page) << c.level;
    EXPECT_EQ(gStatePopup, c.page > 0 ? kPopupHelp : 0) << c.level;
    if (c.page > 0) {
      // The counter and the board stand still behind the popup.
      frames(5);
      EXPECT_EQ(gGameFrame, 36);
      EXPECT_EQ(boardFrameDraw(), -1);
    }
  }
}

TEST_F(GameScreen, BoardAlphaCurve) {
  prepare(10);
  const struct {
    int frame;  // the frame counter after the frame ran
    int resumeLevel, levelEnd;
    // The values fit three ramps: a new level shows from frame 52 over 40 frames, so 62 gives 10 /
    // 40 = 0.25; a resumed one uses frame / 40, so 20 gives 0.5; the level end fades by 1 -
    // levelEnd / 80, so 40 gives 0.5.
    float alpha;
  } cases[] = {{52, 0, 0, 0},    {62, 0, 0, 0.25f}, {92, 0, 0, 1},     {300, 0, 0, 1},
               {20, 8, 0, 0.5f}, {40, 8, 0, 1},     {300, 0, 40, 0.5f}, {300, 0, 80, 0}};
  for (const auto& c : cases) {
    gPlayers[1].resumeLevel = c.resumeLevel;
    gLevelEnd = c.levelEnd;
    gGameFrame = c.frame - 1;
    frames(1);
    EXPECT_NEAR(gFxAlpha, c.alpha, 1e-5) << c.frame << " " << c.resumeLevel << " " << c.levelEnd;
  }
}

TEST_F(GameScreen, DeveloperKeysEndTheLevel) {
  const struct {
    int debug, f3, f4;
    int levelEnd, level;
  } cases[] = {{0, 1, 1, 0, 10}, {1, 1, 0, 1, 10}, {1, 0, 1, 1, 99}};
  for (const auto& c : cases) {
    prepare(10);
    gGameFrame = 200;
    gDebugMode = c.debug;
    gKeyF3 = c.f3;
    gKeyF4 = c.f4;
    frames(1);
    if (c.levelEnd == 0) {
      EXPECT_EQ(gLevelEnd, 0);
    } else {
      EXPECT_GE(gLevelEnd, 1);
    }
    EXPECT_EQ(gPlayers[1].Level, c.level);
  }
  // ScreenTest::SetUp does not reset these three, so they are put back here for the tests that
  // follow.
  gDebugMode = 0;
  gKeyF3 = gKeyF4 = 0;
}

// The clock syncs at frame 150, counts from 151 while the level runs, and stands still while
// paused; a click ends the pause.
TEST_F(GameScreen, ClockAndPause) {
  prepare(10);
  gPlayers[1].time = 0;
  gGameFrame = 100;
  platform::testing::advanceMs(5000);
  frames(49);  // to frame 149: no counting
  EXPECT_EQ(gPlayers[1].time, 0);
  frames(1);  // 150: sync
  // The five seconds that passed before frame 150 are dropped by this sync, so the time is still 0
  // at frame 151.
  EXPECT_EQ(gClockLastTick, timerTicks(gClockTimer));
  frames(1);
  EXPECT_EQ(gPlayers[1].time, 0);
  platform::testing::advanceMs(1000);
  frames(1);
  EXPECT_EQ(gPlayers[1].time, 1);

  gPaused = 1;
  gPlayers[1].isResume = 1;
  platform::testing::advanceMs(60000);
  const int frameBefore = gGameFrame;
  frames(3);
  EXPECT_EQ(gGameFrame, frameBefore);
  EXPECT_EQ(gPlayers[1].time, 1);
  gMouseHit = 1;
  frames(1);
  EXPECT_EQ(gPaused, -1);
  EXPECT_EQ(gPlayers[1].isResume, 0);
  gMouseHit = 0;
  frames(1);
  // The minute spent paused adds one second, not 60, because the clock counts at most one per
  // frame with a new tick.
  EXPECT_EQ(gPlayers[1].time, 2);
}

}  // namespace
}  // namespace screen_test
