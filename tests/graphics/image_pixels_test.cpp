// CPU pixels: createImage, lockImage, TPixmap's Paste, handles, and drawing after a write.
#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;

// Compares pixels written by the CPU with what the image stores and what a captured frame shows.
// An image is locked, written through its pixmap and unlocked before it is read back or drawn,
// while the Paste cases work on pixmaps that belong to no image. Handles are checked directly on
// the image's fields.
class ImagePixels : public harness::GameTest {};

TEST_F(ImagePixels, CreatedImagesStartTransparentBlack) {
  Image image = createImage(960, 620);
  ASSERT_TRUE(image);
  EXPECT_EQ(imageWidth(image), 960);
  EXPECT_EQ(imageHeight(image), 620);
  EXPECT_EQ(image->handle_x, 0.0f);
  std::vector<std::uint8_t> pixels = platform::testing::readImagePixels(image);
  ASSERT_EQ(pixels.size(), 960u * 620u * 4u);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
  EXPECT_EQ(imageSource(image), "created 960x620");
  EXPECT_FALSE(createImage(0, 10));
  EXPECT_FALSE(createImage(10, -1));
}

TEST_F(ImagePixels, LockGivesTheImagesOwnPixelsAndUnlockUploadsThem) {
  Image image = createImage(2, 2);
  // Drawing first makes the later write reach a texture already in use, not one that is created
  // only after the write.
  harness::runFrames(1, [&](int) { drawImage(image, 40, 40); });  // its texture exists now
  Pixmap pixmap = lockImage(image, 0, 1, 1);
  ASSERT_TRUE(pixmap);
  // Two pixels of 4 bytes each make a row of 8 bytes.
  EXPECT_EQ(pixmap->pitch(), 8);
  pixmap->WritePixel(1, 0, 0xFF2010FF);
  pixmap->WritePixel(5, 0, 0xFFFFFFFF);  // outside: nothing
  EXPECT_EQ(pixmap->ReadPixel(-1, 0), 0u);
  unlockImage(image);
  // Byte 4 is the red of pixel (1, 0), the second pixel of the first row.
  EXPECT_EQ(platform::testing::readImagePixels(image)[4], 0xFF);
  platform::testing::Frame frame = harness::runFrames(1, [&](int) { drawImage(image, 40, 40); });
  EXPECT_TRUE(rgbNear(frame.pixel(41, 40), 255, 32, 16, 0));
  // The shift drops the alpha; the untouched pixel is transparent, so the cleared black screen
  // shows through.
  EXPECT_EQ(frame.pixel(40, 40) >> 8, 0u);
  EXPECT_FALSE(lockImage(nullptr));
  EXPECT_FALSE(lockImage(image, 1)) << "only frame 0 exists";
}

struct PasteCase {
  const char* name;
  int x, y;
  std::vector<std::uint32_t> expected;  // the 3 x 3 target afterwards
};

class Paste : public ImagePixels, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, ReplacesPixelsAlphaIncludedAndDropsWhatFallsOutside) {
  TPixmap target(3, 3);
  for (int i = 0; i < 9; ++i) target.WritePixel(i % 3, i / 3, 0x111111FF);
  TPixmap source(2, 2);
  source.WritePixel(0, 0, 0xA0000001);
  // Each source pixel has its own value, so a swapped row or column shows up in the result.
  source.WritePixel(1, 0, 0xB0000002);
  source.WritePixel(0, 1, 0xC0000003);
  source.WritePixel(1, 1, 0x00000000);  // transparent replaces too
  target.Paste(source, GetParam().x, GetParam().y);
  std::vector<std::uint32_t> got;
  for (int i = 0; i < 9; ++i) got.push_back(target.ReadPixel(i % 3, i / 3));
  EXPECT_EQ(got, GetParam().expected) << GetParam().name;
}

constexpr std::uint32_t o = 0x111111FF;
// For "left edge" at (-1, 1), source pixel (1, 0) lands on (0, 1), index 3, and (1, 1) on (0, 2),
// index 6. The source column x = 0 would land at -1 and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Offsets, Paste,
    ::testing::Values(
        PasteCase{"inside", 0, 0, {0xA0000001, 0xB0000002, o, 0xC0000003, 0, o, o, o, o}},
        PasteCase{"negative offsets", -1, -1, {0, o, o, o, o, o, o, o, o}},
        PasteCase{"bottom-right corner", 2, 2, {o, o, o, o, o, o, o, o, 0xA0000001}},
        PasteCase{"left edge", -1, 1, {o, o, o, 0xB0000002, o, o, 0, o, o}},
        PasteCase{"wholly outside", 3, -5, {o, o, o, o, o, o, o, o, o}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ImagePixels, CopiesOfAViewOwnTheirPixels) {
  Image image = solidImage(2, 1, 0x102030FF);
  // Copies the pixmap object itself, not the handle to it. Clearing the copy must leave the
  // image's first red byte at 0x10.
  TPixmap copy = *lockImage(image, 0, 1, 0);
  copy.WritePixel(0, 0, 0);
  EXPECT_EQ(platform::testing::readImagePixels(image)[0], 0x10);
}

TEST_F(ImagePixels, MidHandleKeepsHalfPixels) {
  Image image = createImage(5, 3);
  midHandleImage(image);
  // Integer halving would give 2 and 1 for a 5 x 3 image.
  EXPECT_EQ(image->handle_x, 2.5f);
  EXPECT_EQ(image->handle_y, 1.5f);
  setImageHandle(image, -1, 7);
  EXPECT_EQ(image->handle_x, -1.0f);
  EXPECT_EQ(image->handle_y, 7.0f);
  midHandleImage(nullptr);
  EXPECT_EQ(imageWidth(nullptr), 0);
}

}  // namespace
