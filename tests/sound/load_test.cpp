// Loading: broken or missing files give none without a crash; the real device path opens lazily.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/child_process.h"
#include "tests/sound/sound_fixture.h"

namespace soundtest {
namespace {

using platform::testing::commitAudio;
using platform::testing::mixFrames;

using LoadTest = SoundTest;

TEST_F(LoadTest, MissingOrBrokenFilesGiveNone) {
  const std::string good = encodeOgg(sine(4410, 1, 44100, 441, 0.5), 1, 44100);
  // A fixed seed gives the same noise bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // The last two cases cut a valid file before any audio. The 58 bytes are the first Ogg page: a
  // 28-byte page header and the 30-byte Vorbis identification packet.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a sound at all\n"},
      {"noise", noise},
      {"bare capture pattern", std::string("OggS") + std::string(60, '\0')},
      {"first page only", good.substr(0, 58)},
      {"headers cut short", good.substr(0, 200)},
  };
  for (int flags : {0, kSoundLoop}) {
    EXPECT_FALSE(loadSound("data/sound/missing.ogg", flags));
    EXPECT_FALSE(loadSound("", flags));
    EXPECT_FALSE(loadSound("data/sound", flags));  // a folder
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (flags ? " looping" : ""));
      EXPECT_FALSE(loadSound(writeFixture("data/sound/broken.ogg", c.bytes), flags));
    }
  }
  // Channel calls on none do nothing.
  EXPECT_EQ(playSound(nullptr), 0u);
  pauseChannel(0);
  resumeChannel(0);
  stopChannel(0);
  setChannelVolume(0, 1);
  setChannelPan(0, 1);
  EXPECT_EQ(channelPlaying(0), 0);
}

TEST_F(LoadTest, TruncatedFileKeepsWhatDecodedAndPlaysSafely) {
  // Noise, so that audio pages rather than the codebooks fill the file.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> level(-0.4f, 0.4f);
  std::vector<float> noise(44100);
  for (float& v : noise) v = level(random);
  const std::string good = encodeOgg(noise, 1, 44100);
  for (int flags : {0, kSoundLoop}) {
    SCOPED_TRACE(flags);
    platform::testing::resetForTest();
    // Keeps the first 60 percent of the bytes, which leaves the headers whole and breaks off
    // within the audio.
    Sound cut = loadSound(writeFixture("data/sound/cut.ogg", good.substr(0, good.size() * 6 / 10)), flags);
    ASSERT_TRUE(cut);
    std::int64_t frames = platform::testing::soundFrames(cut);
    EXPECT_LT(frames, 44100);
    // The lower bound also guarantees that the 4000 frames mixed below lie within the decoded
    // part.
    EXPECT_GT(frames, 4000);
    Channel ch = playSound(cut);
    commitAudio();
    EXPECT_TRUE(anySound(mixFrames(4000)));
    // With the 4000 frames before, 64000 are mixed, more than the 44100 of the uncut sound. A
    // one-shot has therefore ended, and the commit after it makes that visible to
    // channelPlaying().
    mixFrames(60000);
    commitAudio();
    EXPECT_EQ(channelPlaying(ch), flags ? 1 : 0);  // a looping one starts over
  }
}

TEST_F(LoadTest, FileNameMatchesWithoutRegardToCase) {
  // Folder, file name and extension each differ in case from the path that is loaded.
  writeFixture("data/Mixed/Click.OGG", encodeOgg(sine(441, 1, 44100, 441, 0.5), 1, 44100));
  EXPECT_TRUE(loadSound("data/mixed/click.ogg"));
}

// The device paths run in child processes of their own: SDL starts once per process, and this one
// uses the manual mixer. SDL's dummy driver stands in for a sound card.
struct DeviceCase {
  const char* mode;
  AudioBackend backend;
  const char* driver;
  bool sounds;  // whether loadSound gives sounds
};
// "no-device" asks for a device but names a driver that does not exist, so opening fails. "none"
// names a working driver but selects no audio backend. Both must end with loadSound() giving none.
const DeviceCase kDeviceCases[] = {
    {"device", AudioBackend::Device, "dummy", true},
    {"no-device", AudioBackend::Device, "no-such-driver", false},
    {"none", AudioBackend::None, "dummy", false},
};

void runDeviceChild(const DeviceCase& c) {
  const child_test::ScratchFolder scratch;
  const std::string& dir = scratch.path;
  PlatformConfig config;
  config.video = VideoBackend::Dummy;
  config.softwareRenderer = true;
  config.audio = c.backend;
  config.manualClock = true;
  config.baseDir = dir;
  config.appDataDir = dir;
  config.lockDir = dir;
  platformStart(config);
  std::filesystem::create_directories(dir + "/data/music");
  std::ofstream(dir + "/data/music/m.ogg", std::ios::binary) << encodeOgg(sine(44100, 1, 44100, 441, 0.5), 1, 44100);
  Sound music = loadSound("data/music/m.ogg", kSoundLoop);
  Sound effect = loadSound("data/music/m.ogg");
  ASSERT_EQ(static_cast<bool>(music), c.sounds);
  ASSERT_EQ(static_cast<bool>(effect), c.sounds);
  Channel m = cueSound(music);
  resumeChannel(m);
  Channel e = playSound(effect);
  commitAudio();
  for (int i = 0; i < 20; ++i) {
    struct timespec ts{0, 10'000'000};
    nanosleep(&ts, nullptr);
    commitAudio();
  }
  EXPECT_EQ(channelPlaying(m), c.sounds ? 1 : 0);
  if (c.sounds) {
    EXPECT_GT(platform::testing::channelInfo(m).position, 0);  // the device thread mixed it
  }
  stopChannel(m);
  stopChannel(e);
  commitAudio();
}

TEST(DeviceAudio, DeviceOpensLazilyAndAFailedOrAbsentDeviceGivesNoSounds) {
  if (const char* mode = std::getenv("KORVALO_SOUND_DEVICE_CHILD")) {
    for (const DeviceCase& c : kDeviceCases)
      if (std::string(c.mode) == mode) runDeviceChild(c);
    if (!::testing::Test::HasFailure()) endProgram();  // closes the device on the way out
    return;
  }
  for (const DeviceCase& c : kDeviceCases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(child_test::runSelf("DeviceAudio.*", {std::string("KORVALO_SOUND_DEVICE_CHILD=") + c.mode,
                                                     std::string("SDL_AUDIODRIVER=") + c.driver}),
              0);
  }
}

}  // namespace
}  // namespace soundtest
