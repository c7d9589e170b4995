// Test hooks of the sound layer: channel read-back, the command log and manual mixing.
#include <algorithm>

#include "platform/audio_internal.h"
#include "platform/internal.h"

namespace pi = platform_internal;

namespace platform::testing {

ChannelInfo channelInfo(Channel channel) {
  ChannelInfo info;
  int slot = pi::slotOfChannel(channel);
  if (slot < 0) return info;
  const pi::SlotView& v = pi::audio().view[slot];
  info.state = v.state;
  info.source = v.source;
  info.position = v.position;
  info.volume = v.volume;
  info.pan = v.pan;
  info.loop = v.loop;
  pi::MixerLock lock;
  const pi::MixSlot& m = pi::audio().mixer.slots[slot];
  if (m.handle == channel) info.position = m.position;
  return info;
}

std::vector<std::int16_t> mixFrames(int frames) {
  std::vector<std::int16_t> out(2 * static_cast<std::size_t>(std::max(frames, 0)));
  // Only the manual mixer may be driven from here; a device's thread owns its own.
  if (pi::audio().backend == AudioBackend::Manual && frames > 0) pi::audio().mixer.render(out.data(), frames);
  return out;
}

const std::vector<SoundCommand>& soundCommands() { return pi::audio().log; }

void clearSoundCommands() { pi::audio().log.clear(); }

void commitAudio() { pi::audioCommitFrame(); }

std::int64_t soundFrames(const Sound& sound) { return sound && sound->data ? sound->data->frames : 0; }

}  // namespace platform::testing
