// Which renderer the window gets, and the software renderer's way to a larger screen: the frame
// drawn at its own size into a texture, exactly as it would be drawn into the window.
#include "tests/graphics/graphics_support.h"
#include "tests/harness/harness.h"

namespace {

using namespace graphics_test;
using platform::testing::Frame;

struct RendererString {
  const char* glRenderer;
  bool software;  // SDL's software renderer instead
};

TEST(RendererChoice, SoftwareOnlyWhereOpenGLRunsOnTheCpu) {
  const RendererString cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},       // Mesa's classic swrast
      {"Mesa DRI swrast", true},
      {"SWR (LLVM 12.0.0, 256 bits)", true},
      {"zink (lavapipe)", true},
      {"virgl (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"Microsoft Basic Render Driver", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},  // LLVM compiles its shaders
      {"NVIDIA GeForce RTX 3080/PCIe/SSE2", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},
      {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
      {"D3D12 (NVIDIA GeForce GTX 1660 SUPER)", false},
      {"Mali-G78", false},
      {"Apple M1", false},
      {"Swrastless GPU", false},  // only whole words count
      {"", false},                // no answer: keep the accelerated renderer
  };
  for (const RendererString& c : cases) {
    EXPECT_EQ(platform::testing::prefersSoftwareRenderer(c.glRenderer, false), c.software) << c.glRenderer;
    EXPECT_EQ(platform::testing::prefersSoftwareRenderer(c.glRenderer, true), c.software) << c.glRenderer << ", scaled";
  }
}

class FrameTarget : public FilesTest {};

// On a screen larger than the picture the software renderer draws each frame into a texture of
// the picture's size and scales that once; the frame itself must not change by a single pixel.
TEST_F(FrameTarget, DrawsTheSameFrameAsTheWindow) {
  // Atlas pictures in three modes, a large one with its own texture, one the game wrote to.
  Image a = loadImage(put("a.png", rgbaPng(6, 5, [](int x, int y) { return 0xFF000080u | (x * 40u) << 16 | y << 8; })), -1);
  Image b = loadImage(put("b.png", rgbaPng(3, 7, [](int x, int) { return 0x00FF00FFu | x << 24; })), 0);
  Image c = loadImage(put("c.png", rgbaPng(9, 2, [](int, int y) { return 0x0000FFC0u + (y << 24); })), 2);
  auto checks = [](int x, int y) { return (x ^ y) & 1 ? 0xFFFFFFFFu : 0xC0C0C0FFu; };
  Image big = loadImage(put("big.png", rgbaPng(400, 300, checks)), -1);
  Image written = solidImage(8, 8, 0x808080FF);
  ASSERT_TRUE(a && b && c && big && written);
  Pixmap pixels = lockImage(written, 0, 1, 1);
  pixels->WritePixel(3, 3, 0xFF00FFFF);
  unlockImage(written);

  auto scene = [&](int) {
    setBlendMode(3);
    drawImage(big, 0, 0);
    drawImage(a, 10, 10);
    setBlendMode(4);
    drawImage(b, 12, 12);
    setBlendMode(1);
    drawImage(c, 30, 5);
    setBlendMode(5);
    drawImage(a, 40, 40);
    setBlendMode(2);
    drawImage(written, 60, 60);
    setBlendMode(3);
    setDrawColor(200, 100, 50);
    setDrawAlpha(0.5f);
    setDrawScale(-2, 3);
    setDrawRotation(30);
    drawImage(a, 200, 200);
    setDrawScale(1, 1);
    setDrawRotation(0);
    setDrawAlpha(1);
    setDrawColor(255, 255, 255);
    setViewport(300, 0, 50, 50);
    drawImage(big, 290, 0);
    setViewport(0, 0, 1024, 768);
  };
  const Frame direct = harness::runFrames(2, scene);

  // A clip and a colour set before the switch hold after it.
  setViewport(0, 0, 100, 100);
  setDrawColor(10, 20, 30);
  harness::runFrames(1, [&](int) { drawImage(big, 0, 0); });  // the clip reaches the renderer first
  platform::testing::drawThroughFrameTarget(true);
  const Frame clipped = harness::runFrames(1, [&](int) { drawImage(big, 0, 0); });
  EXPECT_TRUE(rgbNear(clipped.pixel(99, 99), 192 * 10 / 255, 192 * 20 / 255, 192 * 30 / 255)) << "colour kept";
  EXPECT_TRUE(rgbNear(clipped.pixel(100, 100), 0, 0, 0)) << "clip kept";
  setViewport(0, 0, 1024, 768);
  setDrawColor(255, 255, 255);

  const Frame target = harness::runFrames(2, scene);
  platform::testing::drawThroughFrameTarget(false);
  const Frame again = harness::runFrames(2, scene);
  ASSERT_EQ(target.width, 1024);
  ASSERT_EQ(target.height, 768);
  EXPECT_TRUE(target.rgba == direct.rgba) << "the frame drawn through the target differs";
  EXPECT_TRUE(again.rgba == direct.rgba) << "the frame differs once the window is drawn into again";
}

}  // namespace
