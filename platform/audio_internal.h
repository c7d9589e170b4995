// State shared by the sound calls, their commit to the mixer and the audio test hooks.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/ogg_decode.h"
#include "platform/platform.h"
#include "platform/testing.h"

struct TSoundData {
  std::string source;
  bool loop = false;
  std::vector<std::int16_t> pcm;           // an effect, decoded whole: stereo 44.1 kHz
  std::shared_ptr<const std::string> ogg;  // a looping sound, decoded as it plays
  std::int64_t frames = 0;                 // length in device frames
};

namespace platform_internal {

using platform::testing::ChannelState;

// What one channel plays; owned here on the main thread while the mixer reads it.
struct Voice {
  Sound sound;
  std::unique_ptr<OggDecoder> stream;
};

enum class MixOp { Start, Pause, Resume, Stop, Volume, Pan };

// A channel command waiting for the frame's commit.
struct PendingCommand {
  MixOp op = MixOp::Start;
  int slot = 0;
  Channel handle = 0;
  float value = 0;               // Start: 1 playing, 0 held; Volume, Pan: the clamped value
  std::unique_ptr<Voice> voice;  // Start only; none for an idle channel
};

// The main thread's view of a channel: what queries answer from.
struct SlotView {
  unsigned generation = 0;
  ChannelState state = ChannelState::None;
  Sound sound;
  std::string source;
  float volume = 1;
  float pan = 0;
  bool loop = false;
  std::uint64_t order = 0;  // start order, for stealing the oldest
  std::int64_t position = 0;
};

struct AudioState {
  AudioBackend backend = AudioBackend::None;
  enum class Device { Unopened, Open, Failed } device = Device::Unopened;
  SDL_AudioDeviceID deviceId = 0;
  Mixer mixer;
  std::array<std::unique_ptr<Voice>, kChannelSlots> owned;  // what the mixer's slots point into
  std::array<SlotView, kChannelSlots> view;
  std::vector<PendingCommand> pending;
  std::vector<platform::testing::SoundCommand> log;
  std::uint64_t order = 0;
};

// Lives for the whole process: the audio thread may still run while statics are destroyed.
AudioState& audio();
// Holds off the audio thread while the main thread touches the mixer's slots.
class MixerLock {
 public:
  MixerLock();
  ~MixerLock();
  MixerLock(const MixerLock&) = delete;
  MixerLock& operator=(const MixerLock&) = delete;
};
// The slot of a live handle, or -1 for none and stale handles.
int slotOfChannel(Channel channel);

}  // namespace platform_internal
