// Process services: clock and timers, the random generator, diagnostics sinks, the title, the
// single-instance lock and the termination signals.
#include "platform/system.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/internal.h"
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

// --- Random: splitmix64 seeding, xoshiro128** draws; the same sequence on every build ---

std::uint32_t gRng[4];
std::deque<int> gScripted;
bool gRecordRandom = false;
std::vector<platform::testing::RandomCall> gRandomLog;

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t nextDraw() {
  std::uint32_t* s = gRng;
  std::uint32_t result = rotl(s[1] * 5, 7) * 9;
  std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

struct SeedAtStart {
  SeedAtStart() { seedRandom(0); }
} gSeedAtStart;

// --- Diagnostics and title ---

std::function<void(const std::string&)> gDebugSink;
std::function<void(const std::string&)> gStdoutSink;
std::string gAppTitle;

// --- Single instance and signals ---

struct HeldLock {
  std::string name;
  int fd = -1;
  pid_t pid = 0;  // a forked child inherits the table but not the right to skip the lock
};
std::vector<HeldLock> gHeldLocks;

volatile std::sig_atomic_t gTerminate = 0;

void onTerminateSignal(int) { gTerminate = 1; }

std::string lockPath(const std::string& name) {
  std::string safe = name;
  for (char& c : safe) {
    if (c == '/' || c == '\\') c = '_';
  }
  const std::string& dir = platformConfig().lockDir;
  if (!dir.empty()) return dir + (dir.back() == '/' ? "" : "/") + safe + ".lock";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/" + safe + ".lock";
  return "/tmp/" + safe + "-" + std::to_string(getuid()) + ".lock";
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

void systemReset() {
  seedRandom(0);
  gScripted.clear();
  gRecordRandom = false;
  gRandomLog.clear();
  gDebugSink = nullptr;
  gStdoutSink = nullptr;
  gAppTitle.clear();
  gTerminate = 0;
}

void signalsStart() {
  struct sigaction sa {};
  sa.sa_handler = onTerminateSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace platform_internal

// --- Process ---

void setAppTitle(const std::string& title) { gAppTitle = title; }

const std::string& appTitle() { return gAppTitle; }

void ensureSingleInstance(const std::string& name) {
  for (const HeldLock& held : gHeldLocks) {
    if (held.name == name && held.pid == getpid()) return;
  }
  int fd = open(lockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;  // no lock to be had: run unguarded rather than not at all
  int rc;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      // Another copy runs: leave silently, before any window appears.
      platform_internal::audioShutdown();
      platform_internal::videoShutdown();
      _exit(0);
    }
    close(fd);
    return;
  }
  // The descriptor stays open: the kernel drops the lock when the process ends, however it ends.
  gHeldLocks.push_back({name, fd, getpid()});
}

int terminateRequested() { return gTerminate ? 1 : 0; }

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

// --- Random numbers and degree trigonometry ---

void seedRandom(std::uint32_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = splitmix64(x), b = splitmix64(x);
  gRng[0] = static_cast<std::uint32_t>(a);
  gRng[1] = static_cast<std::uint32_t>(a >> 32);
  gRng[2] = static_cast<std::uint32_t>(b);
  gRng[3] = static_cast<std::uint32_t>(b >> 32);
  if ((gRng[0] | gRng[1] | gRng[2] | gRng[3]) == 0) gRng[0] = 1;
}

int randomInt(int a, int b) {
  if (a > b) std::swap(a, b);
  int result;
  if (!gScripted.empty()) {
    result = gScripted.front();
    gScripted.pop_front();
    if (result < a || result > b) {
      throw std::logic_error("scripted random value " + std::to_string(result) + " outside [" + std::to_string(a) +
                             ", " + std::to_string(b) + "]");
    }
  } else {
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
    std::int64_t offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(nextDraw()) * span) >> 32);
    result = static_cast<int>(a + offset);
  }
  if (gRecordRandom) gRandomLog.push_back({a, b, result});
  return result;
}

double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

double cosDegrees(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

// --- Diagnostics ---

void debugLog(const std::string& line) {
  if (gDebugSink) gDebugSink(line);
}

void printLine(const std::string& line) {
  if (gStdoutSink) {
    gStdoutSink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Large blocks (decoded music) are mmapped and show only in hblkhd.
std::int64_t gcMemAllocated() {
  struct mallinfo2 mi = mallinfo2();
  return static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
}

// Freed memory goes back at once; nothing to collect.
void gcCollect() {}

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

void setDebugSink(std::function<void(const std::string&)> sink) { gDebugSink = std::move(sink); }

void setStdoutSink(std::function<void(const std::string&)> sink) { gStdoutSink = std::move(sink); }

void scriptRandom(std::vector<int> values) { gScripted.assign(values.begin(), values.end()); }

void recordRandom(bool on) {
  gRecordRandom = on;
  if (on) gRandomLog.clear();
}

const std::vector<RandomCall>& randomLog() { return gRandomLog; }

}  // namespace platform::testing
