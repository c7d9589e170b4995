// Small pictures share atlas pages and drop their CPU copies once uploaded: drawing, locking and
// reading them back must still give exactly what a picture of its own would.
#include <cstdlib>

#include "tests/child_process.h"
#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;
using platform::testing::Frame;
using platform::testing::imageMemory;
using platform::testing::ImageMemory;

class AtlasPictures : public FilesTest {
 protected:
  static ImageMemory since(const ImageMemory& before) {
    ImageMemory now = imageMemory();
    return {now.images - before.images, now.cpuPixelBytes - before.cpuPixelBytes, now.textures - before.textures,
            now.textureBytes - before.textureBytes};
  }
};

TEST_F(AtlasPictures, ShareAPageDrawInOrderAndNeverBleed) {
  const ImageMemory before = imageMemory();
  Image red = loadImage(put("red.png", solidPng(4, 4, 0xFF0000FF)), -1);
  Image green = loadImage(put("green.png", solidPng(4, 4, 0x00FF00FF)), -1);
  ASSERT_TRUE(red && green);
  Frame frame = harness::runFrames(2, [&](int) {
    setBlendMode(3);
    drawImage(red, 10, 10);
    setDrawAlpha(0.5f);
    drawImage(green, 12, 12);
    drawImage(red, 13, 13);  // over the green, which is over the first red
    setDrawAlpha(1);
    // Scaled and filtered: the edges sample the picture's own border, never its neighbour.
    setDrawScale(8, 8);
    drawImage(red, 100, 100);
    setDrawScale(1, 1);
    // A clip that changes between two draws of one page.
    setViewport(200, 200, 2, 2);
    drawImage(green, 200, 200);
    setViewport(0, 0, 1024, 768);
    drawImage(green, 210, 200);
  });
  const ImageMemory grown = since(before);
  EXPECT_EQ(grown.textures, 1u) << "both pictures in one page";
  EXPECT_EQ(grown.cpuPixelBytes, 0u) << "no CPU copies once uploaded";

  EXPECT_TRUE(rgbNear(frame.pixel(11, 11), 255, 0, 0));
  EXPECT_TRUE(rgbNear(frame.pixel(12, 12), 128, 127, 0)) << "green at half over red";
  EXPECT_TRUE(rgbNear(frame.pixel(13, 13), 191, 64, 0)) << "red at half over that, in the order drawn";
  for (int d : {0, 1, 15, 16, 31}) {
    EXPECT_TRUE(rgbNear(frame.pixel(100 + d, 100 + 31 - d), 255, 0, 0)) << "scaled red at " << d;
  }
  EXPECT_TRUE(rgbNear(frame.pixel(100 + 32, 100), 0, 0, 0)) << "nothing right of the scaled picture";
  EXPECT_TRUE(rgbNear(frame.pixel(201, 201), 0, 255, 0));
  EXPECT_TRUE(rgbNear(frame.pixel(202, 202), 0, 0, 0)) << "clipped";
  EXPECT_TRUE(rgbNear(frame.pixel(213, 203), 0, 255, 0)) << "unclipped again";
}

// The picture copies its edge around itself in a page, so filtering at its border reads what a
// texture of its own would read. Only a renderer that filters across the picture's border shows
// the difference (the software renderer stretches within it), so the frames are drawn in a child
// on SDL's offscreen driver, which renders with OpenGL and needs no display.
constexpr int kNoAcceleratedRenderer = 77;

void compareScaledEdgesInChild() {
  const child_test::ScratchFolder scratch;
  const std::string& dir = scratch.path;
  PlatformConfig config;
  config.video = VideoBackend::Window;
  config.audio = AudioBackend::None;
  config.manualClock = true;
  config.baseDir = config.appDataDir = config.lockDir = dir;
  platformStart(config);
  openGraphics(1024, 768, 0, 60, 0);
  const std::string renderer = platform::testing::rendererName();
  if (renderer.empty() || renderer == "software") std::_Exit(kNoAcceleratedRenderer);

  // Every pixel its own colour, so an edge copied from the wrong row or column shows.
  constexpr int kSide = 4;
  auto pixmap = std::make_shared<TPixmap>(kSide, kSide);
  std::string rows;
  for (int y = 0; y < kSide; ++y) {
    rows += '\0';
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t rgba = (60u * x + 20u) << 24 | (60u * y + 20u) << 16 | (37u * (x + y) + 10u) << 8 | 0xFFu;
      pixmap->WritePixel(x, y, rgba);
      for (int shift : {24, 16, 8, 0}) rows += static_cast<char>(rgba >> shift);
    }
  }
  harness::writeBytes(dir + "/tile.png", harness::simplePng(kSide, kSide, 8, 6, rows));
  const ImageMemory before = imageMemory();
  Image paged = loadImage("tile.png", 2);
  Image own = loadImage(pixmap, 2);
  ASSERT_TRUE(paged && own);
  auto drawScaled = [](const Image& image) {
    return harness::runFrames(1, [&](int) {
      setBlendMode(3);
      setDrawScale(8, 8);
      drawImage(image, 40, 40);
      setDrawScale(1, 1);
    });
  };
  const Frame fromPage = drawScaled(paged);
  const Frame fromOwn = drawScaled(own);
  ASSERT_EQ(imageMemory().textures - before.textures, 2u) << "a page and a texture of its own";
  for (int y = 32; y < 40 + 8 * kSide + 8; ++y) {
    for (int x = 32; x < 40 + 8 * kSide + 8; ++x) {
      const std::uint32_t want = fromOwn.pixel(x, y);
      ASSERT_TRUE(rgbNear(fromPage.pixel(x, y), red(want), green(want), blue(want), 1)) << "at " << x << "," << y;
    }
  }
}

TEST(AtlasEdges, ScaledFilteredPictureMatchesATextureOfItsOwn) {
  if (std::getenv("KORVALO_ATLAS_CHILD")) {
    compareScaledEdgesInChild();
    if (!::testing::Test::HasFailure()) endProgram();
    return;
  }
  // The OpenGL driver keeps allocations of libraries it has unloaded by the end, which the leak
  // check cannot even name: the child runs without it. OpenGL is asked for by name, since the
  // platform would pass over a software rasteriser for SDL's software renderer.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const int status = child_test::runSelf(
      "AtlasEdges.*", {"KORVALO_ATLAS_CHILD=1", "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=opengl",
                       std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"});
  if (status == kNoAcceleratedRenderer) GTEST_SKIP() << "no accelerated offscreen renderer here";
  EXPECT_EQ(status, 0);
}

TEST_F(AtlasPictures, LockingDecodesAgainAndWritesReachTheScreen) {
  // An RGB picture: the default load mask turns its exact black transparent, again on decoding.
  std::string rows;
  for (int y = 0; y < 2; ++y) rows += std::string("\0", 1) + std::string("\0\0\0\xFF\xFF\xFF", 6);
  Image image = loadImage(put("rgb.png", harness::simplePng(2, 2, 8, 2, rows)), -1);
  ASSERT_TRUE(image);
  harness::runFrames(1, [&](int) { drawImage(image, 0, 0); });
  Pixmap pixels = lockImage(image, 0, 1, 1);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->ReadPixel(0, 0), 0x00000000u);
  EXPECT_EQ(pixels->ReadPixel(1, 1), 0xFFFFFFFFu);
  pixels->WritePixel(0, 0, 0x0000FFFFu);
  unlockImage(image);
  Frame frame = harness::runFrames(1, [&](int) { drawImage(image, 40, 40); });
  EXPECT_TRUE(rgbNear(frame.pixel(40, 40), 0, 0, 255));
  EXPECT_TRUE(rgbNear(frame.pixel(41, 41), 255, 255, 255));
}

TEST_F(AtlasPictures, OneFileLoadedTwiceHasOneTextureUntilOneIsWritten) {
  put("button.png", solidPng(4, 4, 0xFF0000FF));
  const ImageMemory before = imageMemory();
  Image first = loadImage("button.png", -1);
  Image second = loadImage("button.png", -1);
  Image plain = loadImage("button.png", 0);  // other flags: a picture of its own
  ASSERT_TRUE(first && second && plain);
  harness::runFrames(1, [&](int) {
    drawImage(first, 0, 0);
    drawImage(second, 10, 0);
    drawImage(plain, 20, 0);
  });
  EXPECT_EQ(since(before).images, 2u) << "the two loads with equal flags share one picture";
  midHandleImage(second);
  EXPECT_EQ(first->handle_x, 0) << "handles stay each image's own";

  // Writing to one gives it its own copy; the other keeps the file's pixels.
  Pixmap pixels = lockImage(second, 0, 1, 1);
  ASSERT_TRUE(pixels);
  pixels->WritePixel(0, 0, 0x0000FFFFu);
  unlockImage(second);
  Image third = loadImage("button.png", -1);
  Frame frame = harness::runFrames(1, [&](int) {
    drawImage(first, 0, 0);
    drawImage(second, 12, 2);  // mid handle: its top-left at (10, 0)
    drawImage(third, 30, 0);
  });
  EXPECT_TRUE(rgbNear(frame.pixel(0, 0), 255, 0, 0));
  EXPECT_TRUE(rgbNear(frame.pixel(10, 0), 0, 0, 255)) << "the written copy";
  EXPECT_TRUE(rgbNear(frame.pixel(30, 0), 255, 0, 0)) << "a later load shares the file's pixels, not the written ones";
  first.reset();
  third.reset();
  EXPECT_TRUE(rgbNear(harness::runFrames(1, [&](int) { drawImage(second, 52, 52); }).pixel(50, 50), 0, 0, 255));
}

TEST_F(AtlasPictures, AChangedOrMissingFileLeavesNoPixelsButTheTexture) {
  Image image = loadImage(put("gone.png", solidPng(2, 2, 0x0000FFFF)), -1);
  ASSERT_TRUE(image);
  harness::runFrames(1, [&](int) { drawImage(image, 0, 0); });
  put("gone.png", solidPng(2, 2, 0xFFFFFFFF));
  EXPECT_FALSE(lockImage(image)) << "another picture is in the file now";
  EXPECT_TRUE(platform::testing::readImagePixels(image).empty());
  Frame frame = harness::runFrames(1, [&](int) { drawImage(image, 5, 5); });
  EXPECT_TRUE(rgbNear(frame.pixel(6, 6), 0, 0, 255)) << "the uploaded picture still draws";
  EXPECT_EQ(imagesCollide(image, 0, 0, 0, image, 1, 1, 0), 1) << "collisions keep their mask";
}

TEST_F(AtlasPictures, PicturesOfOneStreamShareAPageAndReadBackFromTheirOffset) {
  const std::string first = solidPng(3, 2, 0x102030FF), second = solidPng(2, 3, 0x405060FF);
  put("glyphs.bin", first + second);
  const ImageMemory before = imageMemory();
  Stream stream = openFileRead("glyphs.bin");
  ASSERT_TRUE(stream);
  Image a = loadImage(stream, 2);
  Image b = loadImage(stream, 2);
  closeFile(stream);
  ASSERT_TRUE(a && b);
  Frame frame = harness::runFrames(1, [&](int) {
    drawImage(a, 0, 0);
    drawImage(b, 10, 0);
  });
  const ImageMemory grown = since(before);
  EXPECT_EQ(grown.textures, 1u);
  EXPECT_EQ(grown.cpuPixelBytes, 0u);
  EXPECT_TRUE(rgbNear(frame.pixel(2, 1), 0x10, 0x20, 0x30));
  EXPECT_TRUE(rgbNear(frame.pixel(11, 2), 0x40, 0x50, 0x60));
  const std::vector<std::uint8_t> pixels = platform::testing::readImagePixels(b);
  ASSERT_EQ(pixels.size(), 2u * 3u * 4u);
  EXPECT_EQ(pixels[0], 0x40);
  EXPECT_EQ(pixels[23], 0xFF);
}

}  // namespace
