// Encodes the sound tests' tone with libvorbisenc.
#include "tests/assets/ogg_fixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

namespace {

// Builds an Ogg Vorbis file in memory: samples go through the Vorbis analysis into packets, the
// Ogg stream gathers packets into pages, and each page is appended to a string as header and body.
// The three header packets come first, then the audio, and the closing flush writes whatever is
// left in the stream.
void appendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string encodeToneOgg(double seconds) {
  constexpr int kRate = 22050;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  // The flush closes the header pages early, so the audio starts on a page of its own as the
  // format requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // Fractions are dropped: 0.5 seconds give 11025 frames.
  const int frames = static_cast<int>(seconds * kRate);
  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i) buffer[0][i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / kRate);
  vorbis_analysis_wrote(&dsp, frames);
  // Writing 0 samples marks the end of the stream; without it the last blocks would not come out.
  vorbis_analysis_wrote(&dsp, 0);

  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
    }
  }
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  // The block refers to the DSP state and that to info, so info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
