// Timers on the manual clock (no catch-up, 1 Hz every 40 frames) and the random generator.
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tests/platform/platform_fixture.h"

namespace {

using TimersTest = PlatformTest;
using RandomTest = PlatformTest;

// A tick at 40 Hz takes 25 ms, so 120 passes take 3,000,000 microseconds. Nothing here advances
// the clock by hand; waitTimer moves the manual clock on to the next tick itself.
TEST_F(TimersTest, FortyFramesMakeOneSecond) {
  const std::int64_t start = platform::testing::clockUs();
  EXPECT_EQ(tickCountMs(), start / 1000);  // the default seed repeats
  Timer frame = createTimer(40);
  Timer clock = createTimer(1);
  std::vector<int> secondsAt;
  for (int pass = 1; pass <= 120; ++pass) {
    // Read before and after the wait, so a change belongs to exactly this pass.
    int before = timerTicks(clock);
    EXPECT_EQ(waitTimer(frame), 1);
    if (timerTicks(clock) != before) secondsAt.push_back(pass);
  }
  EXPECT_EQ(secondsAt, (std::vector<int>{40, 80, 120}));
  EXPECT_EQ(platform::testing::clockUs() - start, 3'000'000);
  EXPECT_EQ(timerTicks(frame), 120);
}

// Three waits end at 75 ms and the slow pass moves the clock to 175 ms. The ticks at 100, 125, 150
// and 175 ms are then due together, and one wait returns all four without moving the clock.
TEST_F(TimersTest, ASlowPassIsNotMadeUp) {
  const std::int64_t start = platform::testing::clockUs();
  Timer frame = createTimer(40);
  for (int i = 0; i < 3; ++i) waitTimer(frame);
  platform::testing::advanceMs(100);  // a pass that took four frames
  EXPECT_EQ(waitTimer(frame), 4);     // returns at once ...
  EXPECT_EQ(platform::testing::clockUs() - start, 175'000);
  waitTimer(frame);                   // ... and the next pass waits for the next tick only
  EXPECT_EQ(platform::testing::clockUs() - start, 200'000);
  waitTimer(frame);
  EXPECT_EQ(platform::testing::clockUs() - start, 225'000);
}

// 0 stands for no timer, which is what a rate of zero or less gives. Waiting on a freed timer has
// to return at once, or a caller would hang on a tick that never comes.
TEST_F(TimersTest, NoneAndFreedTimers) {
  EXPECT_EQ(createTimer(0), 0);
  EXPECT_EQ(createTimer(-5), 0);
  Timer t = createTimer(40);
  freeTimer(t);
  const std::int64_t before = platform::testing::clockUs();
  EXPECT_EQ(waitTimer(t), 0);
  EXPECT_EQ(timerTicks(t), 0);
  EXPECT_EQ(platform::testing::clockUs(), before);
}

TEST_F(RandomTest, StaysWithinBothBounds) {
  struct Case {
    int a, b;
  };
  // Besides a plain range these cover negative numbers, a single value, swapped bounds, the full
  // int range and a range that touches INT_MAX, where computing the span in int would overflow.
  const Case cases[] = {{1, 6}, {-5, 5}, {3, 3}, {6, 1}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  seedRandom(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = randomInt(c.a, c.b);
      // ASSERT rather than EXPECT, so a broken generator reports one value and not thousands.
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // The difference is taken in long long because INT_MAX - INT_MIN doesn't fit an int. Only
    // short ranges must show every value: the widest here has 11, which 2000 draws cover, while
    // the full range never could be.
    if (static_cast<long long>(hi) - lo < 20) {
      EXPECT_EQ(static_cast<long long>(seen.size()), hi - lo + 1LL);
    }
  }
}

TEST_F(RandomTest, SeedRepeatsAndEveryCallTakesOneDraw) {
  // Returns eight values from a fresh seed. With `pinnedSecond`, the second call asks for 5..5
  // instead of the wide range.
  auto draws = [](std::uint32_t seed, bool pinnedSecond) {
    seedRandom(seed);
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(i == 1 && pinnedSecond ? randomInt(5, 5) : randomInt(0, 1 << 30));
    return v;
  };
  const std::vector<int> plain = draws(42, false);
  EXPECT_EQ(draws(42, false), plain);
  EXPECT_NE(draws(43, false), plain);
  // randomInt(5, 5) gives 5 and still uses up its draw, so the later values do not shift.
  std::vector<int> pinned = draws(42, true);
  EXPECT_EQ(pinned[1], 5);
  // The second value differs by design, so it is replaced before the vectors are compared. Had the
  // pinned call skipped its draw, the six values after it would be shifted and the comparison
  // would fail.
  pinned[1] = plain[1];
  EXPECT_EQ(pinned, plain);
}

TEST_F(RandomTest, ScriptedValuesAndTheCallLog) {
  platform::testing::recordRandom(true);
  // The two values serve the first two calls in order. With the script used up, the third call
  // draws from the generator again, so its result is only compared with the log.
  platform::testing::scriptRandom({2, 9});
  EXPECT_EQ(randomInt(1, 6), 2);
  EXPECT_EQ(randomInt(10, 0), 9);  // swapped bounds
  int drawn = randomInt(1, 2);
  const auto& log = platform::testing::randomLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ((std::vector<int>{log[0].a, log[0].b, log[0].result}), (std::vector<int>{1, 6, 2}));
  // The log holds the bounds in ascending order, although the call passed 10 first.
  EXPECT_EQ((std::vector<int>{log[1].a, log[1].b, log[1].result}), (std::vector<int>{0, 10, 9}));
  EXPECT_EQ((std::vector<int>{log[2].a, log[2].b, log[2].result}), (std::vector<int>{1, 2, drawn}));
  platform::testing::scriptRandom({7});
  EXPECT_THROW(randomInt(1, 6), std::logic_error);  // a script that does not fit the call is a test bug
}

TEST(DegreesTest, SineAndCosine) {
  EXPECT_DOUBLE_EQ(sinDegrees(90), 1.0);
  // 30 degrees has no exact value in radians as a double, so the result is compared with a small
  // tolerance.
  EXPECT_NEAR(sinDegrees(30), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(cosDegrees(180), -1.0);
  EXPECT_NEAR(cosDegrees(-60), 0.5, 1e-12);
}

}  // namespace
