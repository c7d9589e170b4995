// JPEG decoding on libjpeg: RGB scanlines widened to opaque RGBA.
//
// libjpeg's default error handler calls exit(); ours longjmps back into the step that failed.
// As with PNG, each step is a plain function with its own setjmp and the buffers come from the
// caller.
#include <cstdio>  // jpeglib.h needs FILE
#include <csetjmp>

#include <jpeglib.h>

#include "platform/video_internal.h"

namespace platform_internal {
namespace {

struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr) {}

struct JpegReader {
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
};

bool readHeader(JpegReader* r, const std::uint8_t* data, std::size_t size) {
  if (setjmp(r->errors.jump)) return false;
  jpeg_mem_src(&r->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&r->cinfo, TRUE);
  if (r->cinfo.jpeg_color_space == JCS_CMYK || r->cinfo.jpeg_color_space == JCS_YCCK) return false;
  // Same limit as for PNG, checked before the decoder allocates for the picture.
  if (r->cinfo.image_width > 8192 || r->cinfo.image_height > 8192) return false;
  r->cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&r->cinfo);
  return r->cinfo.output_components == 3 && r->cinfo.output_width > 0 && r->cinfo.output_height > 0;
}

bool readRows(JpegReader* r, std::uint8_t* rgba, std::uint8_t* rowBuffer) {
  if (setjmp(r->errors.jump)) return false;
  JDIMENSION width = r->cinfo.output_width;
  while (r->cinfo.output_scanline < r->cinfo.output_height) {
    std::uint8_t* out = rgba + static_cast<std::size_t>(r->cinfo.output_scanline) * width * 4;
    JSAMPROW row = rowBuffer;
    if (jpeg_read_scanlines(&r->cinfo, &row, 1) != 1) return false;
    for (JDIMENSION x = 0; x < width; ++x) {
      out[x * 4] = rowBuffer[x * 3];
      out[x * 4 + 1] = rowBuffer[x * 3 + 1];
      out[x * 4 + 2] = rowBuffer[x * 3 + 2];
      out[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&r->cinfo);
  return true;
}

bool createDecompressor(JpegReader* r) {
  if (setjmp(r->errors.jump)) return false;
  jpeg_create_decompress(&r->cinfo);
  return true;
}

}  // namespace

bool hasJpegSignature(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodeJpeg(const std::uint8_t* data, std::size_t size, Picture& out) {
  if (!hasJpegSignature(data, size)) return false;
  auto* r = new JpegReader{};
  r->cinfo.err = jpeg_std_error(&r->errors.mgr);
  r->errors.mgr.error_exit = onError;
  r->errors.mgr.output_message = onMessage;
  bool ok = false;
  if (createDecompressor(r)) {
    ok = readHeader(r, data, size);
    if (ok) {
      out.width = static_cast<int>(r->cinfo.output_width);
      out.height = static_cast<int>(r->cinfo.output_height);
      out.hasAlpha = false;
      out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
      std::vector<std::uint8_t> row(static_cast<std::size_t>(out.width) * 3);
      ok = readRows(r, out.rgba.data(), row.data());
    }
    jpeg_destroy_decompress(&r->cinfo);
  }
  delete r;
  if (!ok) out = Picture{};
  return ok;
}

}  // namespace platform_internal
