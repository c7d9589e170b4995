// Manual-audio platform start, fixture folder and a small libvorbisenc encoder for test sounds.
#include "tests/sound/sound_fixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace soundtest {

namespace {

// Builds Ogg Vorbis test sounds in memory and stores them in a temporary folder that serves as the
// base folder of a manually clocked platform. Samples go from sine through encodeOgg to
// writeFixture, whose returned relative name is what loadSound receives. The folder path is shared
// state: it stays empty until SetUpTestSuite fills it, so fixtures must be written after that.
std::string& fixtureDir() {
  static std::string dir;
  return dir;
}

void appendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string encodeOgg(const std::vector<float>& samples, int channels, int rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) return {};
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);

  std::string out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing closes the page after the three headers even though it isn't full, because Vorbis in
  // Ogg requires audio to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) appendPage(out, page);

  // Moves each finished block through analysis and bitrate management into the Ogg stream. Only
  // pages that are ready come out here; a partly filled one waits for the flush at the end.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) appendPage(out, page);
      }
    }
  };
  std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  for (std::size_t at = 0; at < frames;) {
    // Feeds at most 1024 frames at a time: 4410 frames go in as four full chunks and one of 314.
    int n = static_cast<int>(std::min<std::size_t>(1024, frames - at));
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c];
    vorbis_analysis_wrote(&vd, n);
    drain();
    at += static_cast<std::size_t>(n);
  }
  // Writing zero samples marks the end of the stream, so the encoder releases its last blocks;
  // without it the tail would be lost.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) appendPage(out, page);

  // Teardown runs roughly backwards, with vi last because the encoder state still refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<float> sine(int frames, int channels, int rate, double hz, double amp, bool leftOnly) {
  std::vector<float> s(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    float v = static_cast<float>(amp * std::sin(2 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) s[static_cast<std::size_t>(i) * channels + c] = leftOnly && c > 0 ? 0.0f : v;
  }
  return s;
}

std::string writeFixture(const std::string& name, const std::string& bytes) {
  std::filesystem::path p = std::filesystem::path(fixtureDir()) / name;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // anything loads the file.
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  invalidatePathCache();
  return name;
}

Sound loadEffect() {
  // Encoding happens once per process, but the file is written again on each call.
  static const std::string bytes = encodeOgg(sine(kEffectFrames, 1, 44100, 441, 0.5), 1, 44100);
  return loadSound(writeFixture("data/sound/effect.ogg", bytes));
}

Sound loadLoop() {
  static const std::string bytes = encodeOgg(sine(kLoopFrames, 1, 44100, 220.5, 0.5), 1, 44100);
  return loadSound(writeFixture("data/music/loop.ogg", bytes), kSoundLoop);
}

bool anySound(const std::vector<std::int16_t>& mix) {
  for (std::int16_t s : mix)
    if (s != 0) return true;
  return false;
}

void SoundTest::SetUpTestSuite() {
  static bool started = false;
  if (started) return;
  started = true;
  // mkdtemp replaces the X characters in place, so this must be a writable array.
  char pattern[] = "/tmp/korvalo-sound-XXXXXX";
  fixtureDir() = mkdtemp(pattern);
  std::atexit([] { std::filesystem::remove_all(fixtureDir()); });
  PlatformConfig config;
  config.video = VideoBackend::Dummy;
  config.softwareRenderer = true;
  config.audio = AudioBackend::Manual;
  config.manualClock = true;
  config.baseDir = fixtureDir();
  config.appDataDir = fixtureDir() + "/appdata";
  config.lockDir = fixtureDir();
  platformStart(config);
}

void SoundTest::SetUp() {
  platform::testing::resetForTest();
  platform::testing::setBaseDir(fixtureDir());
}

}  // namespace soundtest
