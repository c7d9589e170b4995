// The level-start banner, the top-bar texts and the game-type buttons, keys and wheel.
#include <gtest/gtest.h>

#include "match3/floating_texts.h"
#include "match3/hud_drawing.h"
#include "platform/input.h"
#include "platform/text.h"
#include "tests/harness/fixed_glyphs.h"
#include "tests/harness/text_recorder.h"
#include "tests/match3_screen/screen_fixture.h"

namespace screen_test {
namespace {

// Calls the banner, top-bar and game-type functions directly, without running a game frame, so the
// globals set by each case are all that steers them. Drawing is checked through the draw log,
// switching through the profile's game type and the selection state. Frame gates are tested on
// both sides of their border, with gGameFrame written by hand. Keys travel through the platform's
// event queue and need a pump before the call, while mouse, wheel and Esc are written straight
// into their globals.
class Hud : public ScreenTest {};

TEST_F(Hud, BannerFadesInShrinksAndFadesOut) {
  const struct {
    int frame;
    bool drawn;
    // Fade-in runs over 40 frames from 50, with scale 2 - alpha: frame 70 gives 20 / 40 = 0.5 and
    // scale 1.5. Fade-out takes 10 frames from 140, so 141 gives 0.9, while the scale stays 1.
    float alpha, scale;
  } cases[] = {{50, false, 0, 0},    {51, true, 0.025f, 1.975f}, {70, true, 0.5f, 1.5f}, {90, true, 1, 1},
               {140, true, 1, 1},    {141, true, 0.9f, 1},       {149, true, 0.1f, 1},   {150, false, 0, 0}};
  for (const auto& c : cases) {
    gGameFrame = c.frame;
    // The banner ignores the caller's alpha: frame 70 is drawn at 0.5, not 0.5 x 0.3, and the draw
    // alpha is left at 1.
    setDrawAlpha(0.3f);
    platform::testing::clearDrawLog();
    drawGameOnBanner();
    const auto draws = drawsOf("gameon.png");
    ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u) << c.frame;
    if (c.drawn) {
      EXPECT_NEAR(draws[0].alphaSet, c.alpha, 1e-5) << c.frame;
      EXPECT_NEAR(draws[0].scaleX, c.scale, 1e-5) << c.frame;
      EXPECT_FLOAT_EQ(draws[0].x, 512);
      EXPECT_FLOAT_EQ(draws[0].y, 384);
      EXPECT_FLOAT_EQ(getDrawAlpha(), 1);
    }
  }
}

// The points are centred on 840 by their width in the dialog font but drawn in the head-bar
// font; moss left and the level time start at their x. Fixture glyphs 11 pixels wide in the
// dialog font and 7 in the head-bar font: "1290" measures 44, so it starts at 818 (826 if the
// head-bar font measured it).
TEST_F(Hud, TopBarTextsWhereTheyBelong) {
  auto recorder = std::make_shared<TextRecorder>();
  FixedGlyphs dialog(gFontDialog, 11, recorder);
  FixedGlyphs headbar(gFontHeadbar, 7, recorder);
  gPlayers[1].StoryPoints = 1234;
  gPlayers[1].LevelPoints = 56;
  gPlayers[1].time = 3725;
  gMossLeft = 7;
  drawIngameHud();
  const struct {
    const char* text;
    float x;
  } expected[] = {{"7", 112}, {"1290", 818}, {"01:02:05", 238}};
  ASSERT_EQ(recorder->lines.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const TextRecorder::Line& line = recorder->lines[k];
    EXPECT_EQ(line.text, expected[k].text);
    EXPECT_FLOAT_EQ(line.x, expected[k].x) << line.text;
    EXPECT_FLOAT_EQ(line.y, 13) << line.text;
    EXPECT_EQ(line.font, &gFontHeadbar) << line.text;
  }
  const auto menu = drawsOf("menu.png");
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_FLOAT_EQ(menu[0].x, 967);
  EXPECT_FLOAT_EQ(menu[0].y, 29);
  EXPECT_FLOAT_EQ(getDrawAlpha(), 1);
}

// Each character of hh:mm:ss is drawn from its own picture of the strip at the running x, which
// moves on by that picture's width; fixture digits of distinct widths show every step.
TEST_F(Hud, ClockDigitsFromAStripOfPictures) {
  auto& strip = imgClockDigits[1];
  for (int g = 0; g <= kClockColon; ++g) {
    const int width = g == kClockColon ? 4 : 10 + g;
    const std::string path = scratchFolder() + "digit" + std::to_string(g) + ".png";
    harness::writeBytes(path, harness::simplePng(width, 3, 8, 0, std::string(3 * (width + 1), '\0')));
    strip[g].LoadFromDisk(path, -1);
    ASSERT_EQ(strip[g].isLoaded, 1) << g;
  }
  gPlayers[1].time = 3725;  // 01:02:05
  drawClockDigits(100, 50, 1);
  const struct {
    const char* picture;
    float x;
  } expected[] = {{"digit0.png", 100}, {"digit1.png", 110}, {"digit10.png", 121}, {"digit0.png", 125},
                  {"digit2.png", 135}, {"digit10.png", 147}, {"digit0.png", 151}, {"digit5.png", 161}};
  const auto& log = platform::testing::drawLog();
  ASSERT_EQ(log.size(), std::size(expected));
  for (std::size_t k = 0; k < log.size(); ++k) {
    EXPECT_TRUE(endsWith(log[k].source, std::string("/") + expected[k].picture)) << k << " " << log[k].source;
    EXPECT_FLOAT_EQ(log[k].x, expected[k].x) << k;
    EXPECT_FLOAT_EQ(log[k].y, 50) << k;
  }
  // No other strip is drawn from, and a strip that was never loaded shows nothing.
  platform::testing::clearDrawLog();
  drawClockDigits(100, 50, 0);
  drawClockDigits(100, 50, kClockDigitSets + 1);
  EXPECT_TRUE(platform::testing::drawLog().empty());
  drawClockDigits(100, 50, 2);
  for (const DrawRecord& r : platform::testing::drawLog()) EXPECT_TRUE(r.skipped);
  for (auto& picture : strip) picture.Unload();
}

// Type 1 is chain, 2 is group and 3 is swap, but keys and buttons run in the order swap, chain,
// group. Key 1 therefore sets type 3, key 2 sets type 1 and key 3 sets type 2.
class GameTypeSwitch : public ScreenTest {
 protected:
  void tap(int vk) { platform::testing::tapKey(platform::testing::scancodeOf(vk)); }
  int type() const { return gPlayers[1].gtGameType; }
};

TEST_F(GameTypeSwitch, KeysAndWheel) {
  const struct {
    const char* what;
    int before;
    std::vector<int> keys;
    int wheel;
    int after;
  } cases[] = {
      {"key 1 swap", 1, {kVk1}, 0, 3},
      {"key 2 chain", 3, {kVk2}, 0, 1},
      {"key 3 group", 1, {kVk3}, 0, 2},
      {"keys 3, 1: key 3 is tested last", 1, {kVk3, kVk1}, 0, 2},
      {"wheel up wraps", 3, {}, 1, 1},
      {"three notches, one step", 1, {}, 3, 2},
      {"wheel down wraps", 1, {}, -1, 3},
  };
  for (const auto& c : cases) {
    gPlayers[1].gtGameType = c.before;
    for (int vk : c.keys) tap(vk);
    // All taps of a case are delivered before the one call, so with keys 3 and 1 both pending the
    // result shows the order of testing, not of tapping.
    platform::testing::pump();
    gMouseWheel = c.wheel;
    ingameGametypeButtons();
    EXPECT_EQ(type(), c.after) << c.what;
  }
}

// Switching still works in the level-end sequence and behind a popup, and drops the swap
// selection and a half-made chain.
TEST_F(GameTypeSwitch, DropsSelectionsAndWorksBehindPopups) {
  const int cell = Match3_AddCell(224, 172, 1, 0, 0, 0, 0);
  const int item = Match3_AddItem(224, 172, 1, 0);
  itemCell[item] = cell;
  itemSelected[item] = 1;
  cellSelMark[cell] = 3;
  selList[1] = item;
  selCount = 1;
  swapA = 4;
  swapB = 5;
  swapProgress = 7;
  gLevelEnd = 20;
  gRunPopup = 16;
  gPlayers[1].gtGameType = 3;
  tap(kVk2);
  platform::testing::pump();
  ingameGametypeButtons();
  EXPECT_EQ(type(), 1);
  EXPECT_EQ(swapA, 0);
  EXPECT_EQ(swapB, 0);
  // Dropping the pair clears swapA and swapB but leaves the progress counter as it was.
  EXPECT_EQ(swapProgress, 7);
  EXPECT_EQ(itemSelected[item], 0);
  EXPECT_EQ(cellSelMark[cell], 0);
  EXPECT_EQ(selList[1], 0);
  EXPECT_EQ(selCount, 0);
}

// The buttons read swap, chain, group from left to right and react from game frame 150 on.
TEST_F(GameTypeSwitch, ButtonsReactFromFrame150) {
  gInputEnabled = 1;
  const struct {
    int frame;
    int x;
    int after;
  } cases[] = {{149, 402, 1}, {150, 402, 3}, {150, 514, 1}, {150, 626, 2}};
  // The same click at x 402 leaves type 1 at frame 149 and gives 3 at frame 150. The middle button
  // stands for chain, the type already set, so it stays 1.
  for (const auto& c : cases) {
    gPlayers[1].gtGameType = 1;
    gGameFrame = c.frame;
    gMouseX = c.x;
    gMouseY = 726;
    gMouseHit = 1;
    ingameGametypeButtons();
    EXPECT_EQ(type(), c.after) << c.frame << " " << c.x;
  }
  EXPECT_TRUE(logged("Button: gametype = 3 gedrückt"));
  EXPECT_TRUE(logged("Button: gametype = 2 gedrückt"));
}

TEST_F(GameTypeSwitch, EscOpensTheMenuAfterFrame140) {
  // 140 has to come first, since the popup opened at 141 would still be set. An Esc that comes too
  // early is not consumed, and the key stays 1.
  for (int frame : {140, 141}) {
    gGameFrame = frame;
    gKeyEsc = 1;
    ingameGametypeButtons();
    EXPECT_EQ(gStatePopup, frame == 141 ? 298 : 0) << frame;
    EXPECT_EQ(gKeyEsc, frame == 141 ? 0 : 1);
  }
}

}  // namespace
}  // namespace screen_test
