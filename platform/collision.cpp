// Pixel-exact collision of two images through their 1-bit opaque masks.
#include <algorithm>
#include <cmath>

#include "platform/image_data.h"

namespace platform_internal {

// Reads `width * height * 4` bytes from `pixels`, so the CPU copy must be present. Bits past the
// last column stay 0, and imagesCollide counts on `opaque` and `wordsPerRow` matching the image's
// size.
void buildCollisionMask(TImageData& d) {
  d.wordsPerRow = (d.width + 63) / 64;
  d.opaque.assign(static_cast<std::size_t>(d.wordsPerRow) * d.height, 0);
  for (int y = 0; y < d.height; ++y) {
    const std::uint8_t* row = d.pixels.data() + static_cast<std::size_t>(y) * d.width * 4;
    std::uint64_t* bits = d.opaque.data() + static_cast<std::size_t>(y) * d.wordsPerRow;
    for (int word = 0; word < d.wordsPerRow; ++word) {
      std::uint64_t w = 0;
      // Pixels in this word: a width of 70 gives 64, then 6, and those 6 all go through the
      // single-pixel loop below.
      int end = std::min(d.width - word * 64, 64);
      const std::uint8_t* alpha = row + word * 64 * 4 + 3;
      // Eight pixels a byte: the alpha's top bit is alpha >= 128.
      int k = 0;
      for (; k + 8 <= end; k += 8) {
        const std::uint8_t* a = alpha + k * 4;
        const unsigned byte = (a[0] >> 7) | (a[4] >> 7) << 1 | (a[8] >> 7) << 2 | (a[12] >> 7) << 3 |
                              (a[16] >> 7) << 4 | (a[20] >> 7) << 5 | (a[24] >> 7) << 6 | (a[28] >> 7) << 7;
        w |= std::uint64_t{byte} << k;
      }
      for (; k < end; ++k) w |= std::uint64_t{alpha[k * 4] >= 128} << k;
      bits[word] = w;
    }
  }
}

namespace {

// 64 mask bits of a row starting at bit `at` (bits past the row read 0).
std::uint64_t bitsAt(const std::uint64_t* row, int words, int at) {
  // `at` must not be negative. With `at` 70, word 1 shifted by 6 supplies pixels 70 to 127, and
  // word 2 fills the top six bits with pixels 128 to 133.
  int word = at / 64, shift = at % 64;
  std::uint64_t low = word < words ? row[word] >> shift : 0;
  // A zero shift is left out because shifting a 64-bit value by 64 is undefined.
  std::uint64_t high = shift && word + 1 < words ? row[word + 1] << (64 - shift) : 0;
  return low | high;
}

struct Placed {
  const TImageData* data;
  std::int64_t left, top;
};

// Far off (or not a number) goes where nothing can overlap, never into an overflowing cast.
std::int64_t screenEdge(double v) {
  // NaN fails the comparison too. Floor, unlike a bare cast, takes -0.5 to -1, so rounding goes
  // the same way on both sides of zero.
  return std::fabs(v) < 1e12 ? static_cast<std::int64_t>(std::floor(v)) : std::int64_t{1} << 50;
}

Placed place(const Image& image, float x, float y) {
  return {image->data.get(), screenEdge(x - image->handle_x), screenEdge(y - image->handle_y)};
}

}  // namespace
}  // namespace platform_internal

int imagesCollide(const Image& a, float ax, float ay, int af, const Image& b, float bx, float by, int bf) {
  using namespace platform_internal;
  if (!a || !b || !a->data || !b->data || af != 0 || bf != 0) return 0;
  Placed pa = place(a, ax, ay), pb = place(b, bx, by);
  // The two rectangles' overlap on screen.
  std::int64_t x0 = std::max(pa.left, pb.left), y0 = std::max(pa.top, pb.top);
  std::int64_t x1 = std::min(pa.left + pa.data->width, pb.left + pb.data->width);
  std::int64_t y1 = std::min(pa.top + pa.data->height, pb.top + pb.data->height);
  // Images that only touch at an edge do not collide.
  if (x1 <= x0 || y1 <= y0) return 0;
  int span = static_cast<int>(x1 - x0);
  for (std::int64_t y = y0; y < y1; ++y) {
    const std::uint64_t* rowA = pa.data->opaque.data() + (y - pa.top) * pa.data->wordsPerRow;
    const std::uint64_t* rowB = pb.data->opaque.data() + (y - pb.top) * pb.data->wordsPerRow;
    // `x0` is the larger left edge, so neither start is negative and at least one is 0.
    int startA = static_cast<int>(x0 - pa.left), startB = static_cast<int>(x0 - pb.left);
    for (int k = 0; k < span; k += 64) {
      std::uint64_t both = bitsAt(rowA, pa.data->wordsPerRow, startA + k) & bitsAt(rowB, pb.data->wordsPerRow, startB + k);
      // Keeps only columns before `x1`: a span of 70 leaves 6 bits in the second pass, mask 0x3F.
      // A full 64 skips this, as that shift would be undefined.
      if (span - k < 64) both &= (std::uint64_t{1} << (span - k)) - 1;
      if (both) return 1;
    }
  }
  return 0;
}
