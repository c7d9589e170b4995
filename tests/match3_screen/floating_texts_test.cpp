// Floating texts' life and motion, the level clock and the hh:mm:ss format.
#include <gtest/gtest.h>

#include <cmath>

#include "match3/floating_texts.h"
#include "platform/system.h"
#include "shell/main_loop.h"
#include "tests/match3_screen/screen_fixture.h"

namespace screen_test {
namespace {

TEST(FormatTime, SecondsAsHoursMinutesSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},     {59, "00:00:59"},       {60, "00:01:00"},   {3599, "00:59:59"},
               {3725, "01:02:05"},  {360000, "100:00:00"}, {-1, "00:00:0-1"}};
  for (const auto& c : cases) EXPECT_EQ(formatTime(c.seconds), c.text) << c.seconds;
}

class FloatingTexts : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    clearFloatingTexts();
  }
};

TEST_F(FloatingTexts, FullTableReplacesTheLastSlot) {
  for (int s = 1; s <= 20; ++s) addFloatingText(s, 10 * s, 't' + std::to_string(s));
  for (int n = 0; n < 3; ++n) drawFloatingTexts();
  addFloatingText(1, 2, "x");
  EXPECT_EQ(ftText[20], "x");
  EXPECT_EQ(ftAge[20], 1);
  EXPECT_EQ(ftX[20], 1);
  EXPECT_EQ(ftY[20], 2);
  for (int s = 1; s <= 19; ++s) {
    EXPECT_EQ(ftText[s], 't' + std::to_string(s));
    EXPECT_EQ(ftAge[s], 4);
  }
  clearFloatingTexts();
  for (int s = 1; s <= 20; ++s) EXPECT_EQ(ftAge[s], 0);
  addFloatingText(5, 5, "y");
  EXPECT_EQ(ftText[1], "y");
}

// A text rises one pixel per drawn frame for 44 frames and fades by cos(4 x age), then frees
// its slot; the alpha the caller set survives every call.
TEST_F(FloatingTexts, RisesFadesAndFreesItsSlot) {
  addFloatingText(300, 100, "45");
  const float a0 = 0.5f;
  for (int drawn = 1; drawn <= 44; ++drawn) {
    setDrawAlpha(a0);
    platform::testing::clearDrawLog();
    drawFloatingTexts();
    EXPECT_FLOAT_EQ(getDrawAlpha(), a0);
    EXPECT_EQ(ftY[1], 100 - drawn);
    EXPECT_EQ(ftAge[1], drawn == 44 ? 0 : drawn + 1);
    const auto& log = platform::testing::drawLog();
    ASSERT_FALSE(log.empty()) << drawn;
    const float expected = a0 * static_cast<float>(cosDegrees(4.0 * (drawn + 1)));
    for (const DrawRecord& r : log) EXPECT_NEAR(r.alphaSet, expected, 1e-5) << drawn;
  }
  EXPECT_EQ(ftY[1], 56);
  platform::testing::clearDrawLog();
  drawFloatingTexts();
  EXPECT_TRUE(platform::testing::drawLog().empty());
}

TEST_F(FloatingTexts, MovesOnePixelBetweenFrames) {
  addFloatingText(300, 100, "45");
  drawFloatingTexts();
  const std::vector<DrawRecord> first = platform::testing::drawLog();
  platform::testing::clearDrawLog();
  drawFloatingTexts();
  const auto& second = platform::testing::drawLog();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_FLOAT_EQ(second[i].x, first[i].x);
    EXPECT_FLOAT_EQ(second[i].y, first[i].y - 1);
  }
}

class LevelClock : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    gClockTimer = createTimer(1);
    gClockLastTick = timerTicks(gClockTimer);
    gPlayers[1].time = 100;
  }
};

// One second per new tick of the 1 Hz timer, however many ticks a pause swallowed.
TEST_F(LevelClock, CountsOneSecondPerCallWithANewTick) {
  const struct {
    int advanceMs;
    int levelEnd;
    int timeAfter;
    int ticksCounted;
  } steps[] = {
      {0, 0, 100, 0},      // no tick yet
      {1000, 0, 101, 1},   // next tick
      {0, 0, 101, 1},      // same tick again
      {60000, 0, 102, 61}, // a minute's pause adds one second
      {1000, 1, 102, 62},  // the level-end sequence takes the tick but counts nothing
  };
  for (const auto& s : steps) {
    platform::testing::advanceMs(s.advanceMs);
    gLevelEnd = s.levelEnd;
    tickLevelClock();
    EXPECT_EQ(gPlayers[1].time, s.timeAfter);
    EXPECT_EQ(gClockLastTick, s.ticksCounted);
  }
}

}  // namespace
}  // namespace screen_test
