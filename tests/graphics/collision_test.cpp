// Pixel-exact collision: placement by handle with floor, alpha threshold 128, scale ignored.
#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;

class Collision : public harness::GameTest {};

struct CollideCase {
  const char* name;
  float cellX, cellY;    // the 4 x 4 cell, handle at its centre (2, 2)
  float probeX, probeY;  // the 1 x 1 probe, handle (0, 0)
  int expected;
};

class CellAndProbe : public Collision, public ::testing::WithParamInterface<CollideCase> {};

// With its handle at (2, 2) the cell at (100, 100) covers 98 to 101 both ways, of which the
// columns 98 to 100 can collide. Fractions are floored after the handle is taken off: -0.5 - 2
// gives -2.5 and so column -3, where cutting off the fraction would give -2 and miss the probe.
TEST_P(CellAndProbe, PlacesEachImageByItsHandle) {
  // The cell's right column is translucent (alpha 127): it never collides.
  std::vector<std::uint32_t> pixels(16, 0xFFFFFFFF);
  for (int y = 0; y < 4; ++y) pixels[y * 4 + 3] = 0xFFFFFF7F;
  Image cell = imageOf(4, 4, pixels);
  midHandleImage(cell);
  // Alpha 128 is the lowest value that collides, and the black colour shows that only the alpha
  // counts.
  Image probe = solidImage(1, 1, 0x00000080);
  setDrawScale(3, 3);  // ignored
  setDrawRotation(45);
  const CollideCase& c = GetParam();
  EXPECT_EQ(imagesCollide(cell, c.cellX, c.cellY, 0, probe, c.probeX, c.probeY, 0), c.expected) << c.name;
  // The answer must not depend on which image comes first.
  EXPECT_EQ(imagesCollide(probe, c.probeX, c.probeY, 0, cell, c.cellX, c.cellY, 0), c.expected) << c.name << " swapped";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, CellAndProbe,
    ::testing::Values(CollideCase{"top-left opaque pixel", 100, 100, 98, 98, 1},
                      CollideCase{"left of the cell", 100, 100, 97, 98, 0},
                      CollideCase{"translucent column", 100, 100, 101, 99, 0},
                      CollideCase{"last opaque column", 100, 100, 100, 101, 1},
                      CollideCase{"below the cell", 100, 100, 99, 102, 0},
                      CollideCase{"fractions floor", 100.9f, 100.9f, 98.5f, 98.9f, 1},
                      CollideCase{"negative coordinates floor down", -0.5f, 1, -3, 0, 1},
                      CollideCase{"just past after flooring", -0.5f, 1, -4, 0, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(Collision, WideMasksCompareAcrossWordBoundaries) {
  // 150-pixel rows, one opaque pixel each, at columns that straddle 64-bit words.
  auto dot = [](int at) {
    std::vector<std::uint32_t> row(150, 0);
    row[at] = 0xFFFFFFFF;
    return imageOf(150, 1, row);
  };
  // Bit 70 lies in the second 64-bit word of its row and bit 130 in the third, so a match needs a
  // shift that carries bits from one word to another.
  Image a = dot(70), b = dot(130);
  // 130 - 60 = 70 puts both dots in the same column; one column more or less separates them.
  EXPECT_EQ(imagesCollide(a, 0, 0, 0, b, -60, 0, 0), 1);
  EXPECT_EQ(imagesCollide(a, 0, 0, 0, b, -59, 0, 0), 0);
  EXPECT_EQ(imagesCollide(a, 0, 0, 0, b, -61, 0, 0), 0);
  // Both images are moved here: 130 + 3 and 70 + 63 meet in column 133.
  EXPECT_EQ(imagesCollide(b, 3, 0, 0, a, 63, 0, 0), 1);
}

TEST_F(Collision, NoneFramesAndDistantImagesNeverCollide) {
  Image square = solidImage(4, 4, 0xFFFFFFFF);
  EXPECT_EQ(imagesCollide(square, 0, 0, 0, nullptr, 0, 0, 0), 0);
  // The square has a single frame, number 0, so frame 1 has no pixels to compare.
  EXPECT_EQ(imagesCollide(square, 0, 0, 1, square, 0, 0, 0), 0);
  // 1e30 is far beyond the range of an int, so the position must not be turned into a pixel column
  // unchecked.
  EXPECT_EQ(imagesCollide(square, 0, 0, 0, square, 1e30f, 0, 0), 0);
  // The control case: moved by (3, 3), the two squares share just one corner pixel.
  EXPECT_EQ(imagesCollide(square, 0, 0, 0, square, 3, 3, 0), 1);
}

TEST_F(Collision, WrittenPixelsCountAfterUnlock) {
  Image blank = createImage(2, 2);
  Image probe = solidImage(1, 1, 0xFFFFFFFF);
  // Asking before the write matters: a collision mask kept from this call would be out of date
  // once the pixel is set.
  EXPECT_EQ(imagesCollide(blank, 0, 0, 0, probe, 1, 1, 0), 0);
  Pixmap pixmap = lockImage(blank, 0, 1, 1);
  // Black with full alpha; the new pixel counts by its alpha alone.
  pixmap->WritePixel(1, 1, 0x000000FF);
  unlockImage(blank);
  EXPECT_EQ(imagesCollide(blank, 0, 0, 0, probe, 1, 1, 0), 1);
}

TEST_F(Collision, BlackMaskedAtLoadNeverCollides) {
  // An opaque black picture without alpha loses its black under the default flags.
  std::string rows = std::string("\0\0\0\0", 4);
  harness::writeBytes(scratchFolder() + "probe.png", harness::simplePng(1, 1, 8, 2, rows));
  platform::testing::setBaseDir(scratchFolder());
  // The same file is loaded twice, so the load flags are the only difference between the two
  // results.
  Image masked = loadImage("probe.png", -1), plain = loadImage("probe.png", 0);
  Image square = solidImage(4, 4, 0xFFFFFFFF);
  EXPECT_EQ(imagesCollide(masked, 1, 1, 0, square, 0, 0, 0), 0);
  EXPECT_EQ(imagesCollide(plain, 1, 1, 0, square, 0, 0, 0), 1);
}

}  // namespace
