// The Windows ICO reader behind setWindowIcon: one entry, as a PNG or a bottom-up DIB.
#include <cstring>

#include "platform/video_internal.h"

namespace platform_internal {
namespace {

// Every read is bounds-checked against the file: a garbage icon simply is no icon.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  // Compares n with size - at rather than adding at + n, so a huge offset taken from the file
  // cannot wrap around. The test on at comes first because the subtraction would underflow without
  // it.
  bool has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
  // u16 and u32 read little-endian and check nothing themselves; the caller must have covered the
  // range with has.
  std::uint32_t u16(std::size_t at) const { return data[at] | (data[at + 1] << 8); }
  std::uint32_t u32(std::size_t at) const {
    // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 does
    // not fit a signed int.
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (std::uint32_t{data[at + 3]} << 24);
  }
};

// The 32 x 32 entry if there is one, else the first.
bool pickEntry(const Bytes& file, std::size_t& offset, std::size_t& length) {
  if (!file.has(0, 6) || file.u16(0) != 0 || file.u16(2) != 1) return false;
  std::size_t count = file.u16(4);
  // A 6-byte header is followed by 16 bytes per entry, so three entries need 54 bytes.
  if (count == 0 || !file.has(6, count * 16)) return false;
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = file.data + 6 + i * 16;
    if (entry[0] == 32 && entry[1] == 32) {
      chosen = i;
      break;
    }
  }
  std::size_t at = 6 + chosen * 16;
  // Within an entry the data length sits at byte 8 and the file offset at byte 12. If the chosen
  // entry's range leaves the file, no other entry is tried.
  length = file.u32(at + 8);
  offset = file.u32(at + 12);
  return length > 0 && file.has(offset, length);
}

// Expects header, palette, colour rows and mask rows in this order. Every refusal comes before out
// is touched.
bool decodeDib(const Bytes& dib, Picture& out) {
  if (!dib.has(0, 40)) return false;
  std::uint32_t headerSize = dib.u32(0);
  auto width = static_cast<std::int32_t>(dib.u32(4));
  auto doubledHeight = static_cast<std::int32_t>(dib.u32(8));
  std::uint32_t bpp = dib.u16(14);
  std::uint32_t compression = dib.u32(16);
  std::uint32_t coloursUsed = dib.u32(32);
  // The height counts the colour rows and the AND mask rows.
  int height = doubledHeight / 2;
  // A doubled height of 1 halves to 0 and a negative one (top-down rows) never becomes positive,
  // so both are refused here.
  if (headerSize < 40 || compression != 0 || width < 1 || width > 256 || height < 1 || height > 256) return false;
  if (bpp != 32 && bpp != 24 && bpp != 8) return false;
  std::size_t paletteSize = 0;
  if (bpp == 8) {
    if (coloursUsed > 256) return false;
    // A colour count of 0 stands for all 256. Each entry takes 4 bytes, so 16 colours give 64.
    paletteSize = (coloursUsed ? coloursUsed : 256) * 4;
  }
  std::size_t paletteAt = headerSize;
  std::size_t colourAt = paletteAt + paletteSize;
  // Rows are padded to whole 32-bit words: 33 pixels of 24 bits are 792 bits, which gives 25 words
  // or 100 bytes. The mask row of the same picture takes 2 words.
  std::size_t colourStride = (static_cast<std::size_t>(width) * bpp + 31) / 32 * 4;
  std::size_t maskAt = colourAt + colourStride * height;
  std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  if (!dib.has(paletteAt, paletteSize) || !dib.has(colourAt, colourStride * height)) return false;
  // Absent mask rows do not reject the icon; transparency then comes from the colour data alone.
  bool hasMask = dib.has(maskAt, maskStride * height);

  out.width = width;
  out.height = height;
  out.hasAlpha = true;
  out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  bool anyAlpha = false;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* src = dib.data + colourAt + colourStride * row;
    // Rows are stored bottom up, so row 0 of the data lands in the picture's last row.
    std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
    for (int x = 0; x < width; ++x) {
      std::uint8_t b, g, r, a = 255;
      if (bpp == 8) {
        std::size_t entry = src[x] * 4u;
        // An index past a short palette falls back to colour 0: with 16 colours, index 16 gives 64
        // + 4 > 64.
        if (entry + 4 > paletteSize) entry = 0;
        b = dib.data[paletteAt + entry];
        g = dib.data[paletteAt + entry + 1];
        r = dib.data[paletteAt + entry + 2];
      } else {
        const std::uint8_t* p = src + x * (bpp / 8);
        b = p[0];
        g = p[1];
        r = p[2];
        if (bpp == 32) a = p[3];
      }
      if (bpp == 32 && a) anyAlpha = true;
      dst[x * 4] = r;
      dst[x * 4 + 1] = g;
      dst[x * 4 + 2] = b;
      dst[x * 4 + 3] = a;
    }
  }
  // Icons without a usable alpha channel take their transparency from the AND mask (1 = clear).
  if ((bpp != 32 || !anyAlpha) && hasMask) {
    for (int row = 0; row < height; ++row) {
      const std::uint8_t* mask = dib.data + maskAt + maskStride * row;
      std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
      // The leftmost pixel is the high bit of a byte: x = 10 reads byte 1 shifted right by 5.
      for (int x = 0; x < width; ++x) dst[x * 4 + 3] = (mask[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    }
  } else if (bpp == 32 && !anyAlpha) {
    // With alpha 0 everywhere and no mask rows the icon would be invisible, so it is made opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  }
  return true;
}

}  // namespace

bool decodeIco(const std::string& bytes, Picture& out) {
  Bytes file{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  std::size_t offset = 0, length = 0;
  if (!pickEntry(file, offset, length)) return false;
  Bytes entry{file.data + offset, length};
  bool ok = hasPngSignature(entry.data, entry.size) ? decodePng(entry.data, entry.size, out) : decodeDib(entry, out);
  // A failed decode leaves out empty, while a failed pickEntry leaves it as the caller passed it.
  if (!ok) out = Picture{};
  return ok;
}

}  // namespace platform_internal
