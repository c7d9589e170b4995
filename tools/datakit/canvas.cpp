// PNG and JPEG encoding for the data kit.
#include "tools/datakit/canvas.h"

#include <png.h>
#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/datakit/kit.h"

namespace kit {

// Moves pictures between Canvas memory and PNG or JPEG files. The encoders build the complete file
// in a string, and writePng and writeJpeg pass that to writeFileBytes, which creates folders and
// checks the stream. The readers return a Canvas of 8-bit RGBA, whatever pixel format the file
// had. JPEG carries no alpha, so its rows are repacked between three and four bytes per pixel.
Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), px(static_cast<std::size_t>(w) * h, fill) {}

namespace {

// The io pointer is the string that encodePng registers with png_set_write_fn, so output
// accumulates there piece by piece.
void pngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), len);
}
// Has to exist although there is nothing to flush: given a null flush function, libpng falls back
// to its stdio version, which would treat the string as a FILE.
void pngFlush(png_structp) {}

}  // namespace

std::string encodePng(const Canvas& c) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(c.height);
  // Rows point straight into the canvas without a copy, which relies on Rgba being four bytes in
  // r, g, b, a order. The cast just satisfies libpng's signature.
  for (int y = 0; y < c.height; ++y)
    rows[y] = reinterpret_cast<png_bytep>(const_cast<Rgba*>(&c.px[static_cast<std::size_t>(y) * c.width]));
  // libpng reports errors by jumping back here. The string and the row table are created above
  // this point so that the jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png encode failed");
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, c.width, c.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string encodeJpeg(const Canvas& c, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  // A null pointer and zero size tell jpeg_mem_dest to allocate and grow the buffer itself.
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = c.width;
  cinfo.image_height = c.height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Picks its defaults from in_color_space, so that field must be set before this call.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(c.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const Rgba* src = &c.px[static_cast<std::size_t>(cinfo.next_scanline) * c.width];
    for (int x = 0; x < c.width; ++x) {
      row[x * 3] = src[x].r;
      row[x * 3 + 1] = src[x].g;
      row[x * 3 + 2] = src[x].b;
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&cinfo, &rp, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The buffer and its size are final after jpeg_finish_compress, not before.
  std::string out(reinterpret_cast<const char*>(mem), memSize);
  jpeg_destroy_compress(&cinfo);
  // jpeg_destroy_compress does not release the output buffer; it belongs to the caller and came
  // from malloc.
  free(mem);
  return out;
}

void writePng(const std::filesystem::path& path, const Canvas& c) { writeFileBytes(path, encodePng(c)); }
void writeJpeg(const std::filesystem::path& path, const Canvas& c, int quality) {
  writeFileBytes(path, encodeJpeg(c, quality));
}

Canvas readPng(const std::filesystem::path& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) throw std::runtime_error("png read failed: " + path.string());
  // Asking for RGBA between the begin and finish calls makes libpng convert palette, grey or
  // 16-bit files.
  img.format = PNG_FORMAT_RGBA;
  Canvas c(img.width, img.height);
  // A row stride of 0 means tightly packed rows, which is how Canvas stores them.
  if (!png_image_finish_read(&img, nullptr, c.px.data(), 0, nullptr)) throw std::runtime_error("png decode failed");
  return c;
}

Canvas readJpeg(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("jpeg read failed: " + path.string());
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Must come after the header is read, which sets a default, and before decompression starts.
  // Grey files are expanded to RGB this way.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is set by jpeg_start_decompress, so the canvas cannot be made earlier.
  Canvas c(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  std::vector<unsigned char> row(static_cast<std::size_t>(c.width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rp = row.data();
    jpeg_read_scanlines(&cinfo, &rp, 1);
    for (int x = 0; x < c.width; ++x) c.at(x, y) = {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return c;
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps: if the file did not open, the write leaves the stream in a failed
  // state too.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kit
