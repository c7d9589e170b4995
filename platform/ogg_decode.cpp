// Vorbis decoding over in-memory bytes, with channel mapping and a linear resampler to 44.1 kHz.
#include "platform/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

namespace platform_internal {

namespace {

constexpr int kBlock = 1024;  // source frames per ov_read_float call
constexpr int kMaxHoles = 64;

// Vorbis channel order puts the centre second in 3, 5, 6, 7 and 8 channel streams.
int rightChannelOf(int channels) {
  // Mono returns channel 0, so both sides get the same samples.
  if (channels < 2) return 0;
  if (channels == 2 || channels == 4) return 1;
  return 2;
}

}  // namespace

// Data is pulled through in stages: read asks nextFrame for source frames, nextFrame calls refill
// when the block is used up, and refill has vorbisfile fetch bytes through the callbacks.
struct OggDecoder::Impl {
  OggVorbis_File vf{};
  bool opened = false;
  std::shared_ptr<const std::string> bytes;
  std::size_t readPos = 0;
  bool loop = false;

  // The current block of source frames, interleaved stereo.
  std::vector<float> block = std::vector<float>(2 * kBlock);
  int blockCount = 0;
  int blockIndex = 0;
  int blockRate = kMixRate;
  bool blockStartsPass = true;  // its first frame is the start of the sound
  // Set once the current pass has yielded a block; without it a looping stream that decodes to
  // nothing would seek back forever.
  bool passProduced = false;
  bool dead = false;

  // Resampler: output walks from s0 towards s1 in steps of sourceRate / 44100.
  float s0[2] = {0, 0};
  float s1[2] = {0, 0};
  bool s0ok = false, s1ok = false, s1First = false;
  double t = 0;
  double step = 1;
  bool finished = false;
  std::int64_t position = 0;

  // vf is cleared only after a successful open, and before the bytes it reads from are released.
  ~Impl() {
    if (opened) ov_clear(&vf);
  }

  static std::size_t readCb(void* ptr, std::size_t size, std::size_t nmemb, void* source) {
    auto* self = static_cast<Impl*>(source);
    if (size == 0) return 0;
    std::size_t left = self->bytes->size() - self->readPos;
    // Only whole items are copied, and a return of 0 tells vorbisfile that the data has ended.
    std::size_t n = std::min(nmemb, left / size);
    std::memcpy(ptr, self->bytes->data() + self->readPos, n * size);
    self->readPos += n * size;
    return n;
  }
  static int seekCb(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<Impl*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(self->readPos);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(self->bytes->size());
    else if (whence != SEEK_SET) return -1;
    ogg_int64_t to = base + offset;
    // An offset equal to the size is valid: vorbisfile seeks to the end to learn the length.
    if (to < 0 || to > static_cast<ogg_int64_t>(self->bytes->size())) return -1;
    self->readPos = static_cast<std::size_t>(to);
    return 0;
  }
  static long tellCb(void* source) { return static_cast<long>(static_cast<Impl*>(source)->readPos); }

  // Decodes the next block; at the end a looping stream seeks back to its first sample.
  bool refill() {
    int holes = 0;
    while (!dead) {
      float** pcm = nullptr;
      int link = 0;
      long n = ov_read_float(&vf, &pcm, kBlock, &link);
      if (n > 0) {
        vorbis_info* info = ov_info(&vf, link);
        if (!info || info->channels < 1 || info->rate <= 0) {
          dead = true;
          break;
        }
        int right = rightChannelOf(info->channels);
        for (long i = 0; i < n; ++i) {
          block[2 * i] = pcm[0][i];
          block[2 * i + 1] = pcm[right][i];
        }
        blockCount = static_cast<int>(n);
        blockIndex = 0;
        blockRate = static_cast<int>(info->rate);
        passProduced = true;
        return true;
      }
      // A hole is a gap in the data that decoding can continue after. Up to 63 are skipped per
      // call or pass; the 64th is handled like the end.
      if (n == OV_HOLE && ++holes < kMaxHoles) continue;
      // The end, or data that cannot be decoded: a looping sound that gave anything starts over.
      if (loop && passProduced && ov_pcm_seek(&vf, 0) == 0) {
        passProduced = false;
        blockStartsPass = true;
        holes = 0;
        continue;
      }
      dead = true;
    }
    return false;
  }

  bool nextFrame(float* f, bool& first) {
    while (blockIndex >= blockCount) {
      if (!refill()) return false;
    }
    first = blockStartsPass && blockIndex == 0;
    if (first) blockStartsPass = false;
    f[0] = block[2 * blockIndex];
    f[1] = block[2 * blockIndex + 1];
    ++blockIndex;
    // Source frames to advance per output frame: 22050 Hz gives 0.5, 48000 Hz about 1.088.
    // Updating it with each frame follows a rate change between chained links.
    step = static_cast<double>(blockRate) / kMixRate;
    return true;
  }
};

OggDecoder::OggDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OggDecoder::~OggDecoder() = default;

std::unique_ptr<OggDecoder> OggDecoder::open(std::shared_ptr<const std::string> bytes, bool loop) {
  if (!bytes || bytes->empty()) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  impl->loop = loop;
  ov_callbacks cb{};
  cb.read_func = &Impl::readCb;
  cb.seek_func = &Impl::seekCb;
  cb.tell_func = &Impl::tellCb;
  cb.close_func = nullptr;
  // vorbisfile keeps the Impl pointer for its callbacks, so the Impl must stay at this address;
  // moving the unique_ptr later leaves it in place.
  if (ov_open_callbacks(impl.get(), &impl->vf, nullptr, 0, cb) != 0) return nullptr;
  impl->opened = true;
  if (!ov_info(&impl->vf, -1)) return nullptr;
  return std::unique_ptr<OggDecoder>(new OggDecoder(std::move(impl)));
}

int OggDecoder::read(float* out, int frames) {
  Impl& d = *impl_;
  int n = 0;
  while (n < frames && !d.finished) {
    // Runs for the first output frame only, priming both ends of the interpolation; later frames
    // shift s1 into s0 below.
    if (!d.s0ok) {
      bool first = false;
      if (!d.nextFrame(d.s0, first)) {
        d.finished = true;
        break;
      }
      d.s0ok = true;
      if (first) d.position = 0;
      d.s1ok = d.nextFrame(d.s1, d.s1First);
      d.t = 0;
    }
    float w = static_cast<float>(d.t);
    // Without a following frame the last one is held. In a looping stream s1 is already the first
    // frame of the next pass, so the seam is interpolated like any other pair.
    out[2 * n] = d.s1ok ? d.s0[0] + (d.s1[0] - d.s0[0]) * w : d.s0[0];
    out[2 * n + 1] = d.s1ok ? d.s0[1] + (d.s1[1] - d.s0[1]) * w : d.s0[1];
    ++n;
    ++d.position;
    d.t += d.step;
    // One output frame may use up several source frames: with t at 0.5 and a step of 2, t becomes
    // 2.5 and the loop shifts twice, leaving 0.5.
    while (d.t >= 1.0) {
      d.t -= 1.0;
      if (!d.s1ok) {
        d.s0ok = false;
        d.finished = true;
        break;
      }
      d.s0[0] = d.s1[0];
      d.s0[1] = d.s1[1];
      // The count restarts when the first frame of a pass becomes s0, not when it is decoded,
      // because refill runs ahead of what is heard.
      if (d.s1First) d.position = 0;
      d.s1ok = d.nextFrame(d.s1, d.s1First);
    }
  }
  return n;
}

std::int64_t OggDecoder::position() const { return impl_->position; }

std::int64_t OggDecoder::lengthFrames() {
  Impl& d = *impl_;
  std::int64_t total = 0;
  long links = ov_streams(&d.vf);
  for (long i = 0; i < links; ++i) {
    vorbis_info* info = ov_info(&d.vf, static_cast<int>(i));
    ogg_int64_t samples = ov_pcm_total(&d.vf, static_cast<int>(i));
    if (!info || info->rate <= 0 || samples <= 0) continue;
    // Each link is converted at its own rate: 11025 samples at 22050 Hz count as 22050 device
    // frames. The division rounds down.
    total += samples * kMixRate / info->rate;
  }
  return total;
}

}  // namespace platform_internal
