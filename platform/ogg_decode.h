// Ogg Vorbis from bytes in memory to the mixer's format: interleaved stereo float at 44.1 kHz.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform_internal {

constexpr int kMixRate = 44100;

class OggDecoder {
 public:
  // None when the bytes hold no readable Vorbis stream.
  static std::unique_ptr<OggDecoder> open(std::shared_ptr<const std::string> bytes, bool loop);
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // Up to `frames` frames (L R, -1..1). Fewer only at the end of a non-looping stream or when the
  // data breaks off; a looping stream starts over at its end without a gap.
  int read(float* out, int frames);
  // Source position in device frames since the start or the last wrap.
  std::int64_t position() const;
  // Whole length in device frames, from the file's own sample counts (every link).
  std::int64_t lengthFrames();

 private:
  struct Impl;
  explicit OggDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform_internal
