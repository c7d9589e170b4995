// The generated effects and music: every file the game loads is there, decodes and fits its use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

using platform::testing::commitAudio;
using platform::testing::mixFrames;
using platform::testing::soundFrames;

// Turns seconds into frames for all limits below.
constexpr int kRate = 44100;

const char* const kEffects[] = {
    "mark1.ogg",    "mark2.ogg",     "turnup.ogg",     "turndown.ogg",  "bell1.ogg",   "shuffle.ogg",
    "hint.ogg",     "failure.ogg",   "gamebutt1.ogg",  "mo.ogg",        "button1.ogg", "bomb.ogg",
    "pucollect.ogg", "colorer.ogg",  "match.ogg",      "puready.ogg",   "enterping.ogg", "pucollect2.ogg",
    "contact2.ogg", "explosion.ogg", "puhit.ogg",      "takepu.ogg",    "glitter.ogg", "laypart.ogg",
    "pustart.ogg",  "stone2.ogg",    "butt.ogg",       "moss2.ogg",     "mmh1.ogg",    "pufull.ogg",
    "puno.ogg",     "cash.ogg",      "build.ogg",
};
const char* const kMusic[] = {"titel.ogg", "introstory.ogg", "ingame1.ogg", "ingame2.ogg", "ingame3.ogg", "win.ogg"};

class SoundFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Starts the platform at most once per process, even when googletest repeats the suite and
    // calls this again.
    static bool started = false;
    if (started) return;
    started = true;
    const char* data = std::getenv("KORVALO_DATA");
    // The sounds are loaded by paths that begin with "data/", so the base must be the parent of
    // the data folder. The variable therefore has to name a folder called "data", with no slash at
    // the end.
    std::string base = std::filesystem::path(data ? data : "data").parent_path().string();
    PlatformConfig config;
    config.video = VideoBackend::Dummy;
    config.softwareRenderer = true;
    config.audio = AudioBackend::Manual;
    config.manualClock = true;
    config.baseDir = base;
    config.appDataDir = std::filesystem::temp_directory_path().string();
    config.lockDir = config.appDataDir;
    platformStart(config);
  }
  void SetUp() override { platform::testing::resetForTest(); }
};

int peakOf(const std::vector<std::int16_t>& mix) {
  int peak = 0;
  // Widened to int before abs, because 32768, the size of the lowest sample, does not fit in 16
  // bits.
  for (std::int16_t s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST_F(SoundFilesTest, EveryEffectIsShortAudibleAndStartsAtOnce) {
  // The game's trial load: without this file every effect stays off.
  EXPECT_TRUE(loadSound("data/sound/button1.ogg", kSoundLoop));
  for (const char* file : kEffects) {
    SCOPED_TRACE(file);
    platform::testing::resetForTest();
    Sound sound = loadSound(std::string("data/sound/") + file);
    ASSERT_TRUE(sound);
    std::int64_t frames = soundFrames(sound);
    // At least 882 frames, 20 ms, and at most 66150 frames, a second and a half.
    EXPECT_GE(frames, kRate / 50);
    EXPECT_LE(frames, kRate * 3 / 2);
    playSound(sound);
    commitAudio();
    // The order counts: play, commit, then mix exactly the length of the sound.
    std::vector<std::int16_t> mix = mixFrames(static_cast<int>(frames));
    EXPECT_GT(peakOf(mix), 32768 / 3);
    EXPECT_LT(peakOf(mix), 32767);  // headroom, no clipping
    // The mix holds left and right in turn, two samples per frame. 44100 / 200 gives 220 frames,
    // so this takes 440 samples, about the first 5 ms.
    std::vector<std::int16_t> start(mix.begin(), mix.begin() + 2 * (kRate / 200));
    EXPECT_GT(peakOf(start), 300) << "starts with silence";
  }
}

TEST_F(SoundFilesTest, EveryTrackLoopsForHalfAMinuteToAMinuteWithoutAClick) {
  for (const char* file : kMusic) {
    SCOPED_TRACE(file);
    platform::testing::resetForTest();
    Sound music = loadSound(std::string("data/music/") + file, kSoundLoop);
    ASSERT_TRUE(music);
    const std::int64_t frames = soundFrames(music);
    EXPECT_GE(frames, 30 * kRate);
    EXPECT_LE(frames, 60 * kRate);
    playSound(music);
    commitAudio();
    // The 64 extra frames run past the end, so the mix contains the jump back to the start of the
    // track.
    std::vector<std::int16_t> mix = mixFrames(static_cast<int>(frames + 64));
    // The step across the seam is no bigger than the steps inside the track.
    for (int side = 0; side < 2; ++side) {
      // The biggest step between neighbouring frames of one side within a single pass, used as the
      // measure for the seam.
      int largest = 0;
      for (std::int64_t i = 1; i < frames; ++i)
        largest = std::max(largest, std::abs(mix[2 * i + side] - mix[2 * (i - 1) + side]));
      // Frame number "frames" is the first of the second pass and the one before it the last of
      // the first. With a largest inner step of 4000, the seam may be 2000 at most.
      int seam = std::abs(mix[2 * frames + side] - mix[2 * (frames - 1) + side]);
      EXPECT_LE(seam, largest / 2) << "side " << side;
    }
    EXPECT_GT(peakOf(mix), 32768 / 2);
    commitAudio();
    // The mix went past the end of the track, so a channel that still plays shows that it loops.
    EXPECT_EQ(channelPlaying(platform::testing::soundCommands().back().channel), 1);
  }
}

}  // namespace
