// Manual-audio platform start, fixture folder and the test sounds.
#include "tests/sound/sound_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace soundtest {

namespace {

// Empty until SetUpTestSuite fills it. The first call there constructs the string before the exit
// handler is registered, so the handler runs before the string is destroyed.
std::string& fixtureDir() {
  static std::string dir;
  return dir;
}

}  // namespace

std::vector<float> sine(int frames, int channels, int rate, double hz, double amp, bool leftOnly) {
  std::vector<float> s(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    // The phase comes from the frame index, so all channels of a frame share one value: 441 Hz at
    // 44100 repeats every 100 frames.
    float v = static_cast<float>(amp * std::sin(2 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>(i) * channels + c] = leftOnly && c > 0 ? 0.0f : v;
  }
  return s;
}

std::string writeFixture(const std::string& name, const std::string& bytes) {
  std::filesystem::path p = std::filesystem::path(fixtureDir()) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Tests rewrite files under the same name between loads; path lookups must not rely on what was
  // cached before the write.
  invalidatePathCache();
  return name;
}

Sound loadEffect() {
  // Encoded once per process, while the file itself is written again on each call.
  static const std::string bytes = encodeOgg(sine(kEffectFrames, 1, 44100, 441, 0.5), 1, 44100);
  return loadSound(writeFixture("data/sound/effect.ogg", bytes));
}

Sound loadLoop() {
  static const std::string bytes = encodeOgg(sine(kLoopFrames, 1, 44100, 220.5, 0.5), 1, 44100);
  return loadSound(writeFixture("data/music/loop.ogg", bytes), kSoundLoop);
}

bool anySound(const std::vector<std::int16_t>& mix) {
  for (std::int16_t s : mix)
    if (s != 0) return true;
  return false;
}

void SoundTest::SetUpTestSuite() {
  // GoogleTest calls this for each suite using the fixture, but the platform and folder are set up
  // only once.
  static bool started = false;
  if (started) return;
  started = true;
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/korvalo-sound-XXXXXX";
  fixtureDir() = mkdtemp(pattern);
  std::atexit([] { std::filesystem::remove_all(fixtureDir()); });
  PlatformConfig config;
  config.video = VideoBackend::Dummy;
  config.softwareRenderer = true;
  config.audio = AudioBackend::Manual;
  config.manualClock = true;
  config.baseDir = fixtureDir();
  config.appDataDir = fixtureDir() + "/appdata";
  config.lockDir = fixtureDir();
  platformStart(config);
}

void SoundTest::SetUp() {
  platform::testing::resetForTest();
  platform::testing::setBaseDir(fixtureDir());
}

}  // namespace soundtest
