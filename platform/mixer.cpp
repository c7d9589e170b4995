// Sums the playing channels with their volume and balance pan into 16-bit stereo.
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform_internal {

// Balance: the centre plays fully on both sides, panning only lowers the far side.
void MixSlot::setGains() {
  // At pan 0.5 and volume 0.8 the left gain is 0.8 * 0.5 = 0.4, while the right stays at 0.8
  // because min caps 1.5 at 1. Beyond -1..1 one gain would turn negative.
  gainLeft = volume * std::min(1.0f, 1.0f - pan);
  gainRight = volume * std::min(1.0f, 1.0f + pan);
}

// Both buffers hold one chunk of stereo frames, so render must work in pieces of at most kChunk.
Mixer::Mixer() : sum_(2 * kChunk), decoded_(2 * kChunk) {}

void Mixer::render(std::int16_t* out, int frames) {
  while (frames > 0) {
    int n = std::min(frames, kChunk);
    std::fill(sum_.begin(), sum_.begin() + 2 * n, 0.0f);
    for (MixSlot& s : slots) {
      if (!s.playing || s.ended || !s.hasSound()) continue;
      if (s.pcm) {
        std::int64_t take = std::min<std::int64_t>(n, s.frames - s.position);
        const std::int16_t* p = s.pcm + 2 * s.position;
        for (std::int64_t i = 0; i < take; ++i) {
          // Dividing by 32768 brings 16-bit samples to the -1..1 scale of the streams.
          sum_[2 * i] += p[2 * i] * (s.gainLeft / 32768.0f);
          sum_[2 * i + 1] += p[2 * i + 1] * (s.gainRight / 32768.0f);
        }
        s.position += take;
        if (s.position >= s.frames) s.ended = true;
      } else {
        int got = s.stream->read(decoded_.data(), n);
        for (int i = 0; i < got; ++i) {
          sum_[2 * i] += decoded_[2 * i] * s.gainLeft;
          sum_[2 * i + 1] += decoded_[2 * i + 1] * s.gainRight;
        }
        s.position = s.stream->position();
        if (got < n) s.ended = true;
      }
    }
    for (int i = 0; i < 2 * n; ++i) {
      // Clamping waits until the slots are summed; a sum of 1.0 gives 32768 and is cut to 32767.
      float v = std::nearbyint(sum_[i] * 32768.0f);
      out[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace platform_internal
