// Shared set-up of the sound tests: a manual-audio platform, a temp data folder and Ogg fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"
#include "tools/datakit/ogg_encode.h"

namespace soundtest {

// Interleaved float samples as an .ogg file, encoded as the data kit encodes the game's sounds.
inline std::string encodeOgg(const std::vector<float>& samples, int channels, int rate) {
  return kit::encodeVorbis(samples, channels, rate, 0.5f);
}
// A sine of `frames` frames at `hz`, amplitude `amp`, on every channel (or only the left).
std::vector<float> sine(int frames, int channels, int rate, double hz, double amp, bool leftOnly = false);

// Writes the bytes under the test's base folder and returns the relative path.
std::string writeFixture(const std::string& name, const std::string& bytes);

// The common effect and loop fixtures: mono 44.1 kHz sines.
constexpr int kEffectFrames = 4410;
constexpr int kLoopFrames = 8820;
Sound loadEffect();
Sound loadLoop();

bool anySound(const std::vector<std::int16_t>& mix);

// Starts the platform once per process (manual audio) and resets it before each test.
class SoundTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
};

}  // namespace soundtest
