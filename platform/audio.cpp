// Sounds and channels on our own mixer over SDL's audio device (or a manual, device-less mixer).
#include <algorithm>

#include "platform/audio_internal.h"
#include "platform/internal.h"

// Plays sounds in two halves that meet at each commit. The public calls change the main thread's
// view of a channel at once and queue a command; audioCommitFrame then takes the mixer lock,
// collects finished channels and applies the queue in call order, so a new sound is heard only
// after that. Voices belong to the main thread while the mixer's slots hold bare pointers into
// them, so a voice may be freed only once its slot has let go of it.
TSound::TSound() = default;
TSound::~TSound() = default;

namespace platform_internal {

namespace {

constexpr unsigned kGenerationLimit = 1u << 26;  // handle = generation << 6 | slot

// Slot 3 in generation 2 gives 2 * 64 + 3 = 131. Generation 0 is never handed out, so no handle
// equals 0, the value for no channel.
Channel makeHandle(int slot, unsigned generation) { return (generation << 6) | static_cast<unsigned>(slot); }

void mixCallback(void* userdata, Uint8* stream, int len) {
  // A stereo frame of 16-bit samples takes 4 bytes, so a len of 4096 asks for 1024 frames.
  static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

void openDevice(AudioState& a) {
  // Set before anything can fail, so an early return leaves Failed; audioAvailable opens only from
  // Unopened and so does not try again at each sound call.
  a.device = AudioState::Device::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &mixCallback;
  want.userdata = &a.mixer;
  SDL_AudioSpec got{};
  // With no changes allowed (the last 0), SDL converts to what the hardware needs, so the mixer
  // can rely on want and got is not looked at.
  a.deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (a.deviceId == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  a.device = AudioState::Device::Open;
  SDL_PauseAudioDevice(a.deviceId, 0);
}

// Opens the device at the first sound call; false when there is no audio.
bool audioAvailable() {
  AudioState& a = audio();
  switch (a.backend) {
    case AudioBackend::None:
      return false;
    case AudioBackend::Manual:
      return true;
    case AudioBackend::Device:
      if (a.device == AudioState::Device::Unopened) openDevice(a);
      return a.device == AudioState::Device::Open;
  }
  return false;
}

void logCommand(const char* op, Channel channel, float value = 0) {
  audio().log.push_back({op, channel, value});
}

// A never used or stopped slot first; otherwise the oldest playing non-looping channel.
int acquireSlot() {
  AudioState& a = audio();
  for (int i = 0; i < kChannelSlots; ++i) {
    ChannelState s = a.view[i].state;
    if (s == ChannelState::None || s == ChannelState::Stopped) return i;
  }
  // Idle, paused and playing looped channels are not taken over; when they fill every slot the
  // result is -1 and the new sound is not started.
  int best = -1;
  for (int i = 0; i < kChannelSlots; ++i) {
    const SlotView& v = a.view[i];
    if (v.state != ChannelState::Playing || v.loop) continue;
    if (best < 0 || v.order < a.view[best].order) best = i;
  }
  return best;
}

// A new channel: idle without a sound, else playing or held at the start.
Channel startChannel(const Sound& sound, bool playing) {
  audioAvailable();
  AudioState& a = audio();
  int slot = acquireSlot();
  if (slot < 0) return 0;
  auto voice = sound ? std::make_unique<Voice>() : nullptr;
  if (voice) {
    voice->sound = sound;
    if (sound->data->loop) {
      // Opened before the slot is touched: on failure the channel that would have been replaced
      // stays as it is. Each start gets its own decoder and so its own place in the stream.
      voice->stream = OggDecoder::open(sound->data->ogg, true);
      if (!voice->stream) return 0;
    }
  }
  SlotView& v = a.view[slot];
  // The new generation makes handles to the slot's earlier channel stale. At the limit it starts
  // again at 1, since 0 in slot 0 would give handle 0.
  unsigned generation = v.generation + 1 < kGenerationLimit ? v.generation + 1 : 1;
  v = SlotView{};
  v.generation = generation;
  v.state = !sound ? ChannelState::Idle : playing ? ChannelState::Playing : ChannelState::Paused;
  v.sound = sound;
  if (sound) {
    v.source = sound->data->source;
    v.loop = sound->data->loop;
  }
  v.order = ++a.order;
  Channel handle = makeHandle(slot, generation);
  a.pending.push_back({MixOp::Start, slot, handle, playing ? 1.0f : 0.0f, std::move(voice)});
  return handle;
}

void queue(MixOp op, int slot, Channel handle, float value = 0) {
  audio().pending.push_back({op, slot, handle, value, nullptr});
}

float clampOr0(float value, float lo, float hi) {
  if (!(value >= lo)) return value > hi ? hi : lo;  // NaN acts as the lower bound
  return std::min(value, hi);
}

// Finished channels become stopped in the main thread's view.
void harvestEnded(std::vector<std::unique_ptr<Voice>>& dropped) {
  AudioState& a = audio();
  for (int i = 0; i < kChannelSlots; ++i) {
    MixSlot& m = a.mixer.slots[i];
    SlotView& v = a.view[i];
    // A start still waiting in the queue has already given the view a newer generation. The ended
    // voice then belongs to the earlier channel and must not stop the new one.
    bool sameChannel = v.state != ChannelState::None && makeHandle(i, v.generation) == m.handle;
    if (sameChannel) v.position = m.position;
    if (!m.ended || !m.hasSound()) continue;
    dropped.push_back(std::move(a.owned[i]));
    m.pcm = nullptr;
    m.stream = nullptr;
    m.playing = false;
    if (sameChannel && (v.state == ChannelState::Playing || v.state == ChannelState::Paused)) {
      v.state = ChannelState::Stopped;
      v.sound.reset();
    }
  }
}

void applyCommand(PendingCommand& c, std::vector<std::unique_ptr<Voice>>& dropped) {
  AudioState& a = audio();
  MixSlot& m = a.mixer.slots[c.slot];
  if (c.op == MixOp::Start) {
    dropped.push_back(std::move(a.owned[c.slot]));
    m = MixSlot{};
    m.handle = c.handle;
    if (c.voice) {
      if (c.voice->stream) {
        // The pointer stays good when c.voice moves into owned below: moving a unique_ptr leaves
        // the voice itself in place.
        m.stream = c.voice->stream.get();
      } else {
        m.pcm = c.voice->sound->data->pcm.data();
        m.frames = c.voice->sound->data->frames;
      }
    }
    m.playing = c.value != 0;
    m.setGains();
    a.owned[c.slot] = std::move(c.voice);
    return;
  }
  if (m.handle != c.handle) return;
  switch (c.op) {
    case MixOp::Pause:
      m.playing = false;
      break;
    case MixOp::Resume:
      m.playing = true;
      break;
    case MixOp::Stop:
      dropped.push_back(std::move(a.owned[c.slot]));
      m.pcm = nullptr;
      m.stream = nullptr;
      m.playing = false;
      break;
    case MixOp::Volume:
      m.volume = c.value;
      m.setGains();
      break;
    case MixOp::Pan:
      m.pan = c.value;
      m.setGains();
      break;
    case MixOp::Start:
      break;
  }
}

}  // namespace

AudioState& audio() {
  static AudioState* state = new AudioState;
  return *state;
}

MixerLock::MixerLock() {
  if (audio().device == AudioState::Device::Open) SDL_LockAudioDevice(audio().deviceId);
}
MixerLock::~MixerLock() {
  if (audio().device == AudioState::Device::Open) SDL_UnlockAudioDevice(audio().deviceId);
}

// A stopped channel still resolves until its slot is reused, so callers that care must check the
// state as well.
int slotOfChannel(Channel channel) {
  if (channel == 0) return -1;
  int slot = static_cast<int>(channel & (kChannelSlots - 1));
  const SlotView& v = audio().view[slot];
  if (v.state == ChannelState::None || makeHandle(slot, v.generation) != channel) return -1;
  return slot;
}

void audioStart(const PlatformConfig& config) { audio().backend = config.audio; }

void audioCommitFrame() {
  AudioState& a = audio();
  std::vector<std::unique_ptr<Voice>> dropped;
  {
    // The inner block ends the lock before dropped is destroyed, so the audio thread does not wait
    // while voices are freed.
    MixerLock lock;
    harvestEnded(dropped);
    for (PendingCommand& c : a.pending) applyCommand(c, dropped);
  }
  a.pending.clear();
  // Sounds and decoders are freed here, never on the audio thread.
}

void audioReset() {
  AudioState& a = audio();
  {
    MixerLock lock;
    for (MixSlot& m : a.mixer.slots) m = MixSlot{};
  }
  // Only after the slots are cleared: in the other order the audio thread could read a freed
  // voice.
  for (auto& o : a.owned) o.reset();
  for (auto& v : a.view) v = SlotView{};
  a.pending.clear();
  a.log.clear();
  a.order = 0;
}

void audioShutdown() {
  AudioState& a = audio();
  if (a.device == AudioState::Device::Open) {
    SDL_CloseAudioDevice(a.deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Changed before audioReset, whose MixerLock would otherwise lock a device that is already
  // closed.
  a.device = AudioState::Device::Unopened;
  a.deviceId = 0;
  audioReset();
  a.backend = AudioBackend::None;
}

}  // namespace platform_internal

namespace pi = platform_internal;

namespace {

// Decodes a whole effect to 16-bit device frames.
std::vector<std::int16_t> decodeWhole(pi::OggDecoder& decoder) {
  std::vector<std::int16_t> pcm;
  std::vector<float> buffer(2 * 4096);
  for (;;) {
    int got = decoder.read(buffer.data(), 4096);
    for (int i = 0; i < 2 * got; ++i) {
      // 0.5 becomes 16384; 1.0 becomes 32768, one above the 16-bit range, and is clamped to 32767.
      float v = std::nearbyint(buffer[i] * 32768.0f);
      pcm.push_back(static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f)));
    }
    if (got < 4096) break;
  }
  return pcm;
}

}  // namespace

Sound loadSound(const std::string& path, int flags) {
  if (!pi::audioAvailable()) return nullptr;
  auto bytes = readFile(path);
  if (!bytes) return nullptr;
  auto shared = std::make_shared<const std::string>(std::move(*bytes));
  bool loop = (flags & kSoundLoop) != 0;
  auto decoder = pi::OggDecoder::open(shared, false);
  if (!decoder) return nullptr;
  auto data = std::make_unique<TSoundData>();
  data->source = path;
  data->loop = loop;
  if (loop) {
    // Only a taste of the stream here, so starting music never stalls a frame.
    float probe[2 * 64];
    if (decoder->read(probe, 64) == 0) return nullptr;
    data->frames = decoder->lengthFrames();
    data->ogg = std::move(shared);
  } else {
    data->pcm = decodeWhole(*decoder);
    data->frames = static_cast<std::int64_t>(data->pcm.size() / 2);
    if (data->frames == 0) return nullptr;
  }
  auto sound = std::make_shared<TSound>();
  sound->data = std::move(data);
  return sound;
}

// The idle channel keeps its slot until stopChannel, since acquireSlot passes it over and pausing
// or resuming ignores it.
Channel allocChannel() { return pi::startChannel(nullptr, false); }

Channel playSound(const Sound& sound) {
  Channel ch = sound && sound->data ? pi::startChannel(sound, true) : 0;
  pi::logCommand("play", ch);
  return ch;
}

// The channel starts out paused, so volume and pan can be set before resumeChannel lets it sound.
Channel cueSound(const Sound& sound) {
  Channel ch = sound && sound->data ? pi::startChannel(sound, false) : 0;
  pi::logCommand("cue", ch);
  return ch;
}

void pauseChannel(Channel channel) {
  // Logged before the handle is checked, so the log also holds calls that have no effect.
  pi::logCommand("pause", channel);
  int slot = pi::slotOfChannel(channel);
  if (slot < 0 || pi::audio().view[slot].state != pi::ChannelState::Playing) return;
  pi::audio().view[slot].state = pi::ChannelState::Paused;
  pi::queue(pi::MixOp::Pause, slot, channel);
}

void resumeChannel(Channel channel) {
  pi::logCommand("resume", channel);
  int slot = pi::slotOfChannel(channel);
  if (slot < 0 || pi::audio().view[slot].state != pi::ChannelState::Paused) return;
  pi::audio().view[slot].state = pi::ChannelState::Playing;
  pi::queue(pi::MixOp::Resume, slot, channel);
}

void stopChannel(Channel channel) {
  pi::logCommand("stop", channel);
  int slot = pi::slotOfChannel(channel);
  if (slot < 0 || pi::audio().view[slot].state == pi::ChannelState::Stopped) return;
  pi::SlotView& v = pi::audio().view[slot];
  v.state = pi::ChannelState::Stopped;
  // Drops only the view's reference; the voice keeps the sound alive until the commit has taken it
  // from the mixer.
  v.sound.reset();
  pi::queue(pi::MixOp::Stop, slot, channel);
}

// Answers from the view: 1 right after playSound, before the mixer knows the channel, and still 1
// for a finished sound until the next commit collects it.
int channelPlaying(Channel channel) {
  int slot = pi::slotOfChannel(channel);
  return slot >= 0 && pi::audio().view[slot].state == pi::ChannelState::Playing ? 1 : 0;
}

void setChannelVolume(Channel channel, float volume) {
  pi::logCommand("volume", channel, volume);
  int slot = pi::slotOfChannel(channel);
  if (slot < 0) return;
  float v = pi::clampOr0(volume, 0.0f, 1.0f);
  pi::audio().view[slot].volume = v;
  pi::queue(pi::MixOp::Volume, slot, channel, v);
}

void setChannelPan(Channel channel, float pan) {
  pi::logCommand("pan", channel, pan);
  int slot = pi::slotOfChannel(channel);
  if (slot < 0) return;
  // Not a number goes to the middle here; clampOr0 would send it to -1, the far end of the range.
  float p = pan != pan ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  pi::audio().view[slot].pan = p;
  pi::queue(pi::MixOp::Pan, slot, channel, p);
}
