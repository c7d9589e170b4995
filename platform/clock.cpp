// The clock, real or manual, and the timers that pace the game on it.
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>

#include "platform/internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// --- Clock ---

bool gManualClock = false;
std::int64_t gManualUs = 0;
std::int64_t gClockOffsetUs = 0;  // advanceMs on the real clock
std::int64_t realUs() {
  static const auto epoch = std::chrono::steady_clock::now();
  auto d = std::chrono::steady_clock::now() - epoch;
  return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// --- Timers ---

struct TimerState {
  std::int64_t t0 = 0;
  double periodUs = 0;
  std::int64_t lastWaited = 0;
};
std::map<Timer, TimerState> gTimers;
Timer gNextTimer = 1;

TimerState* findTimer(Timer t) {
  auto it = gTimers.find(t);
  return it == gTimers.end() ? nullptr : &it->second;
}

std::int64_t ticksOf(const TimerState& t) {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(platform_internal::nowUs() - t.t0) / t.periodUs));
}

// The first microsecond at which tick k has come.
std::int64_t tickTimeUs(const TimerState& t, std::int64_t k) {
  return t.t0 + static_cast<std::int64_t>(std::ceil(static_cast<double>(k) * t.periodUs));
}

}  // namespace

// --- Clock ---

namespace platform_internal {

std::int64_t nowUs() { return gManualClock ? gManualUs : realUs() + gClockOffsetUs; }

void sleepUntilUs(std::int64_t us) {
  if (gManualClock) {
    if (us > gManualUs) gManualUs = us;
    return;
  }
  for (std::int64_t left = us - nowUs(); left > 0; left = us - nowUs()) {
    timespec ts{static_cast<time_t>(left / 1'000'000), static_cast<long>(left % 1'000'000) * 1000};
    nanosleep(&ts, nullptr);
  }
}

void clockStart(const PlatformConfig& config) {
  gManualClock = config.manualClock;
  gManualUs = config.manualClockStartUs;
  gClockOffsetUs = 0;
}

void timersReset() {
  gTimers.clear();
  gNextTimer = 1;
}

}  // namespace platform_internal

// --- Timers ---

Timer createTimer(double hz) {
  if (!(hz > 0)) return 0;
  TimerState t;
  t.t0 = platform_internal::nowUs();
  t.periodUs = 1e6 / hz;
  Timer id = gNextTimer++;
  gTimers[id] = t;
  return id;
}

void freeTimer(Timer timer) { gTimers.erase(timer); }

int timerTicks(Timer timer) {
  TimerState* t = findTimer(timer);
  return t ? static_cast<int>(ticksOf(*t)) : 0;
}

// A late pass takes the current tick and returns at once; missed ticks are not made up, so one
// pass stays one game step however slow the machine is.
int waitTimer(Timer timer) {
  TimerState* t = findTimer(timer);
  if (!t) return 0;
  std::int64_t ticks = ticksOf(*t);
  int passed = 1;
  if (ticks > t->lastWaited) {
    passed = static_cast<int>(ticks - t->lastWaited);
    t->lastWaited = ticks;
  } else {
    platform_internal::sleepUntilUs(tickTimeUs(*t, t->lastWaited + 1));
    t->lastWaited += 1;
  }
  platform_internal::pumpEvents();
  return passed;
}

int tickCountMs() { return static_cast<int>(platform_internal::nowUs() / 1000); }

// --- Test hooks ---

namespace platform::testing {

void advanceMs(int ms) {
  if (gManualClock) {
    gManualUs += static_cast<std::int64_t>(ms) * 1000;
  } else {
    gClockOffsetUs += static_cast<std::int64_t>(ms) * 1000;
  }
}

std::int64_t clockUs() { return platform_internal::nowUs(); }

}  // namespace platform::testing
