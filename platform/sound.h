// Sounds and channels. Effects are decoded whole at load; looping sounds (music) are decoded from
// their in-memory Ogg while they play, so starting a track never stalls a frame. A frame's
// channel commands reach the mixer together at flipBuffers.
#pragma once

#include <memory>
#include <string>

struct TSoundData;
struct TSound {
  std::unique_ptr<TSoundData> data;
  TSound();
  ~TSound();
};
using Sound = std::shared_ptr<TSound>;
// Slot and generation; a stale handle acts as none (0).
using Channel = unsigned;

constexpr int kSoundLoop = 1;
// Ogg Vorbis; none when the file is missing, broken or no audio device could be opened.
Sound loadSound(const std::string& path, int flags = 0);
Channel allocChannel();
// A new channel playing from the start at volume 1, pan 0.
Channel playSound(const Sound& sound);
// A new channel holding the sound paused at its start.
Channel cueSound(const Sound& sound);
void pauseChannel(Channel channel);
// Paused or cued channels play on; a stopped or finished channel stays silent.
void resumeChannel(Channel channel);
void stopChannel(Channel channel);
int channelPlaying(Channel channel);
void setChannelVolume(Channel channel, float volume);  // clamped to 0..1
void setChannelPan(Channel channel, float pan);        // clamped to -1..1
