// PNG decoding on libpng's classic API, and the chunk walk that finds where a PNG ends.
//
// libpng reports errors by longjmp, so each step that can fail is a plain function with its own
// setjmp, and every C++ buffer is made by the caller before that step runs: no frame between
// setjmp and longjmp holds an object with a destructor.
#include <png.h>

#include <cstring>

#include "platform/video_internal.h"

namespace platform_internal {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

struct PngReader {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool hasAlpha = false;
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (n > reader->size - reader->pos) png_error(png, "read past the end of the data");
  std::memcpy(out, reader->data + reader->pos, n);
  reader->pos += n;
}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp, png_const_charp message) {
  debugLog(std::string("libpng warning: ") + message);
}

// Reads the header and sets up the conversion to 8-bit RGBA.
bool readHeader(PngReader* r) {
  if (setjmp(png_jmpbuf(r->png))) return false;
  png_set_read_fn(r->png, r, readBytes);
  png_set_user_limits(r->png, 8192, 8192);
  png_read_info(r->png, r->info);
  int colorType = png_get_color_type(r->png, r->info);
  r->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(r->png, r->info, PNG_INFO_tRNS) != 0;
  png_set_expand(r->png);
  png_set_strip_16(r->png);
  png_set_gray_to_rgb(r->png);
  png_set_add_alpha(r->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r->png);
  png_read_update_info(r->png, r->info);
  if (png_get_rowbytes(r->png, r->info) != png_get_image_width(r->png, r->info) * 4) return false;
  r->width = png_get_image_width(r->png, r->info);
  r->height = png_get_image_height(r->png, r->info);
  return true;
}

// Decodes into rows the caller made; png_read_end also checks everything up to IEND.
bool readRows(PngReader* r, png_bytepp rows) {
  if (setjmp(png_jmpbuf(r->png))) return false;
  png_read_image(r->png, rows);
  png_read_end(r->png, nullptr);
  return true;
}

}  // namespace

bool hasPngSignature(const std::uint8_t* data, std::size_t size) {
  return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0;
}

bool decodePng(const std::uint8_t* data, std::size_t size, Picture& out) {
  if (!hasPngSignature(data, size)) return false;
  PngReader r;
  r.data = data;
  r.size = size;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!r.png) return false;
  r.info = png_create_info_struct(r.png);
  bool ok = r.info && readHeader(&r);
  if (ok) {
    out.width = static_cast<int>(r.width);
    out.height = static_cast<int>(r.height);
    out.hasAlpha = r.hasAlpha;
    out.rgba.assign(static_cast<std::size_t>(r.width) * r.height * 4, 0);
    std::vector<png_bytep> rows(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * r.width * 4;
    ok = readRows(&r, rows.data());
  }
  png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
  if (!ok) out = Picture{};
  return ok;
}

PngFraming walkPngFraming(const std::string& bytes, std::size_t start, std::size_t& end) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t size = bytes.size();
  end = size;
  if (start > size) return PngFraming::Truncated;
  std::size_t left = size - start;
  if (left < 8) {
    // A cut-off signature is a truncated picture; other bytes are no picture at all.
    return left > 0 && std::memcmp(data + start, kPngSignature, left) == 0 ? PngFraming::Truncated
                                                                            : PngFraming::BadSignature;
  }
  if (!hasPngSignature(data + start, left)) return PngFraming::BadSignature;
  std::size_t pos = start + 8;
  for (;;) {
    if (size - pos < 8) return PngFraming::Truncated;
    std::uint32_t length = (std::uint32_t{data[pos]} << 24) | (std::uint32_t{data[pos + 1]} << 16) |
                           (std::uint32_t{data[pos + 2]} << 8) | std::uint32_t{data[pos + 3]};
    bool isEnd = std::memcmp(data + pos + 4, "IEND", 4) == 0;
    pos += 8;
    // Checked against what is left, so a corrupt length never reaches an allocation.
    if (length > size - pos || size - pos - length < 4) return PngFraming::Truncated;
    pos += length + 4;
    if (isEnd) {
      end = pos;
      return PngFraming::Complete;
    }
  }
}

}  // namespace platform_internal
