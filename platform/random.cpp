// The random generator: splitmix64 seeding, xoshiro128** draws, the same sequence on every build;
// degree trigonometry beside it.
#include <cmath>
#include <deque>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/internal.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// The state behind every unscripted draw. It must not be all zero, since the shifts, xors and
// rotations in nextDraw would then return 0 forever.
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

// k must stay within 1 to 31: with 0 the right shift would be by 32, which is undefined for a
// 32-bit value. The calls here pass 7 and 11.
std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t nextDraw() {
  std::uint32_t* s = gRng;
  std::uint32_t result = rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes below. The order of these updates is part of the sequence, so
  // swapping two lines changes what each seed produces.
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

}  // namespace

namespace platform_internal {

void randomReset() {
  seedRandom(0);
  gScripted.clear();
  gRecordRandom = false;
  gRandomLog.clear();
}

}  // namespace platform_internal

void seedRandom(std::uint32_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = splitmix64(x), b = splitmix64(x);
  gRng[0] = static_cast<std::uint32_t>(a);
  gRng[1] = static_cast<std::uint32_t>(a >> 32);
  gRng[2] = static_cast<std::uint32_t>(b);
  gRng[3] = static_cast<std::uint32_t>(b >> 32);
  // Keeps the state usable should both outputs come out as zero.
  if ((gRng[0] | gRng[1] | gRng[2] | gRng[3]) == 0) gRng[0] = 1;
}

int randomInt(int a, int b) {
  if (a > b) std::swap(a, b);
  int result;
  if (!gScripted.empty()) {
    result = gScripted.front();
    // The value is consumed before the range check, so a throw still uses it up. Scripted values
    // leave the generator's state alone.
    gScripted.pop_front();
    if (result < a || result > b) {
      throw std::logic_error("scripted random value " + std::to_string(result) + " outside [" + std::to_string(a) +
                             ", " + std::to_string(b) + "]");
    }
  } else {
    // Computed in 64 bits because the full int range holds 2^32 values, which overflows 32 bits.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
    // Scales the draw to 0..span-1 without a division. For 1..6 the span is 6, and a draw of
    // 0x80000000 gives 3, so the result is 4.
    std::int64_t offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(nextDraw()) * span) >> 32);
    result = static_cast<int>(a + offset);
  }
  if (gRecordRandom) gRandomLog.push_back({a, b, result});
  return result;
}

double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

double cosDegrees(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

namespace platform::testing {

void scriptRandom(std::vector<int> values) { gScripted.assign(values.begin(), values.end()); }

void recordRandom(bool on) {
  gRecordRandom = on;
  // Switching recording off keeps the log, so it can be read afterwards.
  if (on) gRandomLog.clear();
}

const std::vector<RandomCall>& randomLog() { return gRandomLog; }

}  // namespace platform::testing
