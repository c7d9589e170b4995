// The headless harness: one dummy-driver platform per process, the frame loop, fixture bytes.
#include "tools/harness/harness.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace harness {
namespace fs = std::filesystem;

namespace {

std::string gStartFolder;
bool gStarted = false;

}  // namespace

void startPlatform() {
  // Later calls do nothing, so the first one fixes the base folder for the whole process.
  if (gStarted) return;
  gStarted = true;
  gStartFolder = fs::current_path().string();
  PlatformConfig config;
  config.video = VideoBackend::Dummy;
  config.softwareRenderer = true;
  config.audio = AudioBackend::Manual;
  config.manualClock = true;
  config.baseDir = gStartFolder;
  platformStart(config);
  setAppTitle("Korvalo");
  openGraphics(1024, 768, 0, 60, 0);
}

// Remembers the folder on first use, so a later change of the working directory does not alter the
// answer. startPlatform() takes it afresh when it first runs.
const std::string& startFolder() {
  if (gStartFolder.empty()) gStartFolder = fs::current_path().string();
  return gStartFolder;
}

// Each pass clears, draws, flips and then waits on the timer. The callback gets the pass number
// from 0 and may be empty.
platform::testing::Frame runFrames(int n, const std::function<void(int)>& frameFn) {
  Timer frame = createTimer(40);
  for (int pass = 0; pass < n; ++pass) {
    clearScreen();
    if (frameFn) frameFn(pass);
    // The capture is requested before the last flip, since it applies to the next frame shown.
    // With n at 0 nothing is requested, and the result is whatever was captured earlier.
    if (pass == n - 1) platform::testing::captureNextFrame();
    flipBuffers(1);
    waitTimer(frame);
  }
  freeTimer(frame);
  return platform::testing::lastCapturedFrame();
}

platform::testing::Frame grabFrame() { return platform::testing::readFrame(); }

// --- Fixture bytes ---

void writeBytes(const std::string& path, const std::string& bytes) {
  // A bare file name has an empty parent, which names no folder to create.
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives nullopt, while an empty file gives an empty string.
std::optional<std::string> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Highest byte first, as PNG and the zlib checksum store numbers: 1024 becomes 00 00 04 00.
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Keeps the low 16 bits only: 0x12345 becomes 45 23.
std::string le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch. The text "123456789" yields 0xCBF43926.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string pngChunk(const std::string& type, const std::string& data) {
  // The length counts the data alone, but the checksum covers type and data. An empty IEND chunk
  // is thus 12 bytes: length, type and checksum.
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

std::string pngSignature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

std::string pngHeader(int width, int height, int bitDepth, int colourType) {
  std::string data = be32(width) + be32(height);
  data += static_cast<char>(bitDepth);
  data += static_cast<char>(colourType);
  data += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
  return pngChunk("IHDR", data);
}

// Wraps the bytes in a valid zlib stream without compressing them, so the output is fully
// predictable from the input.
std::string zlibStored(const std::string& raw) {
  // The two header bytes read as one number must divide by 31: 0x7801 is 30721, or 31 times 991.
  std::string out = "\x78\x01";
  std::size_t at = 0;
  // A stored block holds at most 65535 bytes, so 70000 bytes make blocks of 65535 and 4465.
  // Testing at the end gives empty input its one required final block.
  do {
    std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    // The length is followed by its ones' complement, which decoders check.
    out += le16(static_cast<std::uint32_t>(n)) + le16(static_cast<std::uint32_t>(~n & 0xFFFF));
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 over the raw bytes, not the blocks. For the single byte "a" both sums are 98, giving
  // 0x00620062.
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return out + be32((b << 16) | a);
}

// The rows go in as given, so each must already start with its filter byte and be packed to the
// bit depth: a row of two 8-bit RGB pixels is 7 bytes.
std::string simplePng(int width, int height, int bitDepth, int colourType, const std::string& rows,
                      const std::string& chunksBeforeData) {
  return pngSignature() + pngHeader(width, height, bitDepth, colourType) + chunksBeforeData +
         pngChunk("IDAT", zlibStored(rows)) + pngChunk("IEND", "");
}

// Expects width * height * 3 bytes without row padding. The standard error handler ends the
// process on a fatal libjpeg error, so there is no failure result.
std::string encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  // Starting from null makes libjpeg allocate the buffer and grow it as needed; it stays the
  // caller's to free, even after the compressor is destroyed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The cast only satisfies libjpeg's non-const row type. Writing a row advances next_scanline,
    // which moves the loop on.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

bool decodePngBare(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Declared before setjmp so that a jump back on an error does not bypass its construction or
  // destruction.
  std::vector<png_bytep> rows;
  // libpng reports errors by jumping back here, which then returns false. The output arguments may
  // already have been changed by that time.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Together these steps turn palette, grey, 16-bit and alpha-less pictures into 8-bit RGBA; the
  // 0xFF filler makes pictures without transparency opaque.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations, so that the rows read below have the converted layout of four
  // bytes per pixel.
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  rows.resize(height);
  // The row pointers point into rgba, which therefore has its final size first and must not be
  // resized until reading ends.
  for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

}  // namespace harness
