// Effects once per frame with their volume and pan, and the music channel's per-frame update.
#include "assets/sounds.h"

#include <cmath>

#include "assets/settings.h"
#include "match3/board_model.h"
#include "shell/game_state.h"
#include "tests/assets/assets_fixture.h"
#include "tools/datakit/ogg_encode.h"

namespace {

using platform::testing::ChannelState;
using platform::testing::SoundCommand;

// A fifth of a second of a mono 22,050 Hz tone, as an .ogg file.
const std::string& tone() {
  // The encoder runs on the first call only. Later calls return a reference to the same bytes,
  // which live until the program ends.
  static const std::string bytes = [] {
    std::vector<float> samples(22050 / 5);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / 22050);
    return kit::encodeVorbis(samples, 1, 22050, 0.1f);
  }();
  return bytes;
}

// Sounds, channels and settings are globals that outlast a test, so SetUp puts them all back. The
// tests then judge the code by the commands it sent to the platform's sound layer, not by anything
// audible.
class SoundsTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    for (Sound& s : gSfx) s.reset();
    gSfxPlayed.fill(0);
    gMusic.reset();
    gMusicChannel = gSpareChannel = 0;
    gConfig = TConfig{};
    // The volumes must be set after gConfig is replaced, or the fresh TConfig would overwrite
    // them.
    gConfig.soundlaut = 210;
    gConfig.musiklautsoll = 140;
    gScreen = gNextScreen = gPrevScreen = 0;
    // 256 is the full level: the fade factor 0.00390625 is 1/256, so the music volume is
    // multiplied by 1.
    gFadeLevel = 256;
    // -1 means the game runs; the cued-music test uses 1 for paused.
    gPaused = -1;
    gLevelEnd = 0;
  }

  // This only puts files in place; a test still has to call initSounds to load them. Every file
  // holds the same tone, since only its presence matters.
  void installSounds(std::initializer_list<const char*> effects) {
    for (const char* file : effects) writeBytes(std::string("data/sound/") + file, tone());
    writeBytes("data/music/titel.ogg", tone());
  }

  std::vector<SoundCommand> commands(const std::string& op) const {
    std::vector<SoundCommand> found;
    for (const SoundCommand& c : platform::testing::soundCommands()) {
      if (c.op == op) found.push_back(c);
    }
    return found;
  }

  // The value of the last command of this kind sent to the channel.
  float lastValue(const std::string& op, Channel channel) const {
    // Without a matching command the result stays NAN, which fails the float comparisons instead
    // of passing as a plausible 0.
    float value = NAN;
    for (const SoundCommand& c : platform::testing::soundCommands()) {
      if (c.op == op && c.channel == channel) value = c.value;
    }
    return value;
  }
};

// Nothing has been loaded yet, so even the ordinary slot 5 must stay silent, like the numbers at
// and beyond the ends of the table.
TEST_F(SoundsTest, EarlyPlayAndBadSlotsPlayNothing) {
  for (int slot : {-1, 0, 5, 50, 51}) playSfx(slot, 512);
  EXPECT_TRUE(commands("play").empty());
}

TEST_F(SoundsTest, TableIsFilledOnlyWhenTheTrialSoundLoads) {
  // button1.ogg is the trial sound. While it is missing, slot 14 stays empty even though bomb.ogg
  // is there.
  installSounds({"bomb.ogg", "bell1.ogg"});
  initSounds();
  EXPECT_EQ(gSoundOk, 0);
  EXPECT_FALSE(gSfx[14]);

  // The earlier files are still in place, so adding the trial sound lets a second initSounds
  // succeed. Three effect files now fill four of the checked slots, so one file can serve more
  // than one slot.
  installSounds({"button1.ogg"});
  initSounds();
  EXPECT_EQ(gSoundOk, 1);
  EXPECT_TRUE(gSfx[13]);
  EXPECT_TRUE(gSfx[14]);
  EXPECT_TRUE(gSfx[7]);
  EXPECT_TRUE(gSfx[28]);
  EXPECT_FALSE(gSfx[15]);
  EXPECT_FALSE(gSfx[35]);
  // The spare channel, never played, is stopped once the table is in.
  ASSERT_NE(gSpareChannel, 0u);
  ASSERT_NE(gSpareChannel, gMusicChannel);
  // The command log covers both initSounds calls, and together they may stop the spare channel
  // only once.
  int spareStops = 0;
  for (const SoundCommand& c : commands("stop")) spareStops += c.channel == gSpareChannel;
  EXPECT_EQ(spareStops, 1);
}

// The second play of slot 14 is dropped although its position differs, while slot 13 has its own
// flag. updateMusic ends the frame and clears the flags, so slot 14 can sound again.
TEST_F(SoundsTest, AnEffectSoundsOncePerFrame) {
  installSounds({"button1.ogg", "bomb.ogg"});
  initSounds();
  platform::testing::clearSoundCommands();
  playSfx(14, 300);
  playSfx(14, 700);
  playSfx(13, 512);
  EXPECT_EQ(commands("play").size(), 2u);
  updateMusic();
  playSfx(14, 300);
  EXPECT_EQ(commands("play").size(), 3u);
}

// Volumes up to 10 count as silent and 11 is the first that plays. The factor 0.0035714 is about
// 1/280, so 280 is full volume. Pan is 0.00085 for each pixel from the centre at 512: x = 256
// gives -256 * 0.00085 = -0.2176.
TEST_F(SoundsTest, EffectVolumeAndPan) {
  installSounds({"button1.ogg"});
  initSounds();
  struct Case {
    int volume, x;
    bool plays;
    float pan;
  };
  const Case cases[] = {
      {10, 512, false, 0},  {0, 512, false, 0},           {11, 512, true, 0.0f},
      {280, 0, true, -0.4352f}, {210, 1024, true, 0.4352f}, {140, 256, true, -0.2176f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " at " << c.x);
    // Each case plays slot 13 with no updateMusic in between, so the once-per-frame flag must be
    // cleared by hand.
    gSfxPlayed.fill(0);
    platform::testing::clearSoundCommands();
    gConfig.soundlaut = c.volume;
    playSfx(13, c.x);
    std::vector<SoundCommand> plays = commands("play");
    ASSERT_EQ(plays.size(), c.plays ? 1u : 0u);
    // A silent case has no play command, so plays[0] below would not exist.
    if (!c.plays) continue;
    EXPECT_FLOAT_EQ(lastValue("volume", plays[0].channel), static_cast<float>(c.volume) * 0.0035714f);
    EXPECT_NEAR(lastValue("pan", plays[0].channel), c.pan, 1e-4);
  }
}

// The live volume moves 5 per update: 27 updates from 0 give 135, and the 28th reaches 140. A gap
// smaller than a step is left alone, so 140 stays when 142 is chosen. A chosen volume below 10
// means silence at once, which takes 100 to 0 in one update.
TEST_F(SoundsTest, LiveMusicVolumeWalksTowardsTheChosenOne) {
  struct Case {
    int live, chosen, updates, expected;
  };
  const Case cases[] = {
      {0, 140, 27, 135}, {0, 140, 28, 140}, {0, 140, 40, 140}, {140, 142, 3, 140},
      {200, 100, 20, 100}, {100, 5, 1, 0},   {0, 9, 5, 0},      {0, 10, 2, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.live << " -> " << c.chosen);
    gConfig.musiklaut = c.live;
    gConfig.musiklautsoll = c.chosen;
    for (int i = 0; i < c.updates; ++i) updateMusic();
    EXPECT_EQ(gConfig.musiklaut, c.expected);
  }
}

// The volume ignores the fade between screens 0 and 13, during loading, and when a won level
// returns to the roadmap. Elsewhere a fade level of 128 halves it, from about 0.5 to 0.25.
TEST_F(SoundsTest, MusicFollowsTheFadeExceptBetweenTitleScreens) {
  installSounds({"button1.ogg"});
  initSounds();
  playMusic("titel.ogg");
  struct Case {
    const char* what;
    int screen, next, prev, levelEnd;
    bool faded;
  };
  const Case cases[] = {
      {"menu to roadmap", 0, 13, 0, 0, false},     {"roadmap to menu", 13, 0, 13, 0, false},
      {"menu after roadmap", 0, 0, 13, 0, false},  {"roadmap after menu", 13, 13, 0, 0, false},
      {"loading screen", -1, 0, 0, 0, false},      {"won level to roadmap", 12, 13, 13, 5, false},
      {"left level to roadmap", 12, 13, 13, 0, true}, {"roadmap into a level", 13, 12, 0, 0, true},
      {"menu to story", 0, 14, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gScreen = c.screen;
    gNextScreen = c.next;
    gPrevScreen = c.prev;
    gLevelEnd = c.levelEnd;
    gFadeLevel = 128;
    // With live and chosen volume equal, updateMusic does not step the volume, so only the fade
    // can change the result.
    gConfig.musiklaut = gConfig.musiklautsoll = 140;
    updateMusic();
    float full = 140 * 0.0035714f;
    EXPECT_FLOAT_EQ(lastValue("volume", gMusicChannel), c.faded ? full * 128 * 0.00390625f : full);
  }
}

// playMusic leaves the channel paused at the live volume. It is updateMusic that starts it, and
// only once gPaused is -1.
TEST_F(SoundsTest, CuedMusicStartsOnlyWhileTheGameRuns) {
  installSounds({"button1.ogg"});
  initSounds();
  gConfig.musiklaut = 0;
  playMusic("titel.ogg");
  EXPECT_EQ(platform::testing::channelInfo(gMusicChannel).state, ChannelState::Paused);
  EXPECT_FLOAT_EQ(lastValue("volume", gMusicChannel), 0.0f);

  gPaused = 1;
  updateMusic();
  platform::testing::commitAudio();
  EXPECT_NE(platform::testing::channelInfo(gMusicChannel).state, ChannelState::Playing);
  gPaused = -1;
  updateMusic();
  platform::testing::commitAudio();
  EXPECT_EQ(platform::testing::channelInfo(gMusicChannel).state, ChannelState::Playing);

  // Splash pages leave the music and the effect flags alone.
  gScreen = -2;
  // The flag is set by hand because a normal update would clear it. The live volume is still far
  // below the chosen 140, so a further step would show as well.
  gSfxPlayed[5] = 1;
  int live = gConfig.musiklaut;
  updateMusic();
  EXPECT_EQ(gSfxPlayed[5], 1);
  EXPECT_EQ(gConfig.musiklaut, live);
}

// updateMusic is what starts cued music, so after a stop or a failed load it must not start the
// channel again, however many frames pass.
TEST_F(SoundsTest, StoppedOrUnloadedMusicStaysSilent) {
  installSounds({"button1.ogg"});
  initSounds();
  playMusic("titel.ogg");
  updateMusic();
  platform::testing::commitAudio();
  Channel first = gMusicChannel;
  ASSERT_EQ(platform::testing::channelInfo(first).state, ChannelState::Playing);

  stopMusic();
  for (int i = 0; i < 3; ++i) updateMusic();
  platform::testing::commitAudio();
  EXPECT_NE(platform::testing::channelInfo(first).state, ChannelState::Playing);

  // A file that cannot be loaded empties gMusic but keeps the same channel.
  playMusic("missing.ogg");
  EXPECT_EQ(gMusicChannel, first);
  EXPECT_FALSE(gMusic);
  for (int i = 0; i < 3; ++i) updateMusic();
  platform::testing::commitAudio();
  EXPECT_NE(platform::testing::channelInfo(gMusicChannel).state, ChannelState::Playing);
}

}  // namespace
