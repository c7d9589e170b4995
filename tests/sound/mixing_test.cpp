// What the mixer renders: volume and pan, looping without a gap, finishing, pausing, formats.
#include <cmath>
#include <cstdlib>

#include "tests/sound/sound_fixture.h"

namespace soundtest {
namespace {

using platform::testing::channelInfo;
using platform::testing::ChannelState;
using platform::testing::commitAudio;
using platform::testing::mixFrames;

using MixingTest = SoundTest;

// Renders sounds through the manual mixer and compares the samples with values worked out by hand
// or with a reference render. Samples come interleaved, left at 2 * i and right at 2 * i + 1, so a
// mix of n frames holds 2 * n values. Each test queues its calls, passes them on with
// commitAudio() and then takes frames with mixFrames(); a second commit is needed before the main
// thread sees that a sound has finished. This helper resets everything first, so each render
// starts at the effect's first frame.
std::vector<std::int16_t> renderEffect(float volume, float pan, int frames) {
  platform::testing::resetForTest();
  Channel ch = playSound(loadEffect());
  setChannelVolume(ch, volume);
  setChannelPan(ch, pan);
  commitAudio();
  return mixFrames(frames);
}

// Pan only turns down the far side. At volume 0.8 and pan 0.435 the left gain is 0.8 * 0.565 =
// 0.452 and the right stays 0.8. Out-of-range input is clamped first: volume 2.5 with pan 3 counts
// as 1 and 1, which silences the left.
TEST_F(MixingTest, VolumeAndPanAreClampedAndFollowTheBalanceLaw) {
  struct Case {
    float volume, pan;
    float wantVolume, wantPan;
  };
  const Case cases[] = {
      {1, 0, 1, 0},           {0.5f, 0, 0.5f, 0},  {1, -0.435f, 1, -0.435f}, {0.8f, 0.435f, 0.8f, 0.435f},
      {1, 1, 1, 1},           {1, -1, 1, -1},      {2.5f, 3, 1, 1},           {-0.5f, 0, 0, 0},
      {0.25f, -7, 0.25f, -1},
  };
  const int n = 2000;
  const std::vector<std::int16_t> reference = renderEffect(1, 0, n);
  ASSERT_TRUE(anySound(reference));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    std::vector<std::int16_t> mix = renderEffect(c.volume, c.pan, n);
    Channel ch = 0;
    // renderEffect() returns only samples, so the handle is recovered from the command log. The
    // loop keeps the last "play", which belongs to the render just made.
    for (const auto& cmd : platform::testing::soundCommands())
      if (cmd.op == "play") ch = cmd.channel;
    EXPECT_FLOAT_EQ(channelInfo(ch).volume, c.wantVolume);
    EXPECT_FLOAT_EQ(channelInfo(ch).pan, c.wantPan);
    float left = c.wantVolume * std::min(1.0f, 1.0f - c.wantPan);
    float right = c.wantVolume * std::min(1.0f, 1.0f + c.wantPan);
    int worst = 0;
    for (int i = 0; i < n; ++i) {
      worst = std::max(worst, std::abs(mix[2 * i] - static_cast<int>(std::lround(reference[2 * i] * left))));
      worst = std::max(worst, std::abs(mix[2 * i + 1] - static_cast<int>(std::lround(reference[2 * i + 1] * right))));
    }
    // One step of difference is allowed for rounding, as the reference has itself been rounded to
    // whole samples.
    EXPECT_LE(worst, 1);
  }
}

TEST_F(MixingTest, FrameCommandsReachTheMixerTogether) {
  Channel ch = playSound(loadEffect());
  EXPECT_FALSE(anySound(mixFrames(256)));  // nothing before the commit
  setChannelVolume(ch, 0.25f);
  setChannelPan(ch, -1);
  commitAudio();
  std::vector<std::int16_t> mix = mixFrames(1024);
  int peakLeft = 0, peakRight = 0;
  for (int i = 0; i < 1024; ++i) {
    peakLeft = std::max(peakLeft, std::abs(mix[2 * i]));
    peakRight = std::max(peakRight, std::abs(mix[2 * i + 1]));
  }
  // Exactly zero, as pan -1 gives the right side a gain of 1 - 1 = 0. On the left, 32768 * 0.5 *
  // 0.25 gives a peak near 4096, between the two bounds below.
  EXPECT_EQ(peakRight, 0);
  EXPECT_GT(peakLeft, 3000);  // a quarter of a half-scale sine
  EXPECT_LT(peakLeft, 4600);
}

TEST_F(MixingTest, EffectFinishesAtItsLastFrame) {
  Sound effect = loadEffect();
  EXPECT_EQ(platform::testing::soundFrames(effect), kEffectFrames);
  Channel ch = playSound(effect);
  commitAudio();
  std::vector<std::int16_t> mix = mixFrames(kEffectFrames + 500);
  // Splits the mix at the effect's last frame; the factor 2 turns frames into interleaved samples.
  EXPECT_TRUE(anySound(std::vector<std::int16_t>(mix.begin(), mix.begin() + 2 * kEffectFrames)));
  EXPECT_FALSE(anySound(std::vector<std::int16_t>(mix.begin() + 2 * kEffectFrames, mix.end())));
  EXPECT_EQ(channelPlaying(ch), 1);  // the main thread learns at the next commit
  commitAudio();
  EXPECT_EQ(channelPlaying(ch), 0);
  EXPECT_EQ(channelInfo(ch).state, ChannelState::Stopped);
  // The position rests at the length of the sound and does not count the 500 silent frames mixed
  // after it.
  EXPECT_EQ(channelInfo(ch).position, kEffectFrames);
}

TEST_F(MixingTest, LoopingSoundWrapsWithoutAGap) {
  Sound music = loadLoop();
  EXPECT_EQ(platform::testing::soundFrames(music), kLoopFrames);
  Channel ch = playSound(music);
  commitAudio();
  std::vector<std::int16_t> mix = mixFrames(3 * kLoopFrames);
  // Every pass renders the same samples, right after the previous one.
  int differing = 0;
  // Compares the first pass with the second and the third, sample by sample. A gap or a repeated
  // frame at the seam would shift the later passes and show up as differences.
  for (int i = 0; i < 2 * kLoopFrames; ++i) {
    differing += mix[i] != mix[i + 2 * kLoopFrames];
    differing += mix[i] != mix[i + 4 * kLoopFrames];
  }
  EXPECT_EQ(differing, 0);
  commitAudio();
  EXPECT_EQ(channelPlaying(ch), 1);
  EXPECT_EQ(channelInfo(ch).position, 0);  // back at the start after three whole passes
  mixFrames(100);
  // Read right after the mix with no commit between, so the position follows the mixer directly,
  // unlike the finished state.
  EXPECT_EQ(channelInfo(ch).position, 100);
}

TEST_F(MixingTest, PausedMusicResumesWhereItStopped) {
  Sound music = loadLoop();
  Channel reference = playSound(music);
  commitAudio();
  std::vector<std::int16_t> straight = mixFrames(3000);
  // Reaches the mixer with the same commit that starts the next channel. Without it both would
  // sound together and the comparison at the end would fail.
  stopChannel(reference);

  Channel ch = cueSound(music);
  resumeChannel(ch);
  commitAudio();
  std::vector<std::int16_t> first = mixFrames(1000);
  pauseChannel(ch);
  commitAudio();
  EXPECT_FALSE(anySound(mixFrames(700)));
  // The 700 frames mixed during the pause must not move the position on.
  EXPECT_EQ(channelInfo(ch).position, 1000);
  resumeChannel(ch);
  commitAudio();
  std::vector<std::int16_t> rest = mixFrames(2000);
  first.insert(first.end(), rest.begin(), rest.end());
  // 1000 frames before the pause and 2000 after it must equal the 3000 rendered in one go, so not
  // a single frame may be lost or repeated.
  EXPECT_EQ(first, straight);
}

TEST_F(MixingTest, MonoPlaysOnBothSidesAndOtherRatesAreResampled) {
  Sound mono = loadEffect();
  playSound(mono);
  commitAudio();
  std::vector<std::int16_t> mix = mixFrames(1000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(mix[2 * i], mix[2 * i + 1]) << i;

  // Stereo at 22.05 kHz with the right side silent: twice the frames, the left side only.
  platform::testing::resetForTest();
  const int frames = 2205;
  Sound stereo = loadSound(writeFixture("data/sound/half.ogg", encodeOgg(sine(frames, 2, 22050, 441, 0.5, true), 2, 22050)));
  ASSERT_TRUE(stereo);
  // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at the mixer's 44100 Hz. The
  // resampler may be off by two.
  EXPECT_NEAR(platform::testing::soundFrames(stereo), 2 * frames, 2);
  playSound(stereo);
  commitAudio();
  mix = mixFrames(2 * frames);
  int peakLeft = 0, peakRight = 0, crossings = 0;
  for (int i = 0; i < 2 * frames; ++i) {
    peakLeft = std::max(peakLeft, std::abs(mix[2 * i]));
    peakRight = std::max(peakRight, std::abs(mix[2 * i + 1]));
    // Looks at the left side only, comparing the sign of each sample with that of the frame
    // before. Each period crosses zero twice, hence the 88 expected below; playing at the wrong
    // speed would change the count.
    if (i > 0 && (mix[2 * i - 2] < 0) != (mix[2 * i] < 0)) ++crossings;
  }
  EXPECT_GT(peakLeft, 14000);
  // Vorbis is lossy, so the silent side is held to a small peak and not to exact zero.
  EXPECT_LT(peakRight, 700);
  // 441 Hz over 0.1 s is 44 periods, whatever the file's rate.
  EXPECT_NEAR(crossings, 88, 3);
}

TEST_F(MixingTest, ChannelsSumAndClampToSixteenBits) {
  Sound effect = loadEffect();
  // One sound may play on several channels at once. All four start with the same commit and so run
  // in phase, which makes their peaks add up to about 4 * 16384 = 65536, twice the 16-bit range.
  for (int i = 0; i < 4; ++i) playSound(effect);
  commitAudio();
  std::vector<std::int16_t> mix = mixFrames(200);
  int peak = 0;
  for (std::int16_t s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Only a sample of -32768 has this magnitude, since the positive side ends at 32767.
  EXPECT_EQ(peak, 32768);  // four half-scale sines clip at the bottom
}

}  // namespace
}  // namespace soundtest
