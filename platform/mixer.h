// The mixer's side of the channels: what each slot plays, read and advanced on the audio thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ogg_decode.h"

namespace platform_internal {

constexpr int kChannelSlots = 64;

struct MixSlot {
  unsigned handle = 0;  // the channel the slot plays for
  // One of these is set while the slot holds a sound; the main thread owns both.
  const std::int16_t* pcm = nullptr;  // an effect, interleaved stereo
  std::int64_t frames = 0;
  OggDecoder* stream = nullptr;  // a looping sound, decoded as it plays
  bool playing = false;
  bool ended = false;  // reached the end (or the data broke off); the main thread learns at commit
  std::int64_t position = 0;
  float volume = 1;
  float pan = 0;
  float gainLeft = 1, gainRight = 1;

  bool hasSound() const { return pcm || stream; }
  void setGains();
};

class Mixer {
 public:
  Mixer();
  // Sums every playing slot into `frames` stereo frames; allocates nothing.
  void render(std::int16_t* out, int frames);
  std::array<MixSlot, kChannelSlots> slots;

 private:
  static constexpr int kChunk = 1024;
  std::vector<float> sum_;
  std::vector<float> decoded_;
};

}  // namespace platform_internal
