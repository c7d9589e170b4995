// Channel life cycle: play, cue, pause, resume, stop, finishing, stale handles and the pool.
#include <functional>

#include "tests/sound/sound_fixture.h"

namespace soundtest {
namespace {

using platform::testing::ChannelInfo;
using platform::testing::channelInfo;
using platform::testing::ChannelState;
using platform::testing::commitAudio;
using platform::testing::mixFrames;

// Drives sound channels through their states and checks both what a handle reports and what the
// mixer renders. A table test puts a channel into a named start state, applies one operation,
// commits and mixes; the other tests cover reused slots, stealing from a full pool and the command
// log. Calls show in the main thread's view at once, but the mixer hears of them only at
// commitAudio(), so the tests commit before they listen. The low six bits of a handle are its
// slot, so a stale handle and the one that replaced it differ only above those bits.
struct Start {
  const char* name;
  std::function<Channel(const Sound& effect)> make;
};

// "finished" needs both commits: the first hands the effect to the mixer, the mix then runs ten
// frames past its end, and the second lets the main thread learn that it is over. "stale" must
// allocate after the stop, because the old handle turns stale only once its slot has a new owner.
const Start kStarts[] = {
    {"playing", [](const Sound& s) { return playSound(s); }},
    {"cued", [](const Sound& s) { return cueSound(s); }},
    {"paused",
     [](const Sound& s) {
       Channel c = playSound(s);
       pauseChannel(c);
       return c;
     }},
    {"stopped",
     [](const Sound& s) {
       Channel c = playSound(s);
       stopChannel(c);
       return c;
     }},
    {"finished",
     [](const Sound& s) {
       Channel c = playSound(s);
       commitAudio();
       mixFrames(kEffectFrames + 10);
       commitAudio();
       return c;
     }},
    {"idle", [](const Sound&) { return allocChannel(); }},
    {"stale",
     [](const Sound& s) {
       Channel c = playSound(s);
       stopChannel(c);
       allocChannel();  // takes the freed slot
       return c;
     }},
    {"none", [](const Sound&) { return Channel{0}; }},
};

// The start text has to equal a name in kStarts. The state is the one reported after the commit,
// and audible says whether the mix that follows holds any sound.
struct Case {
  const char* start;
  const char* op;  // "pause", "resume", "stop" or "-"
  ChannelState state;
  bool audible;
};

// Resume lifts a pause and nothing else: a stopped or finished channel stays Stopped and an idle
// one stays Idle. Stop does move an idle channel to Stopped. A stale handle and handle 0 report
// None after either operation.
const Case kCases[] = {
    {"playing", "-", ChannelState::Playing, true},    {"playing", "pause", ChannelState::Paused, false},
    {"playing", "resume", ChannelState::Playing, true}, {"playing", "stop", ChannelState::Stopped, false},
    {"cued", "-", ChannelState::Paused, false},       {"cued", "resume", ChannelState::Playing, true},
    {"cued", "pause", ChannelState::Paused, false},   {"cued", "stop", ChannelState::Stopped, false},
    {"paused", "resume", ChannelState::Playing, true}, {"paused", "pause", ChannelState::Paused, false},
    {"stopped", "resume", ChannelState::Stopped, false}, {"stopped", "pause", ChannelState::Stopped, false},
    {"finished", "-", ChannelState::Stopped, false},  {"finished", "resume", ChannelState::Stopped, false},
    {"idle", "resume", ChannelState::Idle, false},    {"idle", "pause", ChannelState::Idle, false},
    {"idle", "stop", ChannelState::Stopped, false},   {"stale", "resume", ChannelState::None, false},
    {"stale", "stop", ChannelState::None, false},     {"none", "resume", ChannelState::None, false},
    {"none", "stop", ChannelState::None, false},
};

using ChannelLifeTest = SoundTest;

TEST_F(ChannelLifeTest, OperationsFollowTheChannelTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.start) + " then " + c.op);
    // Without a reset for each row, a channel left playing by an earlier row would make a silent
    // row audible. The effect is loaded after it, for the same fresh state.
    platform::testing::resetForTest();
    Sound effect = loadEffect();
    ASSERT_TRUE(effect);
    const Start* start = nullptr;
    for (const Start& s : kStarts)
      if (std::string(s.name) == c.start) start = &s;
    // A row whose start name has no maker ends the test here instead of calling through a null
    // pointer.
    ASSERT_NE(start, nullptr);
    Channel ch = start->make(effect);
    std::string op = c.op;
    if (op == "pause") pauseChannel(ch);
    if (op == "resume") resumeChannel(ch);
    if (op == "stop") stopChannel(ch);
    // Asked before the commit on purpose: channelPlaying() must already reflect the operation,
    // without waiting for the mixer.
    EXPECT_EQ(channelPlaying(ch), c.state == ChannelState::Playing ? 1 : 0);
    commitAudio();
    EXPECT_EQ(channelInfo(ch).state, c.state);
    EXPECT_EQ(anySound(mixFrames(512)), c.audible);
  }
}

// Game code may call resume on its music each frame, so a resume after a stop must not restart it.
// The first mix proves that the loop was audible, otherwise the later silence would show nothing.
TEST_F(ChannelLifeTest, ResumingAStoppedChannelEveryFrameStaysSilent) {
  Sound music = loadLoop();
  ASSERT_TRUE(music);
  Channel ch = cueSound(music);
  resumeChannel(ch);
  commitAudio();
  EXPECT_TRUE(anySound(mixFrames(256)));
  stopChannel(ch);
  for (int frame = 0; frame < 5; ++frame) {
    resumeChannel(ch);
    commitAudio();
    EXPECT_FALSE(anySound(mixFrames(1102)));
    EXPECT_EQ(channelPlaying(ch), 0);
  }
  EXPECT_EQ(channelInfo(ch).state, ChannelState::Stopped);
}

TEST_F(ChannelLifeTest, NewChannelStartsAtFullVolumeCentredFromTheStart) {
  Sound effect = loadEffect();
  Channel ch = playSound(effect);
  ChannelInfo info = channelInfo(ch);
  EXPECT_EQ(info.state, ChannelState::Playing);
  EXPECT_EQ(info.source, "data/sound/effect.ogg");
  EXPECT_EQ(info.volume, 1.0f);
  EXPECT_EQ(info.pan, 0.0f);
  EXPECT_EQ(info.position, 0);
  EXPECT_FALSE(info.loop);
  // Looping comes from how the sound was loaded, not from the call that starts the channel, so a
  // cued loop reports it too.
  EXPECT_TRUE(channelInfo(cueSound(loadLoop())).loop);
  EXPECT_EQ(playSound(nullptr), 0u);
  EXPECT_EQ(cueSound(nullptr), 0u);
}

TEST_F(ChannelLifeTest, StaleHandleNeverReachesTheChannelThatReusedItsSlot) {
  Sound effect = loadEffect();
  Channel old = playSound(effect);
  stopChannel(old);
  Channel reused = playSound(effect);
  // The slot may be the same, but the handle value must not be. If they were equal, the calls
  // below would rightly act on the new channel.
  ASSERT_NE(old, reused);
  // Each of these calls would leave a trace if it got through: volume 0 or a pan of -1 in the
  // info, or a channel that is no longer Playing.
  setChannelVolume(old, 0);
  setChannelPan(old, -1);
  pauseChannel(old);
  stopChannel(old);
  commitAudio();
  EXPECT_EQ(channelInfo(old).state, ChannelState::None);
  EXPECT_EQ(channelPlaying(old), 0);
  ChannelInfo info = channelInfo(reused);
  EXPECT_EQ(info.state, ChannelState::Playing);
  EXPECT_EQ(info.volume, 1.0f);
  EXPECT_EQ(info.pan, 0.0f);
  EXPECT_TRUE(anySound(mixFrames(256)));
  // Handles never seen and handles of never-used slots are none too.
  EXPECT_EQ(channelInfo(reused + 64).state, ChannelState::None);
  EXPECT_EQ(channelInfo(5).state, ChannelState::None);
}

// Four channels that must not be stolen plus 60 effects fill the pool of 64. The four are older
// than effects[0], so a choice by age alone would take one of them.
TEST_F(ChannelLifeTest, FullPoolStealsTheOldestPlayingEffectOnly) {
  Sound effect = loadEffect();
  Sound music = loadLoop();
  Channel idle = allocChannel();
  Channel cued = cueSound(effect);
  Channel paused = playSound(effect);
  pauseChannel(paused);
  Channel looping = playSound(music);
  std::vector<Channel> effects;
  while (effects.size() < 60) effects.push_back(playSound(effect));
  for (Channel c : effects) ASSERT_NE(c, 0u);

  // A stopped slot is reused before anything is stolen.
  stopChannel(effects[10]);
  // Takes the slot just freed, which makes the pool full again. The next play therefore has to
  // steal.
  Channel again = playSound(effect);
  EXPECT_EQ(again & 63, effects[10] & 63);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    if (i == 10) continue;
    EXPECT_EQ(channelPlaying(effects[i]), 1) << i;
  }

  Channel stealer = playSound(effect);
  ASSERT_NE(stealer, 0u);
  // The victim's handle turns to None, because its slot now belongs to the stealer.
  EXPECT_EQ(channelInfo(effects[0]).state, ChannelState::None);
  EXPECT_EQ(channelPlaying(effects[1]), 1);
  EXPECT_EQ(channelInfo(idle).state, ChannelState::Idle);
  EXPECT_EQ(channelInfo(cued).state, ChannelState::Paused);
  EXPECT_EQ(channelInfo(paused).state, ChannelState::Paused);
  EXPECT_EQ(channelPlaying(looping), 1);
}

TEST_F(ChannelLifeTest, PoolOfOnlyUnstealableChannelsGivesNone) {
  Sound effect = loadEffect();
  Sound music = loadLoop();
  for (int i = 0; i < 64; ++i) {
    // Over 64 rounds this gives 22 idle, 21 cued and 21 looping channels, so no playing one-shot
    // effect is left to steal.
    Channel c = i % 3 == 0 ? allocChannel() : i % 3 == 1 ? cueSound(effect) : playSound(music);
    ASSERT_NE(c, 0u) << i;
  }
  EXPECT_EQ(playSound(effect), 0u);
  EXPECT_EQ(cueSound(effect), 0u);
  EXPECT_EQ(allocChannel(), 0u);
}

TEST_F(ChannelLifeTest, CommandLogListsEveryCallInOrder) {
  Sound effect = loadEffect();
  Channel ch = playSound(effect);
  setChannelVolume(ch, 11 * 0.0035714f);
  setChannelPan(ch, -0.435f);
  pauseChannel(ch);
  resumeChannel(ch);
  stopChannel(ch);
  resumeChannel(ch);
  const auto& log = platform::testing::soundCommands();
  const char* ops[] = {"play", "volume", "pan", "pause", "resume", "stop", "resume"};
  // Must stop the test on a mismatch, since the loop below indexes ops by the length of the log.
  // The final resume is logged even though the channel is already stopped and ignores it.
  ASSERT_EQ(log.size(), std::size(ops));
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].op, ops[i]);
    EXPECT_EQ(log[i].channel, ch);
  }
  EXPECT_FLOAT_EQ(log[1].value, 11 * 0.0035714f);
  EXPECT_FLOAT_EQ(log[2].value, -0.435f);
  platform::testing::clearSoundCommands();
  EXPECT_TRUE(platform::testing::soundCommands().empty());
}

}  // namespace
}  // namespace soundtest
